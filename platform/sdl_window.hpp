// The SDL window behind the display (used by display.cpp only).
#pragma once

#include <cstdint>
#include <span>

namespace platform {

// Opens (or resizes) the window for a screen of width x height pixels.
bool sdl_open_window(int width, int height);
void sdl_close_window();
bool sdl_window_open();
// Shows a frame of 0xAARRGGBB pixels of the current screen size.
void sdl_show_frame(std::span<const std::uint32_t> argb);

}  // namespace platform
