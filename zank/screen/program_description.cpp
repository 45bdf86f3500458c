#include "zank/screen/program_description.hpp"

#include <array>

#include "zank/command_line.hpp"
#include "zank/screen/document_printing.hpp"
#include "zank/screen/title_window.hpp"

namespace zank {
namespace {

constexpr std::array<toolkit::ProgramSwitch, 3> kSwitches = {{
    {kPrintDealMode, 1, "a game number", true},
    {kPlayMode, 1, "a game number", true},
    {kPrinterSwitch, 1, "a file name", false},
}};

}  // namespace

const toolkit::ProgramDescription& program_description() {
    static const toolkit::ProgramDescription program{"zank", kVersion, kSwitches, kCommandLineHelp,
                                                     "Triplex font error", kSmallestArenaBytes};
    return program;
}

}  // namespace zank
