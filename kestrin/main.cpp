// kestrin: the tile solitaire.  Answers its command-line modes, or opens
// its screen and plays.
#include "kestrin/screen/main_screen.hpp"
#include "kestrin/screen/program_description.hpp"
#include "toolkit/start.hpp"

int main(int argc, char** argv) {
    return toolkit::program_main(kestrin::screen::program_description(), argc, argv, &kestrin::screen::run_mode,
                                 &kestrin::screen::run_main_screen);
}
