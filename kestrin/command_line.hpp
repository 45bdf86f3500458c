// The modes of the kestrin program that run without a screen:
//   --print-deal N   the stored kinds of positions 1..144 dealt from
//                    generator state N, then the state after the deal
//   --solve N, --analyse N, --survey A B   the searches (solver_modes.hpp)
//   --stats          the players' statistics (statistics.hpp)
#pragma once

#include <filesystem>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "kestrin/solver_modes.hpp"

namespace kestrin {

inline constexpr std::string_view kPrintDealMode = "--print-deal";
inline constexpr std::string_view kSolveMode = "--solve";
inline constexpr std::string_view kAnalyseMode = "--analyse";
inline constexpr std::string_view kSurveyMode = "--survey";
inline constexpr std::string_view kStatsMode = "--stats";
inline constexpr std::string_view kLimitSwitch = "--limit";
inline constexpr std::string_view kNodesSwitch = "--nodes";
inline constexpr std::string_view kJobsSwitch = "--jobs";
inline constexpr std::string_view kMovesSwitch = "--moves";

// Runs a mode with its values (the program's command line has checked their
// count) and the switches given with it (--limit, --nodes, --jobs, --moves), and
// returns its exit code: 0, or 2 after a one-line message on `err` for a bad
// argument.  progress: the long searches show a progress line on `err`.
// clock: the solving thread's clock the time limits are measured on.
// files: the folder that holds the player's files (--stats reads there).
int run_mode(std::string_view mode, std::span<const std::string> values, std::span<const ModeSwitch> switches,
             std::ostream& out, std::ostream& err, bool progress = false, ModeClock clock = nullptr,
             const std::filesystem::path& files = ".");
// The same without switches.
int run_mode(std::string_view mode, std::span<const std::string> values, std::ostream& out, std::ostream& err);

// The --help lines of the program's own switches.
inline constexpr std::string_view kPrintDealHelp =
    "Command-line modes (no window; the output goes to standard output):\n"
    "  --print-deal N        print the kinds dealt from game number N and the next\n"
    "                        game number\n";

}  // namespace kestrin
