// zank: the climbing card game.  The program answers its command-line modes
// or starts its table screen.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "graphics/modes.hpp"
#include "graphics/stroked_font.hpp"
#include "graphics/trip_font.hpp"
#include "platform/display_options.hpp"
#include "toolkit/start.hpp"
#include "vmem/memory_options.hpp"
#include "vmem/virtual_memory.hpp"
#include "zank/command_line.hpp"
#include "zank/screen/table_start.hpp"
#include "zank/screen/title_window.hpp"

namespace {

int g_argc = 0;
char** g_argv = nullptr;

// The program's graphics set-up: the built-in triplex font first, then the
// mode from the switches or the adapter.
void set_up_graphics() {
    if (graphics::RegisterStrokedFont(graphics::trip_font_image()) < 0) graphics::FatalGraphicsError("Triplex font error");
    graphics::select_mode_from_command_line(g_argc, g_argv);
}

}  // namespace

int main(int argc, char** argv) {
    if (const auto code = zank::run_command_line(argc, argv)) return *code;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::printf("usage: zank [--help] [--version] [--print-deal N] [--play N] [display switches] [memory switches] [/EGA | /HGC] [/NOMUSIC]\n%s%s%s",
                        std::string(zank::kCommandLineHelp).c_str(), platform::display_usage(), std::string(vmem::kMemoryUsage).c_str());
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("zank %s\n", std::string(zank::kVersion).c_str());
            return 0;
        }
    }
    if (!vmem::apply_memory_options(argc, argv, "zank")) {
        return 2;
    }
    vmem::virtual_memory_start();
    platform::start_display("zank", argc, argv);
    graphics::install_exit_hook();
    g_argc = argc;
    g_argv = argv;
    toolkit::toolkit_start(&set_up_graphics, 20480);
    zank::run_table(std::vector<std::string>(argv + 1, argv + argc));
}
