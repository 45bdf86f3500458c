// The look and the modal handling of the table's windows: panels (a white
// box with a patterned light grey area inside), windows that wait for their
// OK button while the table below takes no clicks, and Enter as that click.
#pragma once

#include <cstdint>

#include "toolkit/click_areas.hpp"
#include "toolkit/frames.hpp"

namespace zank {

// The patterned light grey area framed by a light grey rectangle.
void draw_pattern_area(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);
// The panel's fill pattern alone, over a part of a pattern area (the
// pattern lines up with the screen, so the part matches the rest).
void fill_panel_pattern(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);
// A panel: the toolkit box, and the pattern area inset 5 pixels left, 4 at
// the top, 8 right and 4 at the bottom.
void draw_panel(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);
// A white box framed in light grey (the text field of the message windows).
void draw_white_box(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);

// Opens a window over everything; the frames below take no clicks and no
// hot keys until it closes, and Enter clicks its newest button.
toolkit::Frame* open_modal_window(std::uint16_t x1, std::uint16_t y1, std::uint16_t x2, std::uint16_t y2);
void close_modal_window(toolkit::Frame* f);

// Frames opened above the modal windows while they wait (a hand laid out
// again from the options window) go below the oldest of them, in their
// order, and take no clicks until the windows close.
void tuck_below_windows();

// The standard OK button (no procedure: the window's loop waits for it).
toolkit::ClickArea* add_ok_button(toolkit::Frame* f, std::int16_t x, std::int16_t y);
// The pointer moves onto the middle of the area.
void point_at(const toolkit::Frame* f, const toolkit::ClickArea* a);

// Waits for a completed click on one of the frame's areas; the timer tasks
// keep running.  With on_escape given, Escape answers it as if it had been
// clicked (the window's OK, EXIT or CANCEL), and the other keys typed
// meanwhile are dropped.  The program ends here when the window is closed or
// a headless script has run out.
toolkit::ClickArea* wait_for_click(toolkit::Frame* f, toolkit::ClickArea* on_escape = nullptr);
// Waits for that one area, or Escape.
void wait_for_area(toolkit::Frame* f, toolkit::ClickArea* a);

}  // namespace zank
