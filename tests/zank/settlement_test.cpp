#include "zank/settlement.hpp"

#include <gtest/gtest.h>

#include "card_fixtures.hpp"

namespace zank {
namespace {

// Seat `winner` has gone out; the other seats hold the given numbers of cards.
Game finished(int winner, std::array<int, 4> counts, std::array<int, 4> cash = {}) {
    Game g;
    const CardSet deck = testing::cards("As 2s 3s 4s 5s 6s 7s 8s 9s Ts Js Qs Ks");
    for (int seat = 1; seat <= 4; ++seat) {
        Player& p = g.player(seat);
        for (int i = 0; i < counts[static_cast<std::size_t>(seat - 1)]; ++i) p.hand.push_back(deck[static_cast<std::size_t>(i)]);
        p.cash_flow = static_cast<std::int16_t>(cash[static_cast<std::size_t>(seat - 1)]);
    }
    g.current = winner;
    g.deal_over = true;
    return g;
}

TEST(Settlement, PairsSettleByTheDifferenceWithMultipliers) {
    struct Case {
        int winner;
        std::array<int, 4> counts;
        std::array<int, 4> earnings;
    };
    const Case cases[] = {
        {1, {0, 13, 13, 13}, {117, -39, -39, -39}},
        // 11 cards pay a 4-card hand double, a 10-card hand single.
        {4, {11, 4, 10, 0}, {-14 - 1 - 22, 14 - 4 + 12, 1 - 20 - 12, 22 + 4 + 20}},
        // 13 pays 12 only one: the receiver holds ten or more.
        {2, {13, 0, 12, 5}, {-39 - 1 - 24, 24 + 5 + 39, -14 - 24 + 1, 14 - 5 + 24}},
        // Equal counts pay each other nothing.
        {3, {6, 6, 0, 2}, {-6 - 4, -6 - 4, 12 + 2, 8 - 2}},
    };
    for (const Case& c : cases) {
        Game g = finished(c.winner, c.counts);
        settle_deal(g);
        for (int seat = 1; seat <= 4; ++seat)
            EXPECT_EQ(g.player(seat).earnings, c.earnings[static_cast<std::size_t>(seat - 1)])
                << "winner " << c.winner << " seat " << seat;
    }
}

TEST(Settlement, RunningTotalsAndTheMatchGoal) {
    // Cash flows 60 and 50; those players end with 5 and 2 cards, the fourth
    // with 13.
    Game g = finished(1, {0, 5, 2, 13}, {0, 60, 50, 0});
    g.goal = 70;
    const ScoreSheet sheet = settle_deal(g);
    EXPECT_EQ(g.player(2).cash_flow, 76);
    EXPECT_EQ(g.player(3).cash_flow, 84);
    EXPECT_EQ(g.player(1).earnings, 46);
    EXPECT_EQ(g.player(4).earnings, -96);
    EXPECT_EQ(sheet.leader_seat, 3);
    EXPECT_TRUE(sheet.match_won);
    EXPECT_EQ(sheet.rows[0].seat, 1);
    EXPECT_EQ(sheet.rows[2].cash_flow, 84);

    // Once the match is won every total starts again from zero; the score
    // sheet keeps the deal's figures.
    Game h = finished(1, {0, 5, 2, 13}, {0, 60, 50, 0});
    h.goal = 70;
    finish_deal(h, no_effects());
    for (const Player& p : h.players) {
        EXPECT_EQ(p.cash_flow, 0);
        EXPECT_EQ(p.earnings, 0);
    }
    EXPECT_EQ(h.last_sheet.rows[2].earnings, 34);

    // Exactly at the goal, or tied at the top: no winner yet.
    Game at_goal = finished(2, {1, 0, 1, 1}, {0, 97, 0, 0});
    EXPECT_FALSE(settle_deal(at_goal).match_won);
    EXPECT_EQ(at_goal.player(2).cash_flow, 100);
    Game tied = finished(2, {1, 0, 1, 1}, {201, 197, 0, 0});
    const ScoreSheet t = settle_deal(tied);
    EXPECT_EQ(t.leader_seat, 2);  // the winner stays leader on equal totals
    EXPECT_FALSE(t.match_won);
}

}  // namespace
}  // namespace zank
