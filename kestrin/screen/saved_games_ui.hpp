// The saved games on the screen: the File menu's "Save current Game" and
// "Load Game".
#pragma once

#include <cstdint>

#include "toolkit/click_areas.hpp"
#include "toolkit/frames.hpp"

namespace kestrin::screen {

// "Save current Game".
std::uint16_t save_game_command(toolkit::Frame* frame, toolkit::ClickArea* area);
// "Load Game".
std::uint16_t load_game_command(toolkit::Frame* frame, toolkit::ClickArea* area);

}  // namespace kestrin::screen
