// "How to Play Kestrin": the five help pages in the help window.
#pragma once

#include <cstdint>

#include "toolkit/click_areas.hpp"
#include "toolkit/frames.hpp"

namespace kestrin::screen {

// The menu entry's procedure (the menu frame and the entry's area).
std::uint16_t open_help(toolkit::Frame* frame, toolkit::ClickArea* area);

}  // namespace kestrin::screen
