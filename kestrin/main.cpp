// kestrin: the tile solitaire.  Answers its command-line modes, or opens
// its screen and plays.
#include <array>
#include <vector>

#include "kestrin/command_line.hpp"
#include "kestrin/screen/main_screen.hpp"
#include "platform/program_options.hpp"
#include "platform/terminal.hpp"
#include "platform/version.hpp"
#include "toolkit/start.hpp"

namespace {

constexpr std::array<toolkit::ProgramSwitch, 6> kSwitches = {{
    {kestrin::kPrintDealMode, 1, "a game number", true},
    {kestrin::kSolveMode, 1, "a game number", true},
    {kestrin::kAnalyseMode, 1, "a game number", true},
    {kestrin::kSurveyMode, 2, "two game numbers", true},
    {kestrin::kLimitSwitch, 1, "a number of seconds", false, true},
    {kestrin::kJobsSwitch, 1, "a number of threads", false, true},
}};

constexpr std::string_view kHelp =
    "Command-line modes (no window; the output goes to standard output):\n"
    "  --print-deal N        print the kinds dealt from game number N and the next\n"
    "                        game number\n";

// The help of the program's own switches, in one piece.
const std::string& switches_help() {
    static const std::string text = std::string(kHelp) + std::string(kestrin::kSolverModesHelp);
    return text;
}

// The modes with the switches given beside them (--limit, --jobs).
int run_mode(std::string_view mode, std::span<const std::string> values, std::ostream& out, std::ostream& err) {
    std::vector<kestrin::ModeSwitch> switches;
    for (const platform::ProgramSwitchValues& s : platform::program_options().switches) {
        switches.push_back({s.name, s.values.empty() ? std::string_view{} : std::string_view{s.values.front()}});
    }
    return kestrin::run_mode(mode, values, switches, out, err, platform::standard_error_is_terminal());
}

}  // namespace

int main(int argc, char** argv) {
    const toolkit::ProgramDescription program{"kestrin", platform::kVersion, kSwitches, switches_help(), "STROKED FONT ERROR"};
    return toolkit::program_main(program, argc, argv, &run_mode, &kestrin::screen::run_main_screen);
}
