// The game number prompt, opened by a click on the game number box: eleven
// cells that take digits and "-", Backspace, and OK.
#pragma once

#include <cstdint>

#include "toolkit/click_areas.hpp"
#include "toolkit/frames.hpp"

namespace kestrin::screen {

// The game number box's procedure.  Deals the number typed when it differs
// from the generator state.
std::uint16_t ask_game_number(toolkit::Frame* frame, toolkit::ClickArea* area);

}  // namespace kestrin::screen
