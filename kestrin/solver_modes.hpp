// The command-line modes that run the searches on dealt games, without a
// screen:
//   --solve N [--limit SECONDS]    the completion search of the Option menu
//   --analyse N [--limit SECONDS]  whether game N can be cleared, and how
//   --survey A B [--jobs N] [--limit SECONDS]
//                                  how many of the games A..B can be cleared
// Each mode's numbers follow its name; the options may follow in any order.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace kestrin {

struct SolveRun {
    std::int32_t game = 0;
    std::optional<double> limit_seconds;   // none: run to the end
    bool progress = false;                 // progress line on the error stream
};
// Deals the game and runs the completion search: "cleared", "exhausted" or
// (when the limit ran out first) "stopped", then the moves count and the
// move history.
void run_solve(const SolveRun& run, std::ostream& out, std::ostream& err);

struct AnalyseRun {
    std::int32_t game = 0;
    double limit_seconds = 10;
};
// "winnable", "not winnable" or "undecided"; for a winnable game then
// "pairs 72" and the pairs that clear it in play order, one pair a line.
void run_analyse(const AnalyseRun& run, std::ostream& out);

struct SurveyRun {
    std::int32_t first = 0;
    std::int32_t last = 0;
    int jobs = 1;
    double limit_seconds = 1;
    bool progress = false;
};
inline constexpr std::int64_t kMaxSurveyGames = 10'000'000;
inline constexpr int kMaxJobs = 64;
// Every game from first to last: the counts and shares of each answer and
// the solve times (median, 90th and 99th percentile, mean, longest).
void run_survey(const SurveyRun& run, std::ostream& out, std::ostream& err);

// A switch given with a mode: "--limit" or "--jobs" and its value.
struct ModeSwitch {
    std::string_view name;
    std::string_view value;
};
bool is_solver_mode(std::string_view arg);
// Runs --solve, --analyse or --survey with its game numbers and switches:
// the exit code, 0, or 2 after a one-line message on the error stream for a
// bad argument.  progress: long runs show a progress line on err.
int run_solver_mode(std::string_view mode, std::span<const std::string> values, std::span<const ModeSwitch> switches,
                    std::ostream& out, std::ostream& err, bool progress);

inline constexpr std::string_view kSolverModesHelp =
    "  --solve N             deal game N and run the completion search on it: the\n"
    "                        result, the moves count and the move history; with\n"
    "                        --limit S it stops after S seconds (\"stopped\")\n"
    "  --analyse N           whether game N can be cleared: \"winnable\" with the\n"
    "                        pairs that clear it in play order, \"not winnable\",\n"
    "                        or \"undecided\" when --limit S seconds (default 10)\n"
    "                        run out\n"
    "  --survey A B          analyse every game from A to B: how many can be\n"
    "                        cleared and the solve times; --jobs N spreads the\n"
    "                        work over N threads (1..64), --limit S (default 1)\n"
    "                        per game\n"
    "  --limit S             the time limit of --solve, --analyse and --survey\n"
    "  --jobs N              the threads of --survey\n";

}  // namespace kestrin
