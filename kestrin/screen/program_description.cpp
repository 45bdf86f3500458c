/*
 * Describes the tile game's command line to the toolkit and hands a chosen mode on to the game's
 * mode runner. program_description builds its record once, in static storage, so the reference it
 * returns stays valid for the rest of the run. run_mode turns the parsed switches and the folder
 * choice into arguments for kestrin::run_mode.
 */
#include "kestrin/screen/program_description.hpp"

#include <array>
#include <vector>

#include "kestrin/command_line.hpp"
#include "kestrin/statistics.hpp"
#include "platform/program_options.hpp"
#include "platform/terminal.hpp"
#include "platform/thread_time.hpp"
#include "platform/user_folder.hpp"
#include "platform/version.hpp"

namespace kestrin::screen {
namespace {

// Five modes taking 0, 1 or 2 values, then four one-value switches that go with a mode, which
// carry a different set of flags.
constexpr std::array<toolkit::ProgramSwitch, 9> kSwitches = {{
    {kPrintDealMode, 1, "a game number", true},
    {kStatsMode, 0, "", true},
    {kSolveMode, 1, "a game number", true},
    {kAnalyseMode, 1, "a game number", true},
    {kSurveyMode, 2, "two game numbers", true},
    {kLimitSwitch, 1, "a number of seconds", false, true},
    {kNodesSwitch, 1, "a number of nodes", false, true},
    {kJobsSwitch, 1, "a number of threads", false, true},
    {kMovesSwitch, 1, "pairs of places", false, true},
}};

}  // namespace

const toolkit::ProgramDescription& program_description() {
    static const std::string help =
        std::string(kPrintDealHelp) + std::string(kStatsHelp) + std::string(kSolverModesHelp);
    static const toolkit::ProgramDescription program{"kestrin", platform::kVersion, kSwitches, help, "STROKED FONT ERROR",
                                                     kSmallestArenaBytes};
    return program;
}

// The time limits are the solving thread's processor time.  The player's
// files are where the game keeps them: the per-user data folder, or with
// --here the current folder (the mode reads; it makes no folder).
int run_mode(std::string_view mode, std::span<const std::string> values, std::ostream& out, std::ostream& err) {
    std::vector<ModeSwitch> switches;
    for (const platform::ProgramSwitchValues& s : platform::program_options().switches) {
        // Only the first value of each switch is passed on, or an empty view when it has none; the
        // views point into the options record, which must outlive the call.
        switches.push_back({s.name, s.values.empty() ? std::string_view{} : std::string_view{s.values.front()}});
    }
    const platform::ProgramOptions& options = platform::program_options();
    const std::filesystem::path files = options.here ? "." : platform::user_data_folder();
    return kestrin::run_mode(mode, values, switches, out, err, platform::standard_error_is_terminal(),
                             &platform::thread_processor_time, files);
}

}  // namespace kestrin::screen
