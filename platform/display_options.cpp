/*
 * Keeps the display options in a file-local value and runs startup in this order: options and
 * look, host adapters, title, back end, stop signals, the virtual clock start, and then the input
 * script.
 */
#include "platform/display_options.hpp"

#include <cstdio>
#include <cstdlib>

#include "platform/clock.hpp"
#include "platform/host.hpp"
#include "platform/program_options.hpp"
#include "platform/stop_signals.hpp"

namespace platform {
namespace {
DisplayOptions g_options;
}  // namespace

const DisplayOptions& display_options() { return g_options; }
void set_display_options(const DisplayOptions& options) {
    g_options = options;
    display_set_mono_look(options.mono);
}

void start_display(const ProgramOptions& options) {
    set_display_options(options.display);
    if (options.adapters) {
        set_host_adapters(*options.adapters);
    }
    display_set_title(options.program);
    std::string error;
    // A back end that cannot be chosen or started prints its error and ends the program with code
    // 2.
    if (!set_backend(options.display.headless ? Backend::Headless : window_backend(), &error) || !host().start(error)) {
        std::fprintf(stderr, "%s: %s\n", options.program.c_str(), error.c_str());
        std::exit(2);
    }
    catch_stop_signals();
    // Without a --clock-start value, the virtual clock starts at noon.
    set_virtual_clock_start(options.display.clock_start.value_or(kDefaultClockStart));
    queue_script(options.script_events);
}

void wait_until_closed() {
    while (!quit_requested() && !host().input_exhausted()) {
        // Waits in 55 ms slices, rechecking the quit and input state after each one.
        wait_host_events(55000);
    }
}

}  // namespace platform
