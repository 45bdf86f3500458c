// Whether a board part way through play can still be cleared, and the last
// board along a line of play that could: the exact solver at the player's
// side ("Can This Board Be Cleared?", "Back to the Last Clearable Board",
// kestrin --analyse N --moves).
//
// Taking a pair off never makes a board clearable that was not: a line
// that clears the board after a pair clears the board before it too, with
// that pair first.  So along a line of play the boards that can be cleared
// come first, and the search for the last of them walks back from the end
// and stops at the first board that can be cleared.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "kestrin/exact_solver.hpp"
#include "kestrin/game.hpp"
#include "kestrin/layout.hpp"

namespace kestrin {

// The budget of one answer at the player's side: a number of choices
// measured to take about a second of processor time on boards part way
// through play (bench/kestrin_clearable.cpp), counted in choices so that
// the answer is the same however busy the machine is.
inline constexpr std::uint64_t kClearableNodes = 30000;
// The size of the solver's table for these answers (a game's grade depends
// on nothing but its number only with one size).
inline constexpr int kClearableTableBits = 18;
// "Back to the Last Clearable Board" asks about several boards: it gives up
// ("cannot say") once they have taken this many choices together.
inline constexpr std::uint64_t kBackWalkNodes = 4 * kClearableNodes;

SolverLimits clearable_limits();

// The board after the first `pairs` pairs of `line` (two places per pair,
// in play order) were taken from `start`.
Board board_after(const Board& start, std::span<const std::uint8_t> line, std::size_t pairs);

struct LastClearable {
    enum class Found : std::uint8_t { pairs, none, unknown };
    // pairs: `pairs` is the largest K such that the board after the first K
    // pairs of the line can be cleared; none: not even the start can be
    // cleared; unknown: an answer that was needed was undecided.
    Found found = Found::unknown;
    std::size_t pairs = 0;
    SolverAnswer last;         // the answer for the board after the whole line
    std::uint64_t nodes = 0;   // of every solve together
};

// Answers for the board after the whole line, then walks back towards the
// start as far as needed, solving each board on `limits`.  max_nodes (0: no
// cap) caps the choices of the walk together: once they are spent, the
// answer is unknown.
LastClearable last_clearable(ExactSolver& solver, const Board& start, std::span<const std::uint8_t> line,
                             const SolverLimits& limits, std::uint64_t max_nodes = 0);

// ---- the game in play ----

// The game's board as dealt: every pair of the history put back.
Board board_as_dealt(const Game& game);
// The pairs of the move history in play order, two places per pair.
PositionText played_line(const GameState& state);

struct BackToClearable {
    enum class Outcome : std::uint8_t {
        clearable,         // the board can be cleared: nothing changed
        taken_back,        // `pairs` pairs were undone
        cannot_say,        // an answer was undecided: nothing changed
        never_clearable,   // not even the board as dealt can be cleared
    };
    Outcome outcome = Outcome::cannot_say;
    int pairs = 0;
};

// "Back to the Last Clearable Board": when the board can no longer be
// cleared, undoes pairs, each as the [!] button does (undo counted, tiles
// shown), until it can be.  Nothing changes unless every answer needed was
// found within the budgets.
BackToClearable back_to_last_clearable(Game& game, ExactSolver& solver);

}  // namespace kestrin
