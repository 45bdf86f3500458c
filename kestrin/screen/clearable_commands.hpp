// The Option menu's questions to the exact solver about the game in play:
// "  Can This Board Be Cleared?" answers for the board as it stands, with
// the game's difficulty grade; "  Back to the Last Clearable Board" undoes
// pairs until the board can be cleared again.  The solver runs on a node
// budget of about a second under the busy pointer; nothing else runs
// meanwhile, so the clock stands still as during a hint.  The answer comes
// in a box on the dialog panel.
#pragma once

#include <cstdint>
#include <string_view>

#include "toolkit/click_areas.hpp"
#include "toolkit/frames.hpp"

namespace kestrin::screen {

inline constexpr std::string_view kCanBeCleared = "This board can still be cleared";
inline constexpr std::string_view kCannotBeCleared = "This board can no longer be cleared";
inline constexpr std::string_view kNoAnswer = "No answer within the time allowed";

std::uint16_t can_board_be_cleared_command(toolkit::Frame* frame, toolkit::ClickArea* area);
std::uint16_t back_to_last_clearable_command(toolkit::Frame* frame, toolkit::ClickArea* area);

}  // namespace kestrin::screen
