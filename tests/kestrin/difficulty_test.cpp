#include "kestrin/difficulty.hpp"

#include <gtest/gtest.h>

#include "kestrin/clearable.hpp"
#include "kestrin/game.hpp"
#include "recording_effects.hpp"

namespace {

using kestrin::Grade;
using kestrin::Verdict;

TEST(Difficulty, GradesFromTheVerdictAndThePlayouts) {
    struct Case {
        Verdict verdict;
        int cleared;
        Grade grade;
    };
    for (const Case& c : {
             Case{Verdict::winnable, 1000, Grade::very_easy},
             Case{Verdict::winnable, 75, Grade::very_easy},
             Case{Verdict::winnable, 74, Grade::easy},
             Case{Verdict::winnable, 22, Grade::easy},
             Case{Verdict::winnable, 21, Grade::medium},
             Case{Verdict::winnable, 5, Grade::medium},
             Case{Verdict::winnable, 4, Grade::hard},
             Case{Verdict::winnable, 1, Grade::hard},
             Case{Verdict::winnable, 0, Grade::very_hard},
             // A playout that clears shows the board can be cleared.
             Case{Verdict::undecided, 30, Grade::easy},
             Case{Verdict::undecided, 0, Grade::unknown},
             Case{Verdict::not_winnable, 0, Grade::cannot_be_cleared},
         }) {
        EXPECT_EQ(kestrin::grade_of(c.verdict, c.cleared), c.grade) << c.cleared;
    }
    EXPECT_EQ(kestrin::grade_text(Grade::very_easy), "very easy");
    EXPECT_EQ(kestrin::grade_text(Grade::cannot_be_cleared), "cannot be cleared");
}

TEST(Difficulty, PlayoutsOnSmallBoards) {
    // Two free pairs side by side: every playout clears.
    EXPECT_EQ(kestrin::playouts_cleared(kestrin_test::board_of({{1, 5}, {2, 5}, {4, 6}, {5, 6}}), 1), 1000);
    // A B A B in a row: no pair is ever free together.
    EXPECT_EQ(kestrin::playouts_cleared(kestrin_test::board_of({{1, 5}, {2, 6}, {3, 5}, {4, 6}}), 1), 0);
    // Nothing left: cleared already.
    EXPECT_EQ(kestrin::playouts_cleared(kestrin::Board{}, 1, 10), 10);
}

// The grades of a few games, with the playouts that cleared them: a game
// number gets the same grade every time, on any machine.
TEST(Difficulty, AGameNumberAlwaysGetsTheSameGrade) {
    kestrin::ExactSolver solver(kestrin::kClearableTableBits);
    struct Case {
        std::int32_t game;
        int cleared;
        Grade grade;
    };
    for (const Case& c : {Case{1, 9, Grade::medium}, Case{6, 0, Grade::very_hard},
                          Case{8, 0, Grade::cannot_be_cleared}, Case{25, 69, Grade::easy}}) {
        for (int run = 0; run < 2; ++run) {
            const kestrin::Difficulty d = kestrin::game_difficulty(solver, c.game);
            EXPECT_EQ(d.cleared, c.cleared) << c.game;
            EXPECT_EQ(d.grade, c.grade) << c.game;
        }
    }
}

}  // namespace
