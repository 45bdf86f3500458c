// kestrin: the tile solitaire.  The main screen comes later; for now the
// program only answers its command line.
#include <cstdio>
#include <cstring>

#include "graphics/modes.hpp"
#include "platform/display_options.hpp"

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::printf("usage: kestrin [--help] [--version] [display switches] [/EGA | /HGC]\n%s", platform::display_usage());
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::puts("kestrin 0.1.0");
            return 0;
        }
    }
    // The screen: window or headless, then the graphics mode.
    platform::start_display("kestrin", argc, argv);
    graphics::install_exit_hook();
    graphics::select_mode_from_command_line(argc, argv);
    platform::wait_until_closed();
    return 0;
}
