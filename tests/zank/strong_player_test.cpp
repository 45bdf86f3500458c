#include "zank/strong_player.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "card_fixtures.hpp"
#include "zank/deal.hpp"
#include "zank/hidden_hands.hpp"
#include "zank/legal_plays.hpp"

namespace zank {
namespace {

// Few sampled deals: the tests are about what the player may do, not how
// well it plays.
constexpr StrongSettings kQuick{6, 8};

// A deal of game `number` with strong players at the seats `strong` says.
struct Table {
    vmem::Random random;
    Game game;

    Table(std::int32_t number, SeatKinds kinds) {
        game.random = &random;
        game.music_on = false;
        game.kinds = kinds;
        for (Player& p : game.players) p.human = false;
        set_up_game(game, number);
        start_deal(game, no_effects());
    }
};

constexpr SeatKinds kStrongAtOne{PlayerKind::strong, PlayerKind::classic, PlayerKind::classic, PlayerKind::classic};

// Every decision of strong players over many deals is one the rules allow
// (the check every computer player's answer gets); the first lead holds the
// three of diamonds; the deals end with a winner.
TEST(StrongPlayer, OnlyEverMakesAllowedPlays) {
    int decisions = 0, searched = 0;
    for (std::int32_t n = 1; n <= 24; ++n) {
        if (n % 10 == 0 || n % 10 > 4) continue;
        SeatKinds kinds{};
        for (int s = 0; s < 4; ++s) kinds[static_cast<std::size_t>(s)] = (n + s) % 3 == 0 ? PlayerKind::classic : PlayerKind::strong;
        Table t(n, kinds);
        Game& g = t.game;
        while (!g.deal_over && g.fatal.empty()) {
            if (g.kinds[static_cast<std::size_t>(g.current - 1)] == PlayerKind::strong) {
                const StrongChoice c = strong_move(g, kQuick);
                ++decisions;
                searched += c.searched;
                EXPECT_TRUE(allowed_play(g.table, g.player(g.current).hand, c.play)) << "game " << n;
                if (g.first_play) {
                    EXPECT_TRUE(c.play.contains(kThreeOfDiamonds)) << "game " << n;
                }
            }
            computer_turn(g, no_effects());
        }
        EXPECT_TRUE(g.fatal.empty()) << g.fatal;
        EXPECT_TRUE(g.player(g.current).hand.empty());
    }
    EXPECT_GT(searched, 50);
    EXPECT_GT(decisions, searched);  // some plays were the only ones allowed
}

// Positions from the middle of a few deals, with seat 1 to move.
std::vector<Game> positions_of_seat_one() {
    std::vector<Game> out;
    for (std::int32_t n : {11, 22, 33, 44, 101}) {
        Table t(n, kAllClassic);
        Game& g = t.game;
        while (!g.deal_over && g.fatal.empty()) {
            if (g.current == 1 && g.trick >= 3) {
                std::vector<CodedSet> plays;
                legal_plays(CardBits(g.player(1).hand), CodedSet(CardBits(g.table)), 0, plays);
                if (plays.size() > 1) out.push_back(g);
            }
            computer_turn(g, no_effects());
        }
    }
    for (Game& g : out) g.random = nullptr;
    return out;
}

// The other hands dealt afresh from the same unseen cards, each keeping its
// size: what seat 1 sees is unchanged, so its choice must be too.
TEST(StrongPlayer, DoesNotLookAtHiddenCardsNorTouchTheDealsGenerator) {
    const std::vector<Game> positions = positions_of_seat_one();
    ASSERT_GT(positions.size(), 20u);
    for (const Game& g : positions) {
        const StrongChoice before = strong_move(g, kQuick);
        EXPECT_EQ(strong_move(g, kQuick).play, before.play);  // the same position, the same choice
        Game shuffled = g;
        SearchRandom other(position_seed(g) ^ 99);
        const std::array<CardBits, 4> hands = sample_hands(seen_by(g, 1), other);
        for (int s = 2; s <= 4; ++s) shuffled.player(s).hand = hands[static_cast<std::size_t>(s - 1)].cards();
        ASSERT_EQ(position_seed(shuffled), position_seed(g));
        EXPECT_EQ(strong_move(shuffled, kQuick).play, before.play) << "game " << g.game_number << " trick " << g.trick;
    }
    // Decisions inside a deal leave its generator where the deal left it.
    Table t(1234, kStrongAtOne);
    const std::uint32_t state = t.random.state;
    play_out_deal(t.game, no_effects());
    EXPECT_TRUE(t.game.deal_over);
    EXPECT_EQ(t.random.state, state);
}

TEST(StrongPlayer, SampledHandsAgreeWithWhatTheSeatHasSeen) {
    for (const Game& g : positions_of_seat_one()) {
        const SeenDeal seen = seen_by(g, 1);
        CardBits others;
        for (int s = 2; s <= 4; ++s) others |= CardBits(g.player(s).hand);
        EXPECT_EQ(seen.unseen, others);  // worked out from the plays alone
        SearchRandom random(5);
        for (int k = 0; k < 20; ++k) {
            const std::array<CardBits, 4> hands = sample_hands(seen, random);
            EXPECT_EQ(hands[0], CardBits(g.player(1).hand));
            CardBits all;
            for (int s = 2; s <= 4; ++s) {
                const CardBits h = hands[static_cast<std::size_t>(s - 1)];
                EXPECT_EQ(h.size(), static_cast<int>(g.player(s).hand.size()));
                EXPECT_TRUE((all & h).empty());
                all |= h;
            }
            EXPECT_EQ(all, seen.unseen);
        }
    }
    // The leader's three of diamonds, unplayed (a user may lead without it),
    // stays with the leader in every sample.
    Table t(12344, kAllClassic);
    Game& g = t.game;
    const int leader = g.current;
    Player& p = g.player(leader);
    CardSet lead;
    for (Card c : p.hand)
        if (c != kThreeOfDiamonds && lead.empty()) lead.push_back(c);
    for (Card c : p.hand) g.selected[c] = lead.contains(c);
    make_play(g, no_effects());
    const int watcher = Game::next_seat(leader);
    const SeenDeal seen = seen_by(g, watcher);
    EXPECT_EQ(seen.diamond_three_holder, leader);
    SearchRandom random(11);
    for (int k = 0; k < 50; ++k)
        EXPECT_TRUE(sample_hands(seen, random)[static_cast<std::size_t>(leader - 1)].contains(kThreeOfDiamonds));
}

TEST(StrongPlayer, TheOnlyAllowedPlayIsChosenWithoutSearch) {
    Game g;
    g.player(1).hand = testing::cards("4s 9h");
    g.player(2).hand = testing::cards("5d 6d");
    g.player(3).hand = testing::cards("7d 8d");
    g.player(4).hand = testing::cards("Td Jd");
    g.current = 1;
    g.control = 4;
    g.table = testing::cards("Kd Ks");  // a pair, and seat 1 has none: a pass
    g.passes_left = 3;
    const StrongChoice c = strong_move(g);
    EXPECT_TRUE(c.play.empty());
    EXPECT_FALSE(c.searched);
}

}  // namespace
}  // namespace zank
