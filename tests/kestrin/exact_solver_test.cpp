#include "kestrin/exact_solver.hpp"

#include <gtest/gtest.h>

#include <random>
#include <span>
#include <vector>

#include "kestrin/game.hpp"
#include "plain_search.hpp"
#include "recording_effects.hpp"

namespace {

using kestrin::Board;
using kestrin::ExactSolver;
using kestrin::Game;
using kestrin::SolverAnswer;
using kestrin::SolverLimits;
using kestrin::Verdict;
using kestrin_test::PlainResult;
using kestrin_test::PlainSearch;

// Sanitizer and debug builds run many times slower: they check fewer games.
#ifdef NDEBUG
constexpr bool kFullSample = true;
#else
constexpr bool kFullSample = false;
#endif

void deal(Game& game, vmem::Random& random, std::uint32_t number) {
    random.state = number;
    game.random = &random;
    kestrin::start_game(game);
}

SolverLimits nodes(std::uint64_t n) {
    SolverLimits limits;
    limits.max_nodes = n;
    return limits;
}

// Plays the line through the player's own move checks: the first tile of
// each pair must be accepted as free, the second as free and of its kind;
// then the board must be empty.
::testing::AssertionResult replays(Game& game, std::span<const std::uint8_t> line) {
    if (line.size() % 2 != 0) {
        return ::testing::AssertionFailure() << "odd line length " << line.size();
    }
    for (std::size_t i = 0; i < line.size(); i += 2) {
        const int a = line[i];
        const int b = line[i + 1];
        if (!game.board.present[static_cast<std::size_t>(a)] || !kestrin::select_tile(game, a)) {
            return ::testing::AssertionFailure() << "pair " << i / 2 + 1 << ": tile " << a << " cannot be taken";
        }
        if (kestrin::second_click(game, a, kestrin::ClickTarget::tile, b) != kestrin::SecondClick::removed) {
            return ::testing::AssertionFailure() << "pair " << i / 2 + 1 << ": " << a << " and " << b << " refused";
        }
    }
    if (kestrin::tiles_left(game.state) != 0) {
        return ::testing::AssertionFailure() << kestrin::tiles_left(game.state) << " tiles left";
    }
    return ::testing::AssertionSuccess();
}

// Takes random candidate pairs off the board of `game` (with the rules'
// own remove_pair) until `left` tiles remain or no pair is left.
void play_randomly(Game& game, std::mt19937& rng, int left) {
    while (kestrin::tiles_left(game.state) > left) {
        const auto pairs = kestrin::candidate_pairs(game.board);
        if (pairs.empty()) {
            return;
        }
        const std::size_t k = 2 * (rng() % (pairs.size() / 2));
        kestrin::remove_pair(game, pairs[k], pairs[k + 1]);
    }
}

TEST(ExactSolver, WinningLinesOfDealtGamesReplayThroughTheRules) {
    ExactSolver solver;
    const std::uint32_t games = kFullSample ? 150 : 30;
    int won = 0, decided = 0;
    for (std::uint32_t n = 0; n < games; ++n) {
        Game game;
        vmem::Random random;
        deal(game, random, n);
        const SolverAnswer answer = solver.solve(game.board, nodes(3000));
        decided += answer.verdict != Verdict::undecided;
        if (answer.verdict == Verdict::winnable) {
            ++won;
            EXPECT_EQ(answer.pairs().size(), 144u) << n;
            EXPECT_TRUE(replays(game, answer.pairs())) << "game " << n;
        }
    }
    // Most games are decided within the budget, and most of those are won.
    EXPECT_GE(decided, static_cast<int>(games) * 9 / 10);
    EXPECT_GE(won, static_cast<int>(games) * 3 / 4);
}

// Boards part way through play: the solver agrees with the plain search on
// every one, and its winning lines replay from there.
TEST(ExactSolver, AgreesWithThePlainSearchOnBoardsReachedInPlay) {
    ExactSolver solver;
    std::mt19937 rng(11);
    const int boards = kFullSample ? 400 : 80;
    int won = 0, lost = 0;
    for (int i = 0; i < boards; ++i) {
        Game game;
        vmem::Random random;
        deal(game, random, static_cast<std::uint32_t>(rng()));
        // Follow a winning line (when there is one) for a while, then play
        // at random, down to between 24 and 56 tiles: small enough for the
        // plain search, and both answers come up.
        const SolverAnswer dealt = solver.solve(game.board, nodes(3000));
        const int left = 24 + 2 * static_cast<int>(rng() % 17);
        if (dealt.verdict == Verdict::winnable) {
            const std::size_t follow = 2 * (72 - left / 2 - rng() % 8);
            for (std::size_t k = 0; k < follow; k += 2) kestrin::remove_pair(game, dealt.line[k], dealt.line[k + 1]);
        }
        play_randomly(game, rng, left);
        const Board board = game.board;
        const SolverAnswer answer = solver.solve(board);
        ASSERT_NE(answer.verdict, Verdict::undecided);
        PlainSearch plain(5'000'000);
        const PlainResult truth = plain.run(board);
        ASSERT_NE(truth, PlainResult::out_of_budget) << "board " << i;
        EXPECT_EQ(answer.verdict == Verdict::winnable, truth == PlainResult::cleared) << "board " << i;
        if (answer.verdict == Verdict::winnable) {
            ++won;
            EXPECT_TRUE(replays(game, answer.pairs())) << "board " << i;
        } else {
            ++lost;
        }
    }
    // The sample holds plenty of both answers.
    EXPECT_GE(won, boards / 4);
    EXPECT_GE(lost, boards / 5);
}

TEST(ExactSolver, SmallBoards) {
    ExactSolver solver;
    // Nothing left: won, with no pairs to play.
    SolverAnswer a = solver.solve(Board{});
    EXPECT_EQ(a.verdict, Verdict::winnable);
    EXPECT_TRUE(a.pairs().empty());

    // An odd number of tiles of a kind can never be cleared.
    EXPECT_EQ(solver.solve(kestrin_test::board_of({{1, 3}, {3, 3}, {5, 3}})).verdict, Verdict::not_winnable);

    // The only partner lies under the tile: 14 carries 88.
    EXPECT_EQ(solver.solve(kestrin_test::board_of({{14, 7}, {88, 7}})).verdict, Verdict::not_winnable);

    // A B A B side by side in the top row: each inner tile waits for a
    // neighbour that waits for it.
    a = solver.solve(kestrin_test::board_of({{1, 5}, {2, 6}, {3, 5}, {4, 6}}));
    EXPECT_EQ(a.verdict, Verdict::not_winnable);
    // A A and, after a gap, B B: both pairs free.
    a = solver.solve(kestrin_test::board_of({{1, 5}, {2, 5}, {4, 6}, {5, 6}}));
    ASSERT_EQ(a.verdict, Verdict::winnable);
    EXPECT_EQ(a.pairs().size(), 4u);

    // Six tiles of one kind: play never makes such a board; left open.
    EXPECT_EQ(solver.solve(kestrin_test::board_of({{1, 2}, {3, 2}, {5, 2}, {7, 2}, {9, 2}, {11, 2}})).verdict,
              Verdict::undecided);
}

TEST(ExactSolver, BudgetsLeaveHardGamesUndecided) {
    ExactSolver solver;
    Game game;
    vmem::Random random;
    deal(game, random, 6);   // needs over a thousand choices
    EXPECT_EQ(solver.solve(game.board, nodes(10)).verdict, Verdict::undecided);
    SolverLimits tiny;
    tiny.max_time = std::chrono::microseconds(1);
    EXPECT_EQ(solver.solve(game.board, tiny).verdict, Verdict::undecided);
    // The same solver answers the next board afresh.
    deal(game, random, 1);
    EXPECT_EQ(solver.solve(game.board, nodes(3000)).verdict, Verdict::winnable);
}

}  // namespace
