#include "kestrin/clearable.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "kestrin/game.hpp"
#include "plain_search.hpp"
#include "recording_effects.hpp"

namespace {

using kestrin::BackToClearable;
using kestrin::Board;
using kestrin::ExactSolver;
using kestrin::Game;
using kestrin::LastClearable;
using kestrin::Verdict;
using kestrin_test::PlainResult;
using kestrin_test::PlainSearch;

#ifdef NDEBUG
constexpr int kLines = 60;
#else
constexpr int kLines = 12;
#endif

void deal(Game& game, vmem::Random& random, std::uint32_t number) {
    random.state = number;
    game.random = &random;
    kestrin::start_game(game);
}

void play(Game& game, std::initializer_list<int> places) {
    const std::vector<int> p(places);
    for (std::size_t i = 0; i + 1 < p.size(); i += 2) {
        ASSERT_TRUE(kestrin::pair_matches(game.board, p[i], p[i + 1])) << p[i] << " " << p[i + 1];
        kestrin::remove_pair(game, p[i], p[i + 1]);
    }
}

// Game 25: eight pairs that keep the board clearable, then 122 93, after
// which it cannot be cleared, then three more pairs.
void play_game25_wrong_pair(Game& game) {
    play(game, {88, 106, 136, 139, 100, 137, 13, 111, 57, 118, 119, 124, 120, 123, 105, 138});
    play(game, {122, 93});
    play(game, {112, 76, 94, 87, 86, 30});
}

// Clears the board from where it stands with the pairs, through the
// player's own checks (free, matching).
::testing::AssertionResult clears(Board board, std::span<const std::uint8_t> pairs) {
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
        if (!kestrin::is_free(board, pairs[i]) || !kestrin::pair_matches(board, pairs[i], pairs[i + 1])) {
            return ::testing::AssertionFailure() << "pair " << i / 2 + 1 << " cannot be played";
        }
        board.present[pairs[i]] = false;
        board.present[pairs[i + 1]] = false;
    }
    if (std::count(board.present.begin(), board.present.end(), true) != 0) {
        return ::testing::AssertionFailure() << "tiles are left";
    }
    return ::testing::AssertionSuccess();
}

// Lines of play from dealt games, ending between 24 and 40 tiles: first the
// solver's winning line (when there is one), then pairs at random.  Along
// each, the answer of the menu's budget for the last board and the last
// board that can be cleared agree with the plain search: the board after K
// pairs can be cleared, the one after K + 1 cannot; winning lines replay.
TEST(Clearable, LastClearableBoardsAgreeWithThePlainSearch) {
    ExactSolver solver(kestrin::kClearableTableBits);
    std::mt19937 rng(25);
    int walked_back = 0, checked = 0;
    for (int i = 0; i < kLines; ++i) {
        Game game;
        vmem::Random random;
        deal(game, random, static_cast<std::uint32_t>(rng()));
        const Board dealt = game.board;
        const kestrin::SolverAnswer first = solver.solve(dealt, kestrin::clearable_limits());
        const int left = 24 + 2 * static_cast<int>(rng() % 9);
        if (first.verdict == Verdict::winnable) {
            const std::size_t follow = 2 * (36 + rng() % 20);
            for (std::size_t k = 0; k < follow; k += 2) kestrin::remove_pair(game, first.line[k], first.line[k + 1]);
        }
        while (kestrin::tiles_left(game.state) > left) {
            const kestrin::PositionText pairs = kestrin::candidate_pairs(game.board);
            if (pairs.empty()) break;
            const std::size_t k = 2 * (rng() % (pairs.size() / 2));
            kestrin::remove_pair(game, pairs[k], pairs[k + 1]);
        }
        const kestrin::PositionText line = kestrin::played_line(game.state);
        const LastClearable last = kestrin::last_clearable(solver, dealt, line.view(), kestrin::clearable_limits());
        ASSERT_NE(last.found, LastClearable::Found::unknown) << "line " << i;
        ASSERT_NE(last.last.verdict, Verdict::undecided) << "line " << i;
        const std::size_t played = line.size() / 2;
        if (last.last.verdict == Verdict::winnable) {
            EXPECT_EQ(last.pairs, played);
            EXPECT_TRUE(clears(game.board, last.last.pairs())) << "line " << i;
        } else {
            EXPECT_LT(last.pairs, played);
        }
        if (last.found == LastClearable::Found::none) {
            EXPECT_EQ(first.verdict, Verdict::not_winnable);
            continue;
        }
        // The board after K can be cleared, the board after K + 1 cannot.
        PlainSearch at_k(5'000'000);
        const PlainResult k_result = at_k.run(kestrin::board_after(dealt, line.view(), last.pairs));
        EXPECT_NE(k_result, PlainResult::not_cleared) << "line " << i;
        if (last.pairs == played) continue;
        ++walked_back;
        PlainSearch after_k(5'000'000);
        const PlainResult next = after_k.run(kestrin::board_after(dealt, line.view(), last.pairs + 1));
        if (next == PlainResult::out_of_budget) continue;
        ++checked;
        EXPECT_EQ(next, PlainResult::not_cleared) << "line " << i;
    }
    // Random play loses the board on most lines, and the plain search
    // confirms most of the boards after the last clearable one.
    EXPECT_GE(walked_back, kLines / 3);
    EXPECT_GE(checked, walked_back / 2);
}

TEST(Clearable, BackToTheLastClearableBoardUndoesTheWrongPairAndWhatFollowed) {
    kestrin_test::RecordingEffects fx;
    Game game;
    game.effects = &fx;
    vmem::Random random;
    deal(game, random, 25);
    play_game25_wrong_pair(game);
    ASSERT_EQ(kestrin::tiles_left(game.state), 144 - 24);

    Game expected;
    vmem::Random random2;
    deal(expected, random2, 25);
    play(expected, {88, 106, 136, 139, 100, 137, 13, 111, 57, 118, 119, 124, 120, 123, 105, 138});

    ExactSolver solver(kestrin::kClearableTableBits);
    fx.log.clear();
    const BackToClearable back = kestrin::back_to_last_clearable(game, solver);
    EXPECT_EQ(back.outcome, BackToClearable::Outcome::taken_back);
    EXPECT_EQ(back.pairs, 4);
    // Four undos of the [!] button: each counted, each a take-back move, the
    // tiles shown newest pair first.
    EXPECT_EQ(game.state.undo_count, 4);
    EXPECT_EQ(game.state.moves_count, 12 + 4);
    EXPECT_TRUE(std::ranges::equal(game.state.history.view(), expected.state.history.view()));
    EXPECT_EQ(game.board.present, expected.board.present);
    std::vector<std::string> shown;
    std::ranges::copy_if(fx.log, std::back_inserter(shown), [](const std::string& e) { return e.rfind("show ", 0) == 0; });
    EXPECT_EQ(shown, (std::vector<std::string>{"show 86", "show 30", "show 94", "show 87", "show 112", "show 76",
                                               "show 122", "show 93"}));

    // Now the board can be cleared: nothing changes.
    const BackToClearable again = kestrin::back_to_last_clearable(game, solver);
    EXPECT_EQ(again.outcome, BackToClearable::Outcome::clearable);
    EXPECT_EQ(game.state.undo_count, 4);
    EXPECT_EQ(game.state.history.size(), 16u);
}

TEST(Clearable, NothingChangesWithoutAClearAnswer) {
    ExactSolver solver(kestrin::kClearableTableBits);
    // Game 8 cannot be cleared even as dealt: nothing is taken back.
    Game game;
    vmem::Random random;
    deal(game, random, 8);
    play(game, {144, 12});
    const BackToClearable back = kestrin::back_to_last_clearable(game, solver);
    EXPECT_EQ(back.outcome, BackToClearable::Outcome::never_clearable);
    EXPECT_EQ(game.state.undo_count, 0);
    EXPECT_EQ(game.state.history.size(), 2u);

    // Along a line, an undecided board settles nothing unless a board
    // before it cannot be cleared; a cap on the walk's choices leaves the
    // answer unknown.
    Game g25;
    vmem::Random random25;
    deal(g25, random25, 25);
    play_game25_wrong_pair(g25);
    const kestrin::PositionText line = kestrin::played_line(g25.state);
    const Board dealt = kestrin::dealt_board(25);
    kestrin::SolverLimits tiny;
    tiny.max_nodes = 1;
    const LastClearable open = kestrin::last_clearable(solver, kestrin::dealt_board(6), {}, tiny);
    EXPECT_EQ(open.found, LastClearable::Found::unknown);
    EXPECT_EQ(open.last.verdict, Verdict::undecided);
    const LastClearable capped =
        kestrin::last_clearable(solver, kestrin::dealt_board(6), {}, kestrin::clearable_limits(), 1);
    EXPECT_EQ(capped.found, LastClearable::Found::unknown);
    const LastClearable full = kestrin::last_clearable(solver, dealt, line.view(), kestrin::clearable_limits());
    EXPECT_EQ(full.found, LastClearable::Found::pairs);
    EXPECT_EQ(full.pairs, 8u);
    // The line in play order, as the history holds it newest first.
    ASSERT_EQ(line.size(), 24u);
    EXPECT_EQ(line[0], 88);
    EXPECT_EQ(line[1], 106);
    EXPECT_EQ(line[22], 86);
    EXPECT_EQ(line[23], 30);
}

}  // namespace
