// The dialog panel of the tile solitaire: a white panel on a grid of light
// grey squares with an inner panel for the text, and its OK and CANCEL
// buttons.  Run Tile Completion asks with it; the saved-game boxes use it
// too.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "toolkit/click_areas.hpp"
#include "toolkit/frames.hpp"

namespace kestrin::screen {

inline constexpr std::uint16_t kDialogX1 = 90, kDialogY1 = 80, kDialogX2 = 400, kDialogY2 = 240;
inline constexpr int kDialogTextX = 240;
inline constexpr std::uint16_t kRed = 4;

// Opens the panel (90, 80)-(400, 240) with its grid and inner panel.
toolkit::Frame* open_dialog_panel();

struct DialogLine {
    int y;
    std::string_view text;
};
// Lines centred at x = 240, hanging from their y, in StandardFont.
void write_dialog_lines(std::initializer_list<DialogLine> lines, std::uint16_t colour);

// The OK button at (342, 195) and the CANCEL button at (292, 195), polled
// (no procedure of their own).
toolkit::ClickArea* add_dialog_ok(toolkit::Frame* panel);
toolkit::ClickArea* add_dialog_cancel(toolkit::Frame* panel);

// Moves the pointer onto OK, shows it and waits (polling with poll_click,
// so the clock and Ctrl-Break are served) for a click on one of the
// panel's buttons; returns that button's area.
toolkit::ClickArea* wait_for_dialog_button(toolkit::Frame* panel);

// A box of lines on the panel, until its OK is clicked.
void show_dialog_box(std::initializer_list<DialogLine> lines, std::uint16_t colour);

// A file the player relies on could not be written: what was lost (such as
// "THE PLAYER NAME WAS NOT SAVED"), the file's name and why (a result code
// of platform/io_codes.hpp), in red.
void show_write_failure_box(std::string_view what, std::string_view file, std::int16_t code);

}  // namespace kestrin::screen
