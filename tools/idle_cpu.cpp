// A program sitting in the event loop under SDL with one frame, a hover area
// and a once-a-second task, for measuring idle CPU use (tools/idle_cpu.sh).
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include "graphics/modes.hpp"
#include "graphics/graph.hpp"
#include "platform/clock.hpp"
#include "toolkit/dispatch.hpp"
#include "toolkit/start.hpp"
#include "toolkit/tasks.hpp"
static int n = 0;
std::uint16_t tick_task(std::uint32_t, std::uint32_t) { ++n; return 0; }
int main() {
    // Started in the background by a script, the program finds SIGINT
    // ignored, and SDL then leaves it so; the script ends it with SIGINT.
    std::signal(SIGINT, SIG_DFL);
    platform::set_backend(platform::Backend::Sdl);
    toolkit::toolkit_start([] { graphics::SelectEgaMode(); }, 20480);
    auto* f = toolkit::frame_open(100, 100, 300, 200);
    graphics::SetFillStyle(1, 3);
    graphics::FillBar(100, 100, 300, 200);
    toolkit::define_click_area(f, 10, 10, 50, 30, true, &toolkit::none_procedure, true);
    toolkit::add_task(18, &tick_task, 0, 0);
    std::atexit([] { std::fprintf(stderr, "task ran %d times\n", n); });
    toolkit::run_event_loop();
}
