// kestrin: the tile solitaire.  The main screen comes later; for now the
// program answers its command-line modes or opens its screen and waits.
#include <array>
#include <iostream>

#include "kestrin/command_line.hpp"
#include "platform/display_options.hpp"
#include "toolkit/command_line.hpp"
#include "toolkit/start.hpp"

namespace {

constexpr std::array<toolkit::ProgramSwitch, 2> kSwitches = {{
    {kestrin::kPrintDealMode, 1, "a game number", true},
    {kestrin::kSolveMode, 1, "a game number", true},
}};
constexpr toolkit::ProgramDescription kProgram{"kestrin", "0.1.0", kSwitches, kestrin::kCommandLineHelp};

}  // namespace

int main(int argc, char** argv) {
    const platform::ProgramOptions& options = toolkit::read_command_line(kProgram, argc, argv);
    if (options.mode) {
        const int code = kestrin::run_mode(options.mode->name, options.mode->values, std::cout, std::cerr);
        return toolkit::finish_mode_output(kProgram.name, code);
    }
    toolkit::start_program(options);
    platform::wait_until_closed();
    return 0;
}
