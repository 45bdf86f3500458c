#include "zank/deal.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "card_fixtures.hpp"
#include "zank/settlement.hpp"

namespace zank {
namespace {

using testing::cards;
using testing::names;

// Remembers the effects that matter to these tests as short strings.
class Recorder : public Effects {
public:
    std::vector<std::string> log;
    int presses_after = -1;  // button_pressed() turns true after this many polls

    void tone(int hz, int times, int ms) override {
        log.push_back("tone " + std::to_string(hz) + " " + std::to_string(times) + " " + std::to_string(ms));
    }
    void show_message(int number, std::size_t) override { log.push_back("message " + std::to_string(number)); }
    void show_pass_box(int seat) override { log.push_back("pass " + std::to_string(seat)); }
    void show_help_pass(int seat) override { log.push_back("help pass " + std::to_string(seat)); }
    void show_score_sheet(const Game&, const ScoreSheet& s) override {
        log.push_back("score sheet " + std::to_string(s.leader_seat));
    }
    bool button_pressed() override { return presses_after >= 0 && polls++ >= presses_after; }
    void fatal(std::string_view message) override { log.push_back("fatal " + std::string(message)); }

private:
    int polls = 0;
};

Game fresh_game(vmem::Random& random) {
    Game g;
    g.random = &random;
    g.music_on = false;
    return g;
}

TEST(Deal, GameNumberComesFromTheChosenNumber) {
    struct Case {
        std::int32_t chosen;
        std::int32_t dealt;
    };
    const Case cases[] = {{12345, 12341}, {12340, 12341}, {-12342, 12342}, {12344, 12344},
                          {7, 1}, {-2147483647 - 1, 2147483641}, {2147483647, 2147483641}};
    for (const Case& c : cases) {
        vmem::Random random;
        Game g = fresh_game(random);
        g.player(4).human = false;  // let the computers finish the deal
        choose_game(g, c.chosen, no_effects());
        EXPECT_EQ(g.game_number, c.dealt) << c.chosen;
        EXPECT_TRUE(g.deal_over);
    }
    vmem::Random random{777};
    Game g = fresh_game(random);
    choose_game(g, 0, no_effects());
    EXPECT_FALSE(g.deal_active);
    EXPECT_EQ(random.state, 777u);

    EXPECT_EQ(game_number_from_state(static_cast<std::uint32_t>(-12349), 3), 12343);
    EXPECT_EQ(game_number_from_state(5, 4), 4);
}

TEST(Deal, SameNumberSameDealAndTheDrawsAreFixed) {
    vmem::Random random;
    Game a = fresh_game(random);
    set_up_game(a, 12344);
    start_deal(a, no_effects());
    const Game first = a;
    // 104 shuffle draws and one for the cut.
    vmem::Random expect{static_cast<std::uint32_t>(a.game_number)};
    for (int i = 0; i < 105; ++i) vmem::next_random(expect);
    EXPECT_EQ(random.state, expect.state);

    // SAME replays the last game number whatever the generator did since.
    random.state = 99;
    set_up_game(a, a.game_number);
    start_deal(a, no_effects());
    EXPECT_EQ(a.game_number, 12344);
    EXPECT_EQ(a.dealt, first.dealt);
    EXPECT_EQ(a.cut, first.cut);
    EXPECT_EQ(a.current, first.current);
}

TEST(Deal, CutCountsTheFirstSeatAndTheThreeOfDiamondsLeads) {
    for (std::int32_t n = 1; n <= 400; ++n) {
        vmem::Random random;
        Game g = fresh_game(random);
        g.show_hands = n % 2 == 0;
        set_up_game(g, n);
        const int dealer = g.current;
        start_deal(g, no_effects());
        ASSERT_NE(g.cut, kKingOfDiamonds);
        ASSERT_GE(g.cut, 1);

        // The shuffled deck's first card goes to the seat reached from the
        // dealer by rank - 1 steps.
        Deck deck = build_deck();
        vmem::Random replay{static_cast<std::uint32_t>(g.game_number)};
        shuffle_deck(deck, replay);
        int first_seat = dealer;
        for (int i = 1; i < rank_of(g.cut); ++i) first_seat = Game::next_seat(first_seat);
        ASSERT_EQ(g.dealt[static_cast<std::size_t>(first_seat - 1)][0], deck[0]) << n;

        std::array<int, 53> seen{};
        for (const CardSet& hand : g.dealt) {
            ASSERT_EQ(hand.size(), 13u);
            for (Card c : hand) ++seen[c];
        }
        for (int c = 1; c <= 52; ++c) ASSERT_EQ(seen[static_cast<std::size_t>(c)], 1);
        ASSERT_TRUE(g.player(g.current).hand.contains(kThreeOfDiamonds));
        ASSERT_EQ(g.control, g.current);
        // The user's hand is shown in strength order; computer hands keep
        // the dealt order unless SHOW is on.
        ASSERT_EQ(g.player(4).hand, sorted_by_strength(g.dealt[3]));
        if (!g.show_hands) {
            ASSERT_EQ(g.player(1).hand, g.dealt[0]);
        }
    }
}

// A position in the middle of a deal: seat 2 has just led the nine of hearts.
Game mid_deal() {
    Game g;
    g.music_on = false;
    g.deal_active = true;
    g.player(1).hand = cards("3c 4c 5c");
    g.player(2).hand = cards("6c 7c");
    g.player(3).hand = cards("8c Tc");
    g.player(4).hand = cards("Jh Qh 3s");
    g.player(2).plays[1] = cards("9h");
    g.table = cards("9h");
    g.passes_left = 3;
    g.control = 2;
    g.current = 3;
    return g;
}

TEST(DealFlow, PassesClearTheTableAndReturnTheLead) {
    Game g = mid_deal();
    Recorder fx;
    pass_turn(g, fx);  // seat 3
    pass_turn(g, fx);  // seat 4
    EXPECT_EQ(g.table, cards("9h"));
    pass_turn(g, fx);  // seat 1: three passes
    EXPECT_TRUE(g.table.empty());
    EXPECT_EQ(g.current, 2);
    EXPECT_EQ(g.passes_left, 0);
    EXPECT_THAT(fx.log, ::testing::ElementsAre("pass 3", "tone 800 2 100", "pass 4", "tone 800 2 100", "pass 1",
                                               "tone 800 2 100"));
    // The control holder may not pass.
    fx.log.clear();
    pass_turn(g, fx);
    EXPECT_EQ(g.current, 2);
    EXPECT_THAT(fx.log, ::testing::ElementsAre("tone 1000 2 50", "message 2"));

    // Seat 2 plays again: its history moves to trick 2.
    g.selected[testing::card("6c")] = true;
    make_play(g, fx);
    EXPECT_EQ(g.trick, 2);
    EXPECT_EQ(g.player(2).plays[2], cards("6c"));
    EXPECT_EQ(g.player(2).hand, cards("7c"));
    EXPECT_EQ(g.current, 3);
    EXPECT_EQ(g.control, 2);
    for (const Player& p : g.players) EXPECT_FALSE(p.pass_box);
}

TEST(DealFlow, RefusedPlayChangesNothing) {
    Game g = mid_deal();
    g.current = 1;
    g.selected[testing::card("4c")] = true;
    Recorder fx;
    make_play(g, fx);
    EXPECT_EQ(g.current, 1);
    EXPECT_TRUE(g.selected[testing::card("4c")]);
    EXPECT_EQ(g.player(1).hand.size(), 3u);
    EXPECT_THAT(fx.log, ::testing::ElementsAre("tone 1000 2 50", "message 5"));
}

TEST(DealFlow, LastCardWinsAtOnceAndSettles) {
    Game g = mid_deal();
    g.player(3).hand = cards("Tc");
    Recorder fx;
    g.selected[testing::card("Tc")] = true;
    make_play(g, fx);
    EXPECT_TRUE(g.deal_over);
    EXPECT_EQ(g.current, 3);
    EXPECT_THAT(fx.log, ::testing::ElementsAre("tone 500 7 25", "tone 1500 7 25", "score sheet 3"));
    // Seat 3 collects 3, 2 and 3; seats 1 and 4 (3 cards) pay seat 2 (2
    // cards) 1 each.
    EXPECT_EQ(g.player(3).earnings, 8);
    EXPECT_EQ(g.player(1).earnings, -4);
    EXPECT_EQ(g.player(2).earnings, 0);
    EXPECT_EQ(g.player(4).earnings, -4);
    run_computers(g, fx);  // nobody plays after the deal is over
    EXPECT_EQ(g.player(1).hand.size(), 3u);
}

TEST(DealFlow, AutoPlaysTheUsersHandUntilAButtonIsPressed) {
    vmem::Random random;
    Game g = fresh_game(random);
    Recorder fx;
    choose_game(g, 12344, fx);
    ASSERT_TRUE(g.player(g.current).human);
    // Game 12344 starts with the user.  PLAY with nothing selected while
    // holding the first lead is refused.
    ASSERT_EQ(g.passes_left, 0);
    ASSERT_TRUE(g.first_play);
    user_play(g, fx);
    EXPECT_EQ(g.current, 4);
    EXPECT_EQ(fx.log.back(), "message 3");
    // A card the user raised before AUTO is put back.
    const Card stray = g.player(4).hand.back();
    g.selected[stray] = true;
    fx.presses_after = 1;  // one turn of the user's hand, then the press
    auto_play(g, fx);
    EXPECT_TRUE(g.fatal.empty());
    const bool user_acted = g.player(4).hand.size() < 13 ||
                            std::find(fx.log.begin(), fx.log.end(), "pass 4") != fx.log.end();
    EXPECT_TRUE(user_acted);
    // Stopped: the computers have played on to the user's next turn.
    EXPECT_TRUE(g.deal_over || g.current == 4);
    EXPECT_FALSE(g.selected[stray]);
    EXPECT_TRUE(g.chosen_cards(4).empty());

    // The user's own PLAY hands the turn on to the computers.
    if (!g.deal_over) {
        const std::size_t before = g.player(4).hand.size();
        help_move(g, fx);
        user_play(g, fx);
        EXPECT_TRUE(g.deal_over || g.current == 4);
        EXPECT_TRUE(g.deal_over || g.player(4).hand.size() <= before);
    }
}

TEST(DealFlow, AutoCountsDownTenSecondsBetweenDeals) {
    // Counts the ticks waited, the countdown beeps and the deals started; the
    // mouse is pressed at a given tick or as soon as a second deal is made.
    class Countdown : public Effects {
    public:
        int press_at_tick = 1 << 20;
        int ticks = 0;
        int beeps = 0;
        int deals = 0;
        void tone(int hz, int times, int ms) override { beeps += hz == 500 && times == 5 && ms == 1; }
        void show_game_number(std::int32_t) override { ++deals; }
        void wait_tick() override { ++ticks; }
        bool button_pressed() override { return ticks >= press_at_tick || deals >= 2; }
    };
    struct Case {
        int press_at_tick;
        int ticks, beeps, deals;
    };
    // Undisturbed: 180 ticks with a beep every 18 (the first at once), then
    // the next deal.  Pressed at tick 40: three beeps and no new deal.
    for (const Case& c : {Case{1 << 20, 180, 10, 2}, Case{40, 40, 3, 1}}) {
        vmem::Random random;
        Game g = fresh_game(random);
        Countdown fx;
        fx.press_at_tick = c.press_at_tick;
        choose_game(g, 12344, fx);
        auto_play(g, fx);
        EXPECT_EQ(fx.ticks, c.ticks);
        EXPECT_EQ(fx.beeps, c.beeps);
        EXPECT_EQ(fx.deals, c.deals);
        if (c.deals == 1) {
            EXPECT_TRUE(g.deal_over);
            EXPECT_EQ(g.game_number, 12344);
        } else {
            EXPECT_FALSE(g.deal_over);
            EXPECT_TRUE(g.player(g.current).human);
        }
    }
}

TEST(DealFlow, HelpRaisesOnlyTheSuggestion) {
    Game g = mid_deal();
    g.current = 4;  // Jh Qh 3s against the nine of hearts
    g.selected[testing::card("3s")] = true;
    Recorder fx;
    help_move(g, fx);
    const CardSet chosen = g.chosen_cards(4);
    EXPECT_EQ(chosen.size(), 1u);
    EXPECT_TRUE(beats(g.table, chosen));
    EXPECT_FALSE(g.selected[testing::card("3s")]);
    // Nothing beats a two of spades: a tone, and the selection is left alone.
    g.table = cards("2s");
    fx.log.clear();
    help_move(g, fx);
    EXPECT_EQ(g.chosen_cards(4), chosen);
    EXPECT_THAT(fx.log, ::testing::ElementsAre("tone 1000 2 50", "help pass 4"));
}

// The screen's pause (the pace) falls between two computer turns: after a
// computer play or pass that another computer seat answers, never before
// the person's turn, and never in AUTO.
TEST(DealFlow, ComputerTurnsPauseOnlyBetweenThemselves) {
    class Turns : public Effects {
    public:
        std::vector<int> log;  // the seat of each play and pass, 0 for a pause
        bool over = false;
        void show_play(int seat, const CardSet&) override { log.push_back(seat); }
        void show_pass_box(int seat) override { log.push_back(seat); }
        void computer_played() override { log.push_back(0); }
        void show_score_sheet(const Game&, const ScoreSheet&) override { over = true; }
        bool button_pressed() override { return over; }
    };
    const auto computer = [](int seat) { return seat >= 1 && seat <= 3; };

    vmem::Random random;
    Game g = fresh_game(random);
    Turns fx;
    choose_game(g, 12344, fx);
    while (!g.deal_over) {
        help_move(g, fx);
        user_play(g, fx);
    }
    ASSERT_GT(fx.log.size(), 20u);
    int pauses = 0;
    for (std::size_t i = 0; i + 1 < fx.log.size(); ++i) {
        const int a = fx.log[i], b = fx.log[i + 1];
        if (b == 0) {
            ++pauses;
            EXPECT_TRUE(computer(a)) << "a pause after seat " << a << " at " << i;
            EXPECT_TRUE(i + 2 < fx.log.size() && computer(fx.log[i + 2])) << "a pause before a person at " << i;
        }
        EXPECT_FALSE(computer(a) && computer(b)) << "two computer turns without a pause at " << i;
    }
    EXPECT_GT(pauses, 0);
    EXPECT_NE(fx.log.back(), 0);

    // AUTO plays every seat at once.
    vmem::Random again;
    Game a = fresh_game(again);
    Turns auto_fx;
    choose_game(a, 12344, auto_fx);
    auto_fx.log.clear();
    auto_play(a, auto_fx);
    EXPECT_TRUE(a.deal_over);
    EXPECT_EQ(std::count(auto_fx.log.begin(), auto_fx.log.end(), 0), 0);
}

TEST(DealFlow, WholeDealsEndWithAWinnerAndBalancedBooks) {
#ifdef NDEBUG
    constexpr std::int32_t kDeals = 3000;
#else
    constexpr std::int32_t kDeals = 1000;  // sanitizer builds are many times slower
#endif
    for (std::int32_t n = 1; n <= kDeals; ++n) {
        vmem::Random random;
        Game g = fresh_game(random);
        set_up_game(g, n * 7 + 1);
        start_deal(g, no_effects());
        play_out_deal(g, no_effects());
        ASSERT_TRUE(g.fatal.empty()) << g.game_number << ": " << g.fatal;
        ASSERT_TRUE(g.deal_over);
        ASSERT_TRUE(g.player(g.current).hand.empty());
        int earnings = 0;
        int empty_hands = 0;
        for (int seat = 1; seat <= 4; ++seat) {
            const Player& p = g.player(seat);
            earnings += p.earnings;
            if (p.hand.empty()) ++empty_hands;
            std::size_t played = 0;
            for (int t = 1; t <= g.trick; ++t) played += p.plays[static_cast<std::size_t>(t)].size();
            ASSERT_EQ(played + p.hand.size(), 13u) << g.game_number;
            for (int t = g.trick + 1; t <= kMaxTricks; ++t) ASSERT_TRUE(p.plays[static_cast<std::size_t>(t)].empty());
        }
        ASSERT_EQ(earnings, 0);
        ASSERT_EQ(empty_hands, 1);
        // The first play of the deal holds the three of diamonds.
        bool opened = false;
        for (const Player& p : g.players) opened = opened || p.plays[1].contains(kThreeOfDiamonds);
        ASSERT_TRUE(opened) << g.game_number;
    }
}

TEST(DealFlow, ShowTurnsComputerHandsIntoSetOrder) {
    vmem::Random random;
    Game g = fresh_game(random);
    set_up_game(g, 2022);
    start_deal(g, no_effects());
    const CardSet user = g.player(4).hand;
    toggle_show(g, no_effects());
    EXPECT_TRUE(g.show_hands);
    CardSet expect = g.player(1).hand;
    sort_into_sets(expect, false);
    EXPECT_EQ(g.player(1).hand, expect);
    EXPECT_TRUE(g.shown[g.player(1).hand[0]]);
    EXPECT_EQ(g.player(4).hand, user);
    toggle_show(g, no_effects());
    EXPECT_FALSE(g.shown[g.player(1).hand[0]]);
}

}  // namespace
}  // namespace zank
