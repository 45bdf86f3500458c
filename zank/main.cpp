// zank: the climbing card game.  The program answers its command-line modes
// or starts its table screen.
#include <array>

#include "platform/display_options.hpp"
#include "platform/program_options.hpp"
#include "platform/version.hpp"
#include "toolkit/start.hpp"
#include "zank/command_line.hpp"
#include "zank/screen/document_printing.hpp"
#include "zank/screen/table_start.hpp"
#include "zank/screen/title_window.hpp"

namespace {

constexpr std::array<toolkit::ProgramSwitch, 3> kSwitches = {{
    {zank::kPrintDealMode, 1, "a game number", true},
    {zank::kPlayMode, 1, "a game number", true},
    {zank::kPrinterSwitch, 1, "a file name", false, false, true},
}};
constexpr toolkit::ProgramDescription kProgram{"zank", platform::kVersion, kSwitches, zank::kCommandLineHelp,
                                               "Triplex font error"};

void run_screen() { zank::run_table(platform::program_options().parameters); }

}  // namespace

int main(int argc, char** argv) {
    return toolkit::program_main(kProgram, argc, argv, &zank::run_mode, &run_screen);
}
