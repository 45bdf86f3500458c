// kestrin: the tile solitaire.  The main screen comes later; for now the
// program answers its command-line modes or opens its screen and waits.
#include <array>

#include "kestrin/command_line.hpp"
#include "platform/display_options.hpp"
#include "toolkit/start.hpp"

namespace {

constexpr std::array<toolkit::ProgramSwitch, 2> kSwitches = {{
    {kestrin::kPrintDealMode, 1, "a game number", true},
    {kestrin::kSolveMode, 1, "a game number", true},
}};
constexpr toolkit::ProgramDescription kProgram{"kestrin", "0.1.0", kSwitches, kestrin::kCommandLineHelp};

}  // namespace

int main(int argc, char** argv) {
    return toolkit::program_main(kProgram, argc, argv, &kestrin::run_mode, &platform::wait_until_closed);
}
