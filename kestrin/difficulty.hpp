// How hard a game is: a grade from the exact solver's verdict and the share
// of a fixed set of random legal playouts that clear the board.  A playout
// takes, at every step, one of the pairs that can be taken, each as likely
// as the others, until the board is empty or no pair is left.  The playouts
// are drawn from a generator seeded with the game number, and the solver
// runs on a node budget, so a game number always gets the same grade.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "kestrin/exact_solver.hpp"
#include "kestrin/layout.hpp"

namespace kestrin {

enum class Grade : std::uint8_t { very_easy, easy, medium, hard, very_hard, cannot_be_cleared, unknown };
inline constexpr int kGrades = 7;

// "very easy", "easy", "medium", "hard", "very hard", "cannot be cleared",
// "unknown".
std::string_view grade_text(Grade grade);

inline constexpr int kPlayouts = 1000;

// The least number of the kPlayouts that clear the board for each grade of
// a board that can be cleared; "very hard" when none does.  Chosen from the
// playouts of games 0 to 9,999 (`kestrin --survey 0 9999` prints their
// percentiles): in about a quarter of the games that can be cleared no
// playout clears, and the floors cut the rest into four parts of about a
// fifth of those games each.
inline constexpr std::array<int, 4> kGradeFloors = {
    // very easy, easy, medium, hard
    75, 22, 5, 1,
};

// How many of `playouts` random legal playouts from the board clear it; the
// generator is seeded with `seed`.
int playouts_cleared(const Board& board, std::uint32_t seed, int playouts = kPlayouts);

// The grade of a board from the solver's verdict and the playouts that
// cleared it: "cannot be cleared" when the solver shows it so, a grade by
// the share of playouts when the solver or a playout shows it can be
// cleared, "unknown" when neither could tell.
Grade grade_of(Verdict verdict, int cleared);

struct Difficulty {
    Grade grade = Grade::unknown;
    Verdict verdict = Verdict::undecided;
    int cleared = 0;   // of kPlayouts
};

// The grade of a board: the solver on `limits`, and kPlayouts playouts
// seeded with `seed`.
Difficulty board_difficulty(ExactSolver& solver, const Board& board, std::uint32_t seed, const SolverLimits& limits);

// The grade of a board whose answer from `solver` on other limits is known
// (`solver` made with kClearableTableBits): the grade's solve on the budget
// of "Can This Board Be Cleared?" would search as that one did, so past the
// budget it is undecided and within it answers alike; only an answer cut
// short within the budget (by time or a smaller budget) is searched again.
Difficulty board_difficulty(ExactSolver& solver, const Board& board, std::uint32_t seed, const SolverAnswer& known);

// The grade of game n as dealt, the same on every machine: the solver on
// the budget of "Can This Board Be Cleared?" (clearable.hpp), and the
// playouts seeded with n.  `solver` is made with kClearableTableBits.
Difficulty game_difficulty(ExactSolver& solver, std::int32_t n);

}  // namespace kestrin
