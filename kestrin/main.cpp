// kestrin: the tile solitaire.  Answers its command-line modes, or opens
// its screen and plays.
#include <cstdio>
#include <cstring>
#include <string>

#include "graphics/modes.hpp"
#include "kestrin/command_line.hpp"
#include "kestrin/screen/main_screen.hpp"
#include "platform/command_line.hpp"
#include "platform/display_options.hpp"
#include "platform/input_script.hpp"
#include "toolkit/start.hpp"
#include "vmem/memory_options.hpp"
#include "vmem/virtual_memory.hpp"

int main(int argc, char** argv) {
    if (const auto code = kestrin::run_command_line(argc, argv)) return *code;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::printf("usage: kestrin [--help] [--version] [--print-deal N] [--solve N] [display switches] [memory switches] [/EGA | /HGC]\n"
                        "  --print-deal N  print the kinds dealt from game number N and the next game number\n"
                        "  --solve N       deal game N and run the completion search on it\n%s%s",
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
    platform::start_display("kestrin", argc, argv);
    std::string script;
    int out = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--script") == 0 && i + 1 < argc) {
            script = argv[++i];
        } else {
            argv[out++] = argv[i];
        }
    }
    argc = out;
    if (!script.empty()) {
        std::string error;
        if (!platform::load_input_script(script, error)) {
            std::fprintf(stderr, "kestrin: %s\n", error.c_str());
            return 2;
        }
    }
    platform::set_command_line(argc, argv);
    graphics::install_exit_hook();
    toolkit::toolkit_start(&kestrin::screen::set_up_graphics, 20480);
    kestrin::screen::run_main_screen();
}
