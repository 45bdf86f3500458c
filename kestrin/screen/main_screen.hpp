// The tile solitaire program once the shared start-up has run (it registers
// the built-in triplex font, or ends the program with "STROKED FONT ERROR",
// and sets the mode): the screen, the clock, the first game's start, the
// options file and Quit.
#pragma once

#include <cstdint>
#include <string_view>

#include "toolkit/click_areas.hpp"
#include "toolkit/frames.hpp"

namespace kestrin::screen {

// The screen up to the title box: the board frame, the menu bar, the
// buttons and boxes and the clock, with the options read.
void open_main_screen();
// open_main_screen, then the title box until its OK is clicked; returns
// when the first game is due: the task that deals it runs from the event
// loop.
void start_main_screen();
// start_main_screen, then the event loop; never returns.
[[noreturn]] void run_main_screen();

// The clock task: one second more in the clock box.
std::uint16_t clock_task(std::uint32_t, std::uint32_t);

// Reads "KESTRIN.USR" and puts its settings in force (the sound settings,
// the mouse driver's sensitivity); false when the defaults stay.
bool read_player_options();
// Writes "KESTRIN.USR" from the settings in force; the result code of
// platform/io_codes.hpp.
std::int16_t write_player_options();
// The same, and a failure told in a box headed `what`.
void write_player_options_or_say_so(std::string_view what);

// File menu "Quit", and the break procedure (Ctrl-Break): the log line
// if it is due, after Ctrl-Break the autosave (and a second Ctrl-Break
// before that ends the program at once with its banner), then the end.
[[noreturn]] void quit();
std::uint16_t quit_command(toolkit::Frame* frame, toolkit::ClickArea* area);

}  // namespace kestrin::screen
