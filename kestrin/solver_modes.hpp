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

// Handles --solve, --analyse and --survey: the exit code (0, or 2 after a
// one-line message on the error stream for a bad argument), or nullopt when
// argv names none of them.  progress: long runs show a progress line on err.
std::optional<int> run_solver_modes(int argc, char** argv, std::ostream& out, std::ostream& err, bool progress);
bool is_solver_mode(std::string_view arg);
// The mode named by argv[at], with its numbers and options after it.
int run_solver_mode(int argc, char** argv, int at, std::ostream& out, std::ostream& err, bool progress);

inline constexpr std::string_view kSolverModesUsage = "[--solve N] [--analyse N] [--survey A B]";
inline constexpr std::string_view kSolverModesHelp =
    "  --solve N       deal game N and run the completion search on it; with\n"
    "                  --limit S it stops after S seconds (\"stopped\")\n"
    "  --analyse N     whether game N can be cleared: \"winnable\" with the pairs\n"
    "                  that clear it in play order, \"not winnable\", or\n"
    "                  \"undecided\" when --limit S seconds (default 10) run out\n"
    "  --survey A B    analyse every game from A to B: how many can be cleared\n"
    "                  and the solve times; --jobs N spreads the work over N\n"
    "                  threads (1..64), --limit S (default 1) per game\n";

}  // namespace kestrin
