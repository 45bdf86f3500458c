// kestrin: the tile solitaire.  The main screen comes later; for now the
// program only answers its command line.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::puts("usage: kestrin [--help] [--version]");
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
