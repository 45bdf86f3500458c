// The display switches both programs accept, and the start of the display.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/display.hpp"
#include "platform/host_events.hpp"

namespace platform {

struct DisplayOptions {
    bool headless = false;   // --headless: no window
    int scale = 0;           // --scale N: window size factor; 0 = fit the desktop
    bool aspect = true;      // --no-aspect: square pixels instead of the 4:3 picture
    MonoLook mono = MonoLook::White;  // --mono white|green|amber
    std::string snapshot;    // --snapshot FILE: the shown page as PNG when the screen closes
    // --clock-start TIME: the time of day at which a headless run's virtual
    // clock starts, in hundredths of a second after midnight (clock.hpp)
    std::optional<std::uint32_t> clock_start;
};

const DisplayOptions& display_options();
void set_display_options(const DisplayOptions& options);

struct ProgramOptions;

// Takes the display part of the program's options (program_options.hpp):
// picks the back end, checks that it can serve (a window needs a display),
// and queues the input script.  Without a display the program ends with a
// one-line message and exit code 2.
void start_display(const ProgramOptions& options);

// Waits until the window is closed or the input script quits; returns at
// once when no more input can come (headless, the script at its end).
void wait_until_closed();

}  // namespace platform
