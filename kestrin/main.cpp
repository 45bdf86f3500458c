// kestrin: the tile solitaire.  The main screen comes later; for now the
// program only answers its command line.
#include <cstdio>
#include <cstring>

#include "kestrin/command_line.hpp"

int main(int argc, char** argv) {
    if (const auto code = kestrin::run_command_line(argc, argv)) return *code;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::puts("usage: kestrin [--help] [--version] [--print-deal N] [--solve N]\n"
                      "  --print-deal N  print the kinds dealt from game number N and the next game number\n"
                      "  --solve N       deal game N and run the completion search on it");
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::puts("kestrin 0.1.0");
            return 0;
        }
    }
    std::fputs("kestrin: the main screen is not built yet; see --help\n", stderr);
    return 0;
}
