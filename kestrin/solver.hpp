// The completion search: a depth-first search over the candidate pairs that
// removes and restores the real tiles as it goes.
#pragma once

#include <cstdint>

#include "kestrin/game.hpp"

namespace kestrin {

// One level.  Tries at most the first 25 candidate pairs; below the top
// level it gives up its remaining pairs as soon as none of their tiles was
// free at the last dead end reached (the shared dead-end list).  Returns
// true when the board was cleared or input arrived: the board is then left
// as it stands.  On false every pair removed here has been restored.
bool solve(Game& game, PositionText& dead_end, std::uint16_t depth);

// The command after its dialog was accepted: clears the button history,
// runs the search from the top with an empty dead-end list inside the
// progress box, sounds ten beeps when it stopped, and flushes the keyboard.
// Returns the stop flag.
bool run_completion(Game& game);

}  // namespace kestrin
