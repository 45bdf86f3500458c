#include "kestrin/solver.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "recording_effects.hpp"

namespace {

using kestrin::Game;
using kestrin_test::board_of;
using kestrin_test::RecordingEffects;

class SolveTest : public ::testing::Test {
protected:
    Game game;
    RecordingEffects fx;
    void SetUp() override { game.effects = &fx; }

    std::vector<std::string> removals() const {
        std::vector<std::string> out;
        for (std::size_t i = 0; i + 1 < fx.log.size(); ++i)
            if (fx.log[i].rfind("hide ", 0) == 0 && fx.log[i + 1] == "tone 10000 1 2" && i + 2 < fx.log.size() &&
                fx.log[i + 2].rfind("hide ", 0) == 0)
                out.push_back(fx.log[i].substr(5) + "," + fx.log[i + 2].substr(5));
        return out;
    }
    long count(const std::string& prefix) const {
        return std::count_if(fx.log.begin(), fx.log.end(), [&](const std::string& s) { return s.rfind(prefix, 0) == 0; });
    }
};

TEST_F(SolveTest, OnePairLeftIsCleared) {
    kestrin_test::set_board(game, board_of({{1, 3}, {3, 3}}));
    EXPECT_TRUE(kestrin::run_completion(game));
    EXPECT_EQ(game.state.history.size(), 144u);
    EXPECT_EQ(game.state.moves_count, 1);
    EXPECT_TRUE(game.state.congratulation_open);
    const std::vector<std::string> tail(fx.log.end() - 4, fx.log.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"close_level 0", "close_progress", "tone 2000 10 50", "flush_keyboard"}));
    EXPECT_EQ(fx.log[0], "clear_buttons");
}

TEST_F(SolveTest, NoPairAndClearedBoards) {
    // No pair: the dead-end list becomes the free list, nothing is shown
    // but the progress box, and no tone sounds.
    kestrin_test::set_board(game, board_of({{1, 3}, {3, 4}, {2, 5}}));
    kestrin::PositionText dead_end;
    ASSERT_TRUE(dead_end.push_back(99));
    EXPECT_FALSE(kestrin::solve(game, dead_end, 0));
    EXPECT_EQ(std::vector<int>(dead_end.begin(), dead_end.end()), (std::vector<int>{1, 3}));
    fx.log.clear();
    EXPECT_FALSE(kestrin::run_completion(game));
    EXPECT_EQ(fx.log, (std::vector<std::string>{"clear_buttons", "open_progress", "close_progress", "flush_keyboard"}));
    EXPECT_EQ(game.state.moves_count, 0);

    // A cleared board stops at once, with the ten beeps.
    kestrin_test::set_board(game, kestrin::Board{});
    fx.log.clear();
    EXPECT_TRUE(kestrin::run_completion(game));
    EXPECT_EQ(fx.log, (std::vector<std::string>{"clear_buttons", "open_progress", "close_progress", "tone 2000 10 50",
                                                "flush_keyboard"}));
}

TEST_F(SolveTest, DeeperLevelsGiveUpWhenTheDeadEndSharesNoTile) {
    // Three free pairs and a single tile at 87 that never matches.  Every
    // dead end is {87}, so below the top level only the first pair is
    // tried; the top level tries all three.
    kestrin_test::set_board(game, board_of({{1, 3}, {3, 3}, {5, 4}, {7, 4}, {9, 6}, {11, 6}, {87, 40}}));
    fx.record_tiles = true;
    kestrin::PositionText dead_end;
    EXPECT_FALSE(kestrin::solve(game, dead_end, 0));
    EXPECT_EQ(removals(), (std::vector<std::string>{"11,9", "7,5", "3,1", "7,5", "11,9", "3,1", "3,1", "11,9", "7,5"}));
    EXPECT_EQ(game.state.moves_count, 18);   // every removal and restoration
    for (int p : {1, 3, 5, 7, 9, 11, 87}) EXPECT_TRUE(game.board.present[static_cast<std::size_t>(p)]) << p;
    EXPECT_EQ(std::vector<int>(dead_end.begin(), dead_end.end()), (std::vector<int>{87}));
    EXPECT_EQ(fx.log.front(), "open_level 0");
    EXPECT_EQ(fx.log[1], "level 0 3");
    EXPECT_EQ(fx.log.back(), "close_level 0");
}

TEST_F(SolveTest, OnlyTheFirst25PairsOfALevelAreTried) {
    // Nine free tiles of one kind: 36 pairs at the top, one tile always left.
    kestrin_test::set_board(game, board_of({{1, 3}, {3, 3}, {5, 3}, {7, 3}, {9, 3}, {11, 3}, {76, 3}, {78, 3}, {80, 3}}));
    ASSERT_EQ(kestrin::candidate_pair_count(game.board), 36);
    fx.record_tiles = false;
    kestrin::PositionText dead_end;
    EXPECT_FALSE(kestrin::solve(game, dead_end, 0));
    EXPECT_EQ(count("level 0 "), 25);
    EXPECT_EQ(std::find(fx.log.begin(), fx.log.end(), "level 0 25") - fx.log.begin(), 1);
    EXPECT_NE(std::find(fx.log.begin(), fx.log.end(), "level 0 1"), fx.log.end());
    EXPECT_EQ(count("level 1 21"), 25);   // 21 pairs below, each level opened once per try
    EXPECT_EQ(game.state.moves_count % 2, 0);
    EXPECT_EQ(kestrin::free_tiles(game.board).size(), 9u);
}

TEST_F(SolveTest, InputStopsWithThePairsRemoved) {
    kestrin_test::set_board(game, board_of({{1, 3}, {3, 3}, {5, 4}, {7, 4}, {9, 6}, {11, 6}, {87, 40}}));
    const auto before = game.state.history.size();
    int tests = 0;
    fx.pending = [&] { return ++tests >= 2; };   // arrives once level 1 removed its pair
    EXPECT_TRUE(kestrin::run_completion(game));
    EXPECT_EQ(game.state.history.size(), before + 4);
    EXPECT_EQ(game.state.history.bytes[0], 7);
    EXPECT_EQ(game.state.history.bytes[2], 11);
    EXPECT_EQ(game.state.moves_count, 2);
    EXPECT_EQ(fx.log.back(), "flush_keyboard");
    EXPECT_EQ(count("show "), 0);
    EXPECT_EQ(count("close_level"), 2);
}

}  // namespace
