// kestrin: the tile solitaire.  The main screen comes later; for now the
// program answers its command-line modes or opens its screen.
#include <cstdio>
#include <cstring>
#include <string>

#include "graphics/modes.hpp"
#include "graphics/stroked_font.hpp"
#include "graphics/trip_font.hpp"
#include "kestrin/command_line.hpp"
#include "kestrin/solver_modes.hpp"
#include "platform/display_options.hpp"
#include "vmem/memory_options.hpp"
#include "vmem/virtual_memory.hpp"

int main(int argc, char** argv) {
    if (const auto code = kestrin::run_command_line(argc, argv)) return *code;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::printf("usage: kestrin [--help] [--version] [--print-deal N] %s [display switches] [memory switches] [/EGA | /HGC]\n"
                        "  --print-deal N  print the kinds dealt from game number N and the next game number\n%s%s%s",
                        std::string(kestrin::kSolverModesUsage).c_str(), std::string(kestrin::kSolverModesHelp).c_str(),
                        platform::display_usage(), std::string(vmem::kMemoryUsage).c_str());
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::puts("kestrin 0.1.0");
            return 0;
        }
    }
    if (!vmem::apply_memory_options(argc, argv, "kestrin")) {
        return 2;
    }
    vmem::virtual_memory_start();
    // The screen: window or headless, then the graphics mode.
    platform::start_display("kestrin", argc, argv);
    graphics::install_exit_hook();
    // The program's graphics set-up: the built-in triplex font first, then
    // the mode from the switches or the adapter.
    graphics::RegisterStrokedFont(graphics::trip_font_image());
    graphics::select_mode_from_command_line(argc, argv);
    platform::wait_until_closed();
    return 0;
}
