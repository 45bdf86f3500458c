// The command-line modes that run the searches on dealt games, without a
// screen:
//   --solve N [--limit SECONDS]    the completion search of the Option menu
//   --analyse N [--moves "A B ..."] [--limit SECONDS] [--nodes N]
//                                  whether game N (after the pairs given)
//                                  can be cleared, how, and how hard it is
//   --survey A B [--jobs N] [--limit SECONDS] [--nodes N]
//                                  how many of the games A..B can be cleared
// Each mode's numbers follow its name; the options may follow in any order.
// The time limits are measured on the clock the program hands over (the
// solving thread's processor time), or on the steady clock without one.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kestrin {

// The solving thread's clock (null: the steady clock).
using ModeClock = std::chrono::nanoseconds (*)();

struct SolveRun {
    std::int32_t game = 0;
    std::optional<double> limit_seconds;   // none: run to the end
    bool progress = false;                 // progress line on the error stream
    ModeClock clock = nullptr;
};
// Deals the game and runs the completion search: "cleared", "exhausted" or
// (when the limit ran out first) "stopped", then the moves count and the
// move history.
void run_solve(const SolveRun& run, std::ostream& out, std::ostream& err);

struct AnalyseRun {
    std::int32_t game = 0;
    std::optional<double> limit_seconds = 10;   // none: no time limit
    std::uint64_t max_nodes = 0;                // 0: no node budget
    ModeClock clock = nullptr;
    // --moves: the pairs played from the deal first, two places per pair.
    std::optional<std::vector<std::uint8_t>> moves;
};
// "winnable", "not winnable" or "undecided"; for a winnable game then
// "pairs 72" and the pairs that clear it in play order, one pair a line;
// then "difficulty GRADE" (difficulty.hpp).  With moves: the same for the
// board after them, then "last clearable after K pairs" (the largest K such
// that the board after the first K pairs can be cleared, "none" when not
// even the deal can be, "unknown" when an answer needed was undecided).
// A pair that cannot be played when it is reached: false, nothing written
// on out, and a one-line message on err.
bool run_analyse(const AnalyseRun& run, std::ostream& out, std::ostream& err);

struct SurveyRun {
    std::int32_t first = 0;
    std::int32_t last = 0;
    int jobs = 1;
    std::optional<double> limit_seconds = 1;   // none: no time limit
    std::uint64_t max_nodes = 0;               // 0: no node budget
    bool progress = false;
    ModeClock clock = nullptr;
};
inline constexpr std::int64_t kMaxSurveyGames = 10'000'000;
inline constexpr int kMaxJobs = 64;
inline constexpr std::uint64_t kMaxNodes = 1'000'000'000'000;
// Every game from first to last: the counts and shares of each answer, the
// limits they were found under, and the solve times on the run's clock
// (median, 90th and 99th percentile, mean, longest); then the count and
// share of each difficulty grade, and how many playouts clear the games
// that can be cleared (the 20th, 40th, 60th and 80th percentile), from
// which the grades' floors were chosen.
void run_survey(const SurveyRun& run, std::ostream& out, std::ostream& err);

// A switch given with a mode: "--limit", "--nodes", "--jobs" or "--moves"
// and its value.
struct ModeSwitch {
    std::string_view name;
    std::string_view value;
};
bool is_solver_mode(std::string_view arg);
// Runs --solve, --analyse or --survey with its game numbers and switches:
// the exit code, 0, or 2 after a one-line message on the error stream for a
// bad argument.  progress: long runs show a progress line on err.  clock:
// what the time limits and the survey's solve times are measured on.
int run_solver_mode(std::string_view mode, std::span<const std::string> values, std::span<const ModeSwitch> switches,
                    std::ostream& out, std::ostream& err, bool progress, ModeClock clock = nullptr);

inline constexpr std::string_view kSolverModesHelp =
    "  --solve N             deal game N and run the completion search on it: the\n"
    "                        result, the moves count and the move history; with\n"
    "                        --limit S it stops after S seconds (\"stopped\")\n"
    "  --analyse N           whether game N can be cleared: \"winnable\" with the\n"
    "                        pairs that clear it in play order, \"not winnable\",\n"
    "                        or \"undecided\" when --limit S seconds (default 10)\n"
    "                        or --nodes N run out; then its difficulty grade\n"
    "  --moves \"A B ...\"     with --analyse: play these pairs of places from the\n"
    "                        deal first and answer for the board after them,\n"
    "                        then the last pair after which it could be cleared\n"
    "  --survey A B          analyse every game from A to B: how many can be\n"
    "                        cleared, the solve times and the difficulty grades;\n"
    "                        --jobs N spreads the work over N threads (1..64),\n"
    "                        --limit S (default 1) and --nodes N per game\n"
    "  --limit S             the time limit of --solve, --analyse and --survey:\n"
    "                        seconds of the solving thread's processor time, so\n"
    "                        that a busy machine gives the answers an idle one does\n"
    "  --nodes N             the node budget of --analyse and --survey (1 to 10^12):\n"
    "                        the same answers on any machine; without --limit, no\n"
    "                        time limit\n"
    "  --jobs N              the threads of --survey\n";

}  // namespace kestrin
