// The display switches both programs accept, and the start of the display.
#pragma once

#include <string>

#include "platform/display.hpp"

namespace platform {

struct DisplayOptions {
    bool headless = false;   // --headless: no window
    int scale = 0;           // --scale N: window size factor; 0 = fit the desktop
    bool aspect = true;      // --no-aspect: square pixels instead of the 4:3 picture
    MonoLook mono = MonoLook::White;  // --mono white|green|amber
};

const DisplayOptions& display_options();
void set_display_options(const DisplayOptions& options);

// Usage text of the display switches (one line per switch).
const char* display_usage();

// Takes the display switches out of argv (the program sees the rest), picks
// the back end and, for a window, checks that a display is there.  Bad
// switch values and a missing display end the program with a one-line
// message and exit code 2.
void start_display(const std::string& program, int& argc, char** argv);

// With a window: presents and waits until the user closes it (or a Quit
// event arrives).  Headless: returns at once.
void wait_until_closed();

// Set when the host asked the program to end (window closed).
bool quit_requested();
void set_quit_requested(bool requested);

}  // namespace platform
