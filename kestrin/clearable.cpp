/*
 * Decides whether boards along a line of play can be cleared, with the exact solver on node
 * budgets. From a Game, board_as_dealt and played_line rebuild the start board and the pairs
 * taken; last_clearable solves board_after prefixes from the end of the line backwards, and
 * back_to_last_clearable undoes moves only once that walk gives a definite answer.
 */
#include "kestrin/clearable.hpp"

namespace kestrin {

SolverLimits clearable_limits() {
    SolverLimits limits;
    limits.max_nodes = kClearableNodes;
    return limits;
}

Board board_after(const Board& start, std::span<const std::uint8_t> line, std::size_t pairs) {
    Board board = start;
    // Pair i is entries 2i and 2i+1 of line; a count past the line's end removes every entry.
    for (std::size_t i = 0; i < 2 * pairs && i < line.size(); ++i) {
        board.present[line[i]] = false;
    }
    return board;
}

LastClearable last_clearable(ExactSolver& solver, const Board& start, std::span<const std::uint8_t> line,
                             const SolverLimits& limits, std::uint64_t max_nodes) {
    LastClearable result;
    const std::size_t played = line.size() / 2;
    // An undecided board after K pairs is settled by a board before it that
    // cannot be cleared (then neither can the later one); one that can be
    // cleared before it leaves K open.
    bool open = false;
    for (std::size_t k = played + 1; k-- > 0;) {
        if (max_nodes != 0 && result.nodes >= max_nodes) {
            result.found = LastClearable::Found::unknown;
            return result;
        }
        SolverLimits left = limits;
        // The walk's remaining budget caps each solve: with max_nodes 120000, 100000 spent and
        // limits of 30000, this solve gets 20000; limits with no cap take the whole remainder.
        if (max_nodes != 0 && (left.max_nodes == 0 || left.max_nodes > max_nodes - result.nodes)) {
            left.max_nodes = max_nodes - result.nodes;
        }
        const SolverAnswer answer = solver.solve(board_after(start, line, k), left);
        result.nodes += answer.nodes;
        if (k == played) {
            result.last = answer;
        }
        if (answer.verdict == Verdict::winnable) {
            result.found = open ? LastClearable::Found::unknown : LastClearable::Found::pairs;
            result.pairs = k;
            return result;
        }
        open = answer.verdict == Verdict::undecided;
    }
    // Reached when no board was clearable: unknown if the board as dealt was undecided, none
    // otherwise.
    result.found = open ? LastClearable::Found::unknown : LastClearable::Found::none;
    return result;
}

Board board_as_dealt(const Game& game) {
    Board board = game.board;
    for (std::uint8_t p : game.state.history.view()) board.present[p] = true;
    return board;
}

PositionText played_line(const GameState& state) {
    PositionText line;
    const auto history = state.history.view();
    // Reads history from its end, two entries at a time, so pairs come out in reverse history
    // order; with an odd count the first entry is left out.
    for (std::size_t i = history.size(); i >= 2; i -= 2) {
        static_cast<void>(line.push_back(history[i - 2]));   // 144 fit
        static_cast<void>(line.push_back(history[i - 1]));
    }
    return line;
}

BackToClearable back_to_last_clearable(Game& game, ExactSolver& solver) {
    const PositionText line = played_line(game.state);
    const LastClearable last =
        last_clearable(solver, board_as_dealt(game), line.view(), clearable_limits(), kBackWalkNodes);
    BackToClearable result;
    switch (last.found) {
    case LastClearable::Found::unknown:
        result.outcome = BackToClearable::Outcome::cannot_say;
        return result;
    case LastClearable::Found::none:
        result.outcome = BackToClearable::Outcome::never_clearable;
        return result;
    case LastClearable::Found::pairs:
        break;
    }
    // Pairs played minus the last clearable count: with 5 played and the last clearable after 3,
    // two undos.
    const int back = static_cast<int>(line.size() / 2 - last.pairs);
    if (back == 0) {
        result.outcome = BackToClearable::Outcome::clearable;
        return result;
    }
    for (int i = 0; i < back && game.fatal.empty(); ++i) {
        undo(game);
    }
    result.outcome = BackToClearable::Outcome::taken_back;
    result.pairs = back;
    return result;
}

}  // namespace kestrin
