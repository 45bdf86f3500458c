// zank: the climbing card game.  The table screen comes later; for now the
// program answers its command-line modes or opens its screen and waits.
#include <array>

#include "platform/display_options.hpp"
#include "toolkit/start.hpp"
#include "zank/command_line.hpp"

namespace {

constexpr std::array<toolkit::ProgramSwitch, 2> kSwitches = {{
    {zank::kPrintDealMode, 1, "a game number", true},
    {zank::kPlayMode, 1, "a game number", true},
}};
constexpr toolkit::ProgramDescription kProgram{"zank", "0.1.0", kSwitches, zank::kCommandLineHelp};

}  // namespace

int main(int argc, char** argv) {
    return toolkit::program_main(kProgram, argc, argv, &zank::run_mode, &platform::wait_until_closed);
}
