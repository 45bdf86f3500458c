// zank: the climbing card game.  The table screen comes later; for now the
// program only answers its command line.
#include <cstdio>
#include <cstring>
#include <string>

#include "zank/command_line.hpp"

int main(int argc, char** argv) {
    if (const auto code = zank::run_command_line(argc, argv)) return *code;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(("usage: zank [--help] [--version] [--print-deal N] [--play N]\n" +
                        std::string(zank::kCommandLineHelp)).c_str(), stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::puts("zank 0.1.0");
            return 0;
        }
    }
    std::fputs("zank: the table screen is not built yet; see --help\n", stderr);
    return 0;
}
