// The saved games on the screen: the File menu's "Save current Game" and
// "Load Game", and the autosave that Quit writes after Ctrl-Break.
#pragma once

#include <cstdint>

#include "toolkit/click_areas.hpp"
#include "toolkit/frames.hpp"

namespace kestrin::screen {

// "Save current Game".
std::uint16_t save_game_command(toolkit::Frame* frame, toolkit::ClickArea* area);
// "Load Game".
std::uint16_t load_game_command(toolkit::Frame* frame, toolkit::ClickArea* area);
// Quit after Ctrl-Break: "KESTRIN.SAV" when the option is on and the game
// on the board was touched.
void autosave_at_break();

}  // namespace kestrin::screen
