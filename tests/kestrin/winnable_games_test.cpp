#include "kestrin/winnable_games.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "kestrin/exact_solver.hpp"
#include "kestrin/game.hpp"
#include "recording_effects.hpp"

namespace {

// The game number that Start New Game deals after game n.
std::int32_t next_game(std::int32_t n) {
    kestrin::Game game;
    vmem::Random random{static_cast<std::uint32_t>(n)};
    game.random = &random;
    kestrin::deal_layout(game);
    return static_cast<std::int32_t>(random.state);
}

kestrin::Verdict verdict(std::int32_t n, std::uint64_t max_nodes) {
    kestrin::Game game;
    vmem::Random random{static_cast<std::uint32_t>(n)};
    game.random = &random;
    kestrin::deal_layout(game);
    kestrin::ExactSolver solver(14);
    kestrin::SolverLimits limits;
    limits.max_nodes = max_nodes;
    return solver.solve(game.board, limits).verdict;
}

TEST(WinnableGames, AWinnableGameIsKept) {
    const auto w = kestrin::first_winnable_game(1);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->game_number, 1);
    EXPECT_EQ(w->games_tried, 1);
}

TEST(WinnableGames, TheWalkFollowsStartNewGameToAWinnableGame) {
    // Game 8 cannot be cleared; the walk goes on along the numbers that
    // Start New Game would deal until the solver shows one can.
    ASSERT_EQ(verdict(8, 0), kestrin::Verdict::not_winnable);
    const auto w = kestrin::first_winnable_game(8);
    ASSERT_TRUE(w);
    std::int32_t n = 8;
    for (int i = 1; i < w->games_tried; ++i) {
        EXPECT_NE(verdict(n, kestrin::kWinnableWalkNodes), kestrin::Verdict::winnable) << n;
        n = next_game(n);
    }
    EXPECT_GE(w->games_tried, 2);
    EXPECT_EQ(w->game_number, n);
    EXPECT_EQ(verdict(n, 0), kestrin::Verdict::winnable);
    // The same number leads to the same game every time.
    EXPECT_EQ(kestrin::first_winnable_game(8)->game_number, w->game_number);
}

TEST(WinnableGames, TheSettingFile) {
    const auto dir = kestrin_test::scratch_dir("winnable_only");
    const auto file = dir / kestrin::kWinnableOnlyFileName;
    EXPECT_FALSE(kestrin::read_winnable_only(file));   // missing: off

    ASSERT_EQ(kestrin::write_winnable_only(file, true), 0);
    EXPECT_TRUE(kestrin::read_winnable_only(file));
    EXPECT_EQ(kestrin_test::read_text(file), "1\r\n");
    ASSERT_EQ(kestrin::write_winnable_only(file, false), 0);
    EXPECT_FALSE(kestrin::read_winnable_only(file));
    EXPECT_EQ(kestrin_test::read_text(file), "0\r\n");
    // Written through a temporary file: nothing else is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);

    // Anything but the written forms of "on" reads as off.
    for (const char* text : {"", "1x", "11\r\n", "yes", "\x01", "0\r\n1\r\n"}) {
        std::ofstream(file, std::ios::binary) << text;
        EXPECT_FALSE(kestrin::read_winnable_only(file)) << text;
    }
    std::ofstream(file, std::ios::binary) << "1\n";
    EXPECT_TRUE(kestrin::read_winnable_only(file));

    // A directory that does not exist: the write fails and creates nothing.
    EXPECT_NE(kestrin::write_winnable_only(dir / "missing" / kestrin::kWinnableOnlyFileName, true), 0);
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

}  // namespace
