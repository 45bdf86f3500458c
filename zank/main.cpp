// zank: the climbing card game.  The table screen comes later; for now the
// program answers its command-line modes or opens its screen and waits.
#include <array>
#include <iostream>

#include "platform/display_options.hpp"
#include "toolkit/command_line.hpp"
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
    const platform::ProgramOptions& options = toolkit::read_command_line(kProgram, argc, argv);
    if (options.mode) {
        const int code = zank::run_mode(options.mode->name, options.mode->values, std::cout, std::cerr);
        return toolkit::finish_mode_output(kProgram.name, code);
    }
    toolkit::start_program(options);
    platform::wait_until_closed();
    return 0;
}
