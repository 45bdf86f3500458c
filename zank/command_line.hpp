// Command-line modes for studying deals without the table screen.
#pragma once

#include <chrono>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace zank {

inline constexpr std::string_view kPrintDealMode = "--print-deal";
inline constexpr std::string_view kPlayMode = "--play";
inline constexpr std::string_view kStatsMode = "--stats";
inline constexpr std::string_view kDuelMode = "--duel";
// The switches of --duel.
inline constexpr std::string_view kDealsSwitch = "--deals";
inline constexpr std::string_view kFromSwitch = "--from";
inline constexpr std::string_view kSeatsSwitch = "--seats";
inline constexpr std::string_view kJobsSwitch = "--jobs";
inline constexpr std::string_view kSamplesSwitch = "--samples";

// A switch given with a mode, and its value.
struct ModeSwitch {
    std::string_view name;
    std::string_view value;
};

// The clock a duel's decisions are timed on (null: the steady clock).
using ModeClock = std::chrono::nanoseconds (*)();

// Runs --print-deal N or --play N with its one value (the program's command
// line has checked that the value is there), or --duel with its switches.
// The exit code: 0 success, 1 planner fault, 2 bad argument (one line on
// `err`).
int run_mode(std::string_view mode, std::span<const std::string> values, std::ostream& out, std::ostream& err,
             std::span<const ModeSwitch> switches = {}, ModeClock clock = nullptr);

// --stats: the statistics file's records, one line per name (nothing when
// there is no file yet, said on `err`).  The exit code: 0, or 1 for a
// damaged file (one line on `err`; the table keeps it aside at its next
// start).
int print_stats(const std::string& file, std::ostream& out, std::ostream& err);

// The --help lines of the program's own switches.
inline constexpr std::string_view kCommandLineHelp =
    "Command-line modes (no window; the output goes to standard output):\n"
    "  --print-deal N        deal game N (a signed 32-bit number, not 0; a last digit\n"
    "                        other than 1-4 becomes 1) and print each seat's 13 cards\n"
    "                        in the order dealt, the cut card and the seat that leads\n"
    "  --play N              deal game N and let the computer play every seat to the\n"
    "                        end; print the game log entry and each seat's earnings\n"
    "  --stats               print the players' statistics, one line per name:\n"
    "                        NAME deals D won W matches M total T best B (deals\n"
    "                        played and won, matches won, total and best earnings)\n"
    "  --duel                play deals without a screen between kinds of computer\n"
    "                        player and print, per kind, the deals, the mean\n"
    "                        earnings per deal of one player with its 95% interval\n"
    "                        and the share of deals it went out first, then the\n"
    "                        strong player's time per decision (median, 99th\n"
    "                        percentile; its decisions with more than one play)\n"
    "  --deals K             the number of deals of --duel (1 to 1000000)\n"
    "  --from N              the first game number of --duel (default 1); the games\n"
    "                        are the numbers from N on that end in 1 to 4\n"
    "  --seats LIST          the kinds at seats 1 to 4 in the first deal of --duel,\n"
    "                        strong or classic, joined by commas (default\n"
    "                        strong,classic,classic,classic); each deal moves them\n"
    "                        one seat on\n"
    "  --jobs N              the threads of --duel (1 to 64; the same output)\n"
    "  --samples N           the strong player's sampled deals of the unseen cards\n"
    "                        per decision in --duel (1 to 10000, default 400)\n"
    "\nSound:\n"
    "  /NOMUSIC              start with the music off\n"
    "\nPlay:\n"
    "  --pace fast|normal    how the computer seats play: normal pauses a moment\n"
    "                        after each of their plays and passes, fast plays on\n"
    "                        (default: the OPTS PACE choice; normal in a window,\n"
    "                        fast in a headless run)\n"
    "\nPrinting (INFO, PRINT):\n"
    "  --printer FILE        write the printout to FILE instead of the print spooler\n"
    "                        (lp; without it, to ZANK.PRN beside the game log)\n";

}  // namespace zank
