#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "kestrin/game.hpp"
#include "kestrin/game_log.hpp"
#include "recording_effects.hpp"

namespace {

using kestrin::Game;

struct Dealt {
    std::vector<int> first12;
    std::int32_t state_after;
};

Dealt deal(std::uint32_t number) {
    Game game;
    vmem::Random random{number};
    game.random = &random;
    kestrin::deal_layout(game);
    Dealt d;
    for (int p = 1; p <= 12; ++p) d.first12.push_back(game.board.kind[static_cast<std::size_t>(p)]);
    d.state_after = static_cast<std::int32_t>(random.state);
    return d;
}

TEST(Deal, KnownGameNumbers) {
    // Position 11 of game 0 was dealt as 36 and position 12 of game 1 as 37:
    // both are stored raised by 4.
    const Dealt g0 = deal(0);
    EXPECT_EQ(g0.first12, (std::vector<int>{10, 5, 18, 13, 15, 28, 21, 9, 25, 32, 40, 5}));
    EXPECT_EQ(g0.state_after, -1863640352);
    const Dealt g1 = deal(1);
    EXPECT_EQ(g1.first12, (std::vector<int>{9, 4, 8, 39, 10, 5, 7, 20, 11, 18, 24, 41}));
    EXPECT_EQ(g1.state_after, -445446559);
}

// MOVES on a fresh board counts the pairs that can be taken, not moves made:
// game 25 (the board of the pictures) shows 14.  Counted here by hand over
// the 35 tiles that are free when all are present.
TEST(Deal, FreshBoardMovesCountsThePairsOfTheFreeTiles) {
    Game game;
    vmem::Random random{25};
    game.random = &random;
    kestrin::deal_layout(game);
    constexpr std::array<int, 35> kFree = {1,   12,  13,  20,  21,  30,  31,  57,  58,  67,  68,  75,
                                           76,  87,  88,  93,  94,  99,  100, 105, 106, 111, 112, 117,
                                           118, 123, 124, 127, 128, 131, 132, 135, 136, 139, 144};
    int pairs = 0;
    for (std::size_t i = 0; i < kFree.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            pairs += game.board.kind[static_cast<std::size_t>(kFree[i])] ==
                     game.board.kind[static_cast<std::size_t>(kFree[j])];
        }
    }
    EXPECT_EQ(pairs, 14);
    EXPECT_EQ(kestrin::candidate_pair_count(game.board), 14);
}

TEST(Deal, KindCountsAndRepeatability) {
    for (std::uint32_t number : {0u, 1u, 0x80000000u, 123456789u}) {
        Game a;
        vmem::Random ra{number};
        a.random = &ra;
        kestrin::deal_layout(a);
        std::array<int, 43> count{};
        for (int p = 1; p <= 144; ++p) {
            EXPECT_TRUE(a.board.present[static_cast<std::size_t>(p)]);
            EXPECT_EQ(a.state.deal[static_cast<std::size_t>(p)], a.board.kind[static_cast<std::size_t>(p)]);
            ++count[a.board.kind[static_cast<std::size_t>(p)]];
        }
        for (int k = 1; k <= 34; ++k) EXPECT_EQ(count[static_cast<std::size_t>(k)], 4) << k;
        for (int k = 35; k <= 38; ++k) EXPECT_EQ(count[static_cast<std::size_t>(k)], 0) << k;
        for (int k = 39; k <= 42; ++k) EXPECT_EQ(count[static_cast<std::size_t>(k)], 2) << k;
        EXPECT_FALSE(a.board.present[0]);

        Game b;
        vmem::Random rb{number};
        b.random = &rb;
        kestrin::deal_layout(b);
        EXPECT_EQ(a.state.deal, b.state.deal);
        EXPECT_EQ(ra.state, rb.state);
    }
}

TEST(StartGame, EffectsStateAndTheLogOfTheGameLeft) {
    const auto dir = kestrin_test::scratch_dir("start_game");
    Game game;
    vmem::Random random{0};
    kestrin_test::RecordingEffects fx;
    game.random = &random;
    game.effects = &fx;
    game.directory = dir;
    game.settings.game_logging = 1;
    game.today = [] { return kestrin::LogDate{2026, 12, 14}; };

    kestrin::start_game(game);
    ASSERT_GE(fx.log.size(), 6u);
    EXPECT_EQ(fx.log[0], "hide_pointer");
    EXPECT_EQ(fx.log[1], "animation");
    EXPECT_EQ(fx.log[2], "enable_commands");
    EXPECT_EQ(fx.log[3], "close_frames");
    EXPECT_EQ(fx.log[4], "game_number 0");
    // Each tile opens with its dealt face, then clicks.
    EXPECT_EQ(fx.log[5 + 2 * 10], "open 11 36");
    EXPECT_EQ(fx.log[5 + 2 * 10 + 1], "tone 10000 1 2");
    EXPECT_EQ(fx.log[fx.log.size() - 2], "displays 144 " + std::to_string(kestrin::candidate_pair_count(game.board)));
    EXPECT_EQ(fx.log.back(), "show_pointer");
    EXPECT_EQ(game.board.kind[11], 40);
    EXPECT_EQ(static_cast<std::int32_t>(random.state), -1863640352);
    EXPECT_TRUE(game.state.game_started);
    EXPECT_TRUE(game.state.untouched);
    EXPECT_TRUE(game.state.not_completed);
    EXPECT_FALSE(game.state.logged);

    // A game left untouched writes nothing; the next game is the one the
    // generator has reached, and the commands are enabled only once.
    fx.log.clear();
    kestrin::start_game(game);
    EXPECT_EQ(game.state.game_number, -1863640352);
    EXPECT_EQ(fx.log[2], "close_frames");
    EXPECT_FALSE(std::filesystem::exists(dir / "KESTRIN.LOG"));

    // A touched game is logged as not completed when it is left, and every
    // counter starts again.
    const auto pairs = kestrin::candidate_pairs(game.board);
    kestrin::remove_pair(game, pairs[0], pairs[1]);
    game.state.elapsed_seconds = 75;
    kestrin::start_game(game);
    EXPECT_EQ(game.state.moves_count, 0);
    EXPECT_EQ(game.state.elapsed_seconds, 0);
    EXPECT_TRUE(game.state.history.empty());
    EXPECT_FALSE(game.state.logged);
    std::ifstream in(dir / "KESTRIN.LOG", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find(" -1863640352 01:15       0      0      1    N/A\r\n"), std::string::npos) << text;
}

}  // namespace
