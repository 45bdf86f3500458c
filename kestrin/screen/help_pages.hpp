// "How to Play Kestrin": the five help pages in the help window.  While the
// window is open the clock stands still and nothing else on the screen
// reacts; its buttons turn the pages (LAST, NEXT) and close it (CANCEL).
#pragma once

#include <cstdint>

#include "toolkit/click_areas.hpp"
#include "toolkit/frames.hpp"

namespace kestrin::screen {

inline constexpr int kHelpPageCount = 5;

// The menu entry's procedure (the menu frame and the entry's area): the
// window zooms out of the entry and shows page 1.
std::uint16_t open_help(toolkit::Frame* frame, toolkit::ClickArea* area);
// Draws page n (1..5) into the open help window with its buttons.
void show_help_page(int n);
// The page shown, 0 while the window is closed.
int help_page_shown();

}  // namespace kestrin::screen
