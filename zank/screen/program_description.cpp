#include "zank/screen/program_description.hpp"

#include <array>

#include "platform/version.hpp"
#include "zank/command_line.hpp"
#include "zank/screen/document_printing.hpp"
#include "zank/screen/pace.hpp"
#include "zank/screen/title_window.hpp"

namespace zank {
namespace {

constexpr std::array<toolkit::ProgramSwitch, 5> kSwitches = {{
    {kPrintDealMode, 1, "a game number", true},
    {kPlayMode, 1, "a game number", true},
    {kStatsMode, 0, "", true},
    {kPrinterSwitch, 1, "a file name", false, false, true},
    {kPaceSwitch, 1, "fast or normal", false, false, false, kPaceWords},
}};

}  // namespace

const toolkit::ProgramDescription& program_description() {
    static const toolkit::ProgramDescription program{"zank", platform::kVersion, kSwitches, kCommandLineHelp,
                                                     "Triplex font error", kSmallestArenaBytes};
    return program;
}

}  // namespace zank
