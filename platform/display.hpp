// The display: two pages of pixels in the layout of the PC's display memory
// (rows of bytes, bit 7 = leftmost pixel; four bit planes for the 16-colour
// modes, one for the monochrome ones), a choice of the shown page, and the
// presentation of the shown page in a window (SDL back end) or as PNG files
// (headless back end).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct DisplayGeometry {
    int width = 0;
    int height = 0;
    int planes = 0;          // 4: colour numbers 0..15; 1: monochrome
    int bytes_per_row = 0;   // width / 8
};

enum class MonoLook : std::uint8_t { White, Green, Amber };

// Switches to a graphics screen: two zeroed pages of the geometry; under SDL
// the window is opened (or resized) for it.  False when no screen can be
// provided.
bool display_set_mode(int width, int height, int planes);
// Back to text mode: the window closes, the pages are released.
void display_restore_text();
bool display_in_graphics();
const DisplayGeometry& display_geometry();

// Plane p of page n: bytes_per_row x height bytes.  Null when no graphics
// mode is set or the page or plane does not exist.
std::uint8_t* display_plane(int page, int plane);
std::size_t display_plane_bytes();

void display_show_page(int page);
int display_shown_page();

// Colour number (or 0/1 for monochrome) of a pixel of a page, 0 outside.
int display_pixel(int page, int x, int y);

// Monochrome screens are white, green or amber on black.
void display_set_mono_look(MonoLook look);
MonoLook display_mono_look();
// RGB of a pixel value under the current mode (0xRRGGBB).
std::uint32_t display_rgb(int value);
// The standard 16-colour palette.
std::uint32_t standard_palette(int colour);

// Writes the shown page as a PNG of its exact pixels.  False on failure.
bool display_write_png(const std::string& path);
// A new file name "<prefix>-YYYYMMDD-HHMMSS.png" (with "-2", "-3", ... when
// taken) in the current directory, created empty so that it is reserved.
std::string reserve_screenshot_name(const std::string& prefix);

// Program name used as the window title and the screenshot prefix.
void display_set_title(const std::string& title);
const std::string& display_title();

// The shown page as 0xAARRGGBB pixels, as the window gets it.
void display_frame_argb(std::vector<std::uint32_t>& out);

// Presents the shown page if it changed since the last presentation (SDL:
// at most about 60 times a second unless forced; headless: nothing).
void display_present(bool force = false);
// True when the window shows something else than the shown page.
bool display_presentation_due();
// How long a window back end may sleep waiting for its own events, in whole
// milliseconds (rounded up, at most a second): max_us, cut short by a change
// waiting for its frame slot and by the next scripted event.
int window_wait_ms(std::uint64_t max_us, std::uint64_t now_us);

}  // namespace platform
