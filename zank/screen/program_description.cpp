/*
 * Describes the game's command line to the toolkit and runs its command-line modes. kSwitches
 * lists each mode and switch with the count and kind of value it takes. program_description wraps
 * that list, the help text and the smallest arena into one record built on first use.
 * run_command_line_mode handles the stats mode itself and passes any other mode to run_mode,
 * together with the first value of each switch given.
 */
#include "zank/screen/program_description.hpp"

#include <array>
#include <filesystem>
#include <vector>

#include "platform/program_options.hpp"
#include "platform/thread_time.hpp"
#include "platform/user_folder.hpp"
#include "platform/version.hpp"
#include "zank/command_line.hpp"
#include "zank/player_stats.hpp"
#include "zank/screen/document_printing.hpp"
#include "zank/screen/pace.hpp"
#include "zank/screen/title_window.hpp"

namespace zank {
namespace {

// Each entry gives a name, how many values follow it and a description of the value for the help
// text; only the pace entry carries a list of allowed words.
constexpr std::array<toolkit::ProgramSwitch, 11> kSwitches = {{
    {kPrintDealMode, 1, "a game number", true},
    {kPlayMode, 1, "a game number", true},
    {kStatsMode, 0, "", true},
    {kDuelMode, 0, "", true},
    {kDealsSwitch, 1, "a number of deals", false, true},
    {kFromSwitch, 1, "a game number", false, true},
    {kSeatsSwitch, 1, "a list of four kinds", false, true},
    {kJobsSwitch, 1, "a number of threads", false, true},
    {kSamplesSwitch, 1, "a number of sampled deals", false, true},
    {kPrinterSwitch, 1, "a file name", false, false, true},
    {kPaceSwitch, 1, "fast or normal", false, false, false, kPaceWords},
}};

}  // namespace

// The duel's decisions are timed on the deciding thread's processor time.
// The modes run where they were started; --stats reads the file of the
// folder the table keeps its files in (the data folder, or with --here the
// current one).
int run_command_line_mode(std::string_view mode, std::span<const std::string> values, std::ostream& out,
                          std::ostream& err) {
    if (mode == kStatsMode) {
        // With --here the folder is an empty path, so the stats file name stays relative to the
        // current folder.
        const std::filesystem::path folder = platform::program_options().here
                                                 ? std::filesystem::path()
                                                 : std::filesystem::path(platform::user_data_folder());
        return print_stats((folder / kStatsFile).string(), out, err);
    }
    std::vector<ModeSwitch> switches;
    for (const platform::ProgramSwitchValues& s : platform::program_options().switches) {
        // Only the first value of each switch is passed on; a switch given with no value passes an
        // empty view.
        switches.push_back({s.name, s.values.empty() ? std::string_view{} : std::string_view{s.values.front()}});
    }
    return run_mode(mode, values, out, err, switches, &platform::thread_processor_time);
}

const toolkit::ProgramDescription& program_description() {
    // Built once, on the first call, and the same object is returned by reference after that.
    static const toolkit::ProgramDescription program{"zank", platform::kVersion, kSwitches, kCommandLineHelp,
                                                     "Triplex font error", kSmallestArenaBytes};
    return program;
}

}  // namespace zank
