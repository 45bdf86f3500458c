// The mouse sensitivity window: a small modal frame in which the user sets
// the mouse driver's horizontal and vertical sensitivity and its
// double-speed threshold (each 0..100) with arrow buttons, then keeps them
// with OK or drops them with CANCEL.  The window stores nothing: it reads
// the driver's values and writes them back on OK.
#pragma once

#include <cstdint>

namespace toolkit {

// Size of the window: its frame is (x, y)-(x + 150, y + 126).
inline constexpr std::int16_t kMouseWindowWidth = 150, kMouseWindowHeight = 126;

// Opens the window with its top-left corner at (x, y), runs its own click
// loop and returns once OK or CANCEL is clicked.
void mouse_sensitivity_window(std::int16_t x, std::int16_t y);

}  // namespace toolkit
