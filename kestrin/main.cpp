// kestrin: the tile solitaire.  Answers its command-line modes, or opens
// its screen and plays.
#include <array>

#include "kestrin/command_line.hpp"
#include "kestrin/screen/main_screen.hpp"
#include "toolkit/start.hpp"

namespace {

constexpr std::array<toolkit::ProgramSwitch, 2> kSwitches = {{
    {kestrin::kPrintDealMode, 1, "a game number", true},
    {kestrin::kSolveMode, 1, "a game number", true},
}};
constexpr toolkit::ProgramDescription kProgram{"kestrin", "0.1.0", kSwitches, kestrin::kCommandLineHelp,
                                               "STROKED FONT ERROR"};

}  // namespace

int main(int argc, char** argv) {
    return toolkit::program_main(kProgram, argc, argv, &kestrin::run_mode, &kestrin::screen::run_main_screen);
}
