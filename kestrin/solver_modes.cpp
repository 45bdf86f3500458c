/*
 * Runs the command-line modes --solve, --analyse and --survey with no screen. run_solver_mode
 * checks the game numbers and switches, then calls run_solve, run_analyse or run_survey. run_solve
 * runs the completion search with SolveEffects, which counts moves and turns a time limit into
 * pending input. run_analyse runs the exact solver on a dealt board, optionally after replaying a
 * --moves line. run_survey spreads many games over worker threads and sums up verdicts, times and
 * grades. Time comes from the run's ModeClock when one is given; results go to out, and errors and
 * progress to err.
 */
#include "kestrin/solver_modes.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "kestrin/clearable.hpp"
#include "kestrin/difficulty.hpp"
#include "kestrin/exact_solver.hpp"
#include "kestrin/game.hpp"
#include "kestrin/solver.hpp"

namespace kestrin {

namespace {

using Clock = std::chrono::steady_clock;

// Fractional seconds to nanoseconds, truncating: 0.5 becomes 500000000 ns.
std::chrono::nanoseconds seconds_to_duration(double seconds) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(seconds));
}

// The time on the run's clock (the steady clock without one).
std::chrono::nanoseconds now_on(ModeClock clock) {
    if (clock != nullptr) {
        return clock();
    }
    // Deadlines and timings are always taken through now_on, so they are compared only with values
    // from the same clock.
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch());
}

// max_time is set only when a limit is given; max_nodes is passed as it comes, and callers pass 0
// when no --nodes was given.
SolverLimits limits_of(std::optional<double> limit_seconds, std::uint64_t max_nodes, ModeClock clock) {
    SolverLimits limits;
    if (limit_seconds) {
        limits.max_time = seconds_to_duration(*limit_seconds);
    }
    limits.max_nodes = max_nodes;
    limits.clock = clock;
    return limits;
}

// Minutes and seconds, with the fraction dropped: 125.7 s gives "2:05".
std::string elapsed_text(Clock::duration d) {
    const double s = std::chrono::duration<double>(d).count();
    const long whole = static_cast<long>(s);
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
    return text;
}

// The completion search without a screen: counts the moves, follows the
// depth, shows a progress line, and answers "input" once the time limit has
// run out on the run's clock, which stops the search as a key press would.
class SolveEffects : public NoEffects {
public:
    // last_shown_ starts at start_, so the first progress line comes no sooner than 250 ms into
    // the run.
    SolveEffects(std::optional<std::chrono::nanoseconds> deadline, ModeClock clock, std::ostream* progress)
        : deadline_(deadline), clock_(clock), progress_(progress), start_(Clock::now()), last_shown_(start_) {}

    bool stopped() const { return stopped_; }
    // Writes 60 spaces over the progress line, and only when a line has been written.
    void clear_progress() {
        if (shown_) {
            *progress_ << '\r' << std::string(60, ' ') << '\r' << std::flush;
        }
    }

    // Every hidden or shown tile counts once; the progress line shows half of the count as moves.
    void hide_tile(int) override { ++tiles_moved_; }
    void show_tile(int) override { ++tiles_moved_; }
    void open_level_box(std::uint16_t depth) override { depth_ = depth; }
    void show_level_count(std::uint16_t depth, int) override { depth_ = depth; }
    // Only every 1024th call reads the clocks: calls 1..1023 return the flag as it stands, and
    // call 1024 checks. Nothing is read when there is neither a deadline nor a progress stream.
    // Once stopped, every later call returns true. The deadline is checked on the run's clock, and
    // the progress pacing on the steady clock.
    bool input_pending() override {
        if (stopped_ || (++calls_ & 1023) != 0 || (!deadline_ && progress_ == nullptr)) {
            return stopped_;
        }
        const Clock::time_point now = Clock::now();
        if (deadline_ && now_on(clock_) >= *deadline_) {
            stopped_ = true;
        }
        // At most one progress line every 250 ms of steady-clock time.
        if (progress_ != nullptr && now - last_shown_ >= std::chrono::milliseconds(250)) {
            last_shown_ = now;
            shown_ = true;
            *progress_ << "\rmoves " << tiles_moved_ / 2 << "  depth " << depth_ << "  "
                       << elapsed_text(now - start_) << "   " << std::flush;
        }
        return stopped_;
    }

private:
    // On the scale of now_on(clock_), since run_solve computes it from that function.
    std::optional<std::chrono::nanoseconds> deadline_;
    ModeClock clock_;
    std::ostream* progress_;
    Clock::time_point start_;
    Clock::time_point last_shown_;
    std::uint64_t tiles_moved_ = 0;
    // Counts every call, to pick the 1024th ones.
    std::uint64_t calls_ = 0;
    std::uint16_t depth_ = 0;
    bool stopped_ = false;
    bool shown_ = false;
};

// Solve-time percentile by the nearest rank of sorted times.
double percentile(const std::vector<double>& sorted, double p) {
    // Nearest rank: with 10 times, p 90 gives rank ceil(9) = 9, so sorted[8]. Rank 0 is clamped up
    // to 1, and an empty list gives 0.
    if (sorted.empty()) {
        return 0;
    }
    const auto rank = static_cast<std::size_t>(std::ceil(p / 100.0 * static_cast<double>(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

std::string share(std::int64_t part, std::int64_t whole) {
    char text[32];
    // Two decimals, with 0 for a whole of 0: 1 of 3 gives "33.33%".
    std::snprintf(text, sizeof text, "%.2f%%", whole == 0 ? 0.0 : 100.0 * static_cast<double>(part) / static_cast<double>(whole));
    return text;
}

std::string milliseconds(double seconds) {
    char text[32];
    // 0.0125 s gives "12.500 ms".
    std::snprintf(text, sizeof text, "%.3f ms", seconds * 1000.0);
    return text;
}

std::optional<std::int32_t> parse_game_number(std::string_view text) {
    std::int32_t value = 0;
    const char* last = text.data() + text.size();
    // Base 10 over the whole text into a signed 32-bit value. A leading '-' is accepted, while a
    // '+', trailing text or an out-of-range value is rejected.
    const auto [end, ec] = std::from_chars(text.data(), last, value, 10);
    if (text.empty() || ec != std::errc{} || end != last) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> parse_seconds(std::string_view text) {
    double value = 0;
    const char* last = text.data() + text.size();
    // The fixed format takes no exponent, so "1e3" stops after "1" and fails the end check. The
    // !(value > 0) test rejects 0, negatives and NaN, and the 1e6 bound also rejects infinity.
    const auto [end, ec] = std::from_chars(text.data(), last, value, std::chars_format::fixed);
    if (text.empty() || ec != std::errc{} || end != last || !(value > 0) || value > 1e6) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::uint64_t> parse_nodes(std::string_view text) {
    std::uint64_t value = 0;
    const char* last = text.data() + text.size();
    // Unsigned, so a '-' fails; the value must lie in 1..kMaxNodes.
    const auto [end, ec] = std::from_chars(text.data(), last, value, 10);
    if (text.empty() || ec != std::errc{} || end != last || value < 1 || value > kMaxNodes) {
        return std::nullopt;
    }
    return value;
}

// Places 1..144 separated by spaces, an even number of them.
std::optional<std::vector<std::uint8_t>> parse_moves(std::string_view text, std::string& why) {
    std::vector<std::uint8_t> places;
    std::size_t i = 0;
    for (;;) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        if (i == text.size()) break;
        std::size_t end = i;
        while (end < text.size() && text[end] != ' ' && text[end] != '\t') ++end;
        const std::string_view word = text.substr(i, end - i);
        int value = 0;
        const auto [last, ec] = std::from_chars(word.data(), word.data() + word.size(), value, 10);
        if (ec != std::errc{} || last != word.data() + word.size() || value < 1 || value > kPositions) {
            why = "not a place from 1 to 144: " + std::string(word);
            return std::nullopt;
        }
        places.push_back(static_cast<std::uint8_t>(value));
        i = end;
    }
    if (places.empty() || places.size() % 2 != 0) {
        why = places.empty() ? "no pairs of places given" : "an odd number of places (" + std::to_string(places.size()) + "): pairs of places are needed";
        return std::nullopt;
    }
    return places;
}

std::optional<int> parse_jobs(std::string_view text) {
    int value = 0;
    const char* last = text.data() + text.size();
    const auto [end, ec] = std::from_chars(text.data(), last, value, 10);
    // Threads are limited to 1..kMaxJobs.
    if (text.empty() || ec != std::errc{} || end != last || value < 1 || value > kMaxJobs) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

void run_solve(const SolveRun& run, std::ostream& out, std::ostream& err) {
    Game game;
    // The game number seeds the random source as a 32-bit unsigned value, so -1 becomes
    // 4294967295.
    vmem::Random random{static_cast<std::uint32_t>(run.game)};
    game.random = &random;
    game.settings.game_logging = 0;
    std::optional<std::chrono::nanoseconds> deadline;
    if (run.limit_seconds) {
        // The deadline is measured from now on the run's clock, before the deal, so dealing counts
        // against the limit.
        deadline = now_on(run.clock) + seconds_to_duration(*run.limit_seconds);
    }
    // Progress goes to err only when it was asked for.
    SolveEffects fx(deadline, run.clock, run.progress ? &err : nullptr);
    game.effects = &fx;
    start_game(game);
    PositionText dead_end;
    // A search from depth 0 with an empty dead-end list, as run_completion does on screen.
    const bool stop = solve(game, dead_end, 0);
    // The progress line is erased before the result is written.
    fx.clear_progress();
    std::string history;
    for (std::uint8_t b : game.state.history.view()) {
        if (!history.empty()) history += ' ';
        history += std::to_string(b);
    }
    const char* result = "exhausted";
    // Cleared is tested before stop because solve also returns true when the board is cleared;
    // otherwise a true stop means the limit ran out, and a false one means every pair tried was
    // undone.
    if (game.state.history.size() == kPositions) {
        result = "cleared";
    } else if (stop) {
        result = "stopped";
    }
    // Three lines: the result, the move count, and the removed places in order, separated by
    // spaces.
    out << result << '\n' << "moves " << game.state.moves_count << '\n' << history << '\n';
}

namespace {

// The verdict, and for a winnable board the pairs that clear it.
void write_answer(const SolverAnswer& answer, std::ostream& out) {
    out << verdict_text(answer.verdict) << '\n';
    if (answer.verdict == Verdict::winnable) {
        const auto pairs = answer.pairs();
        out << "pairs " << pairs.size() / 2 << '\n';
        // One line per pair; the i + 1 bound leaves out a trailing odd byte.
        for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
            out << static_cast<int>(pairs[i]) << ' ' << static_cast<int>(pairs[i + 1]) << '\n';
        }
    }
}

// Why pair `number` (from 1) of a line cannot be taken from the board, or
// nothing when it can.
std::optional<std::string> refusal(const Board& board, std::size_t number, int a, int b) {
    // Checks run in order and the first failure is reported: the same place twice, then a taken
    // tile, then a tile that is not free, then a mismatch. When both tiles fail a check, a is
    // named, for example "pair 2 (5 9) cannot be played: tile 5 is already taken".
    std::string why;
    if (a == b) {
        why = "both places are " + std::to_string(a);
    } else if (!board.present[static_cast<std::size_t>(a)] || !board.present[static_cast<std::size_t>(b)]) {
        why = "tile " + std::to_string(board.present[static_cast<std::size_t>(a)] ? b : a) + " is already taken";
    } else if (!is_free(board, a) || !is_free(board, b)) {
        why = "tile " + std::to_string(is_free(board, a) ? b : a) + " is not free";
    } else if (!pair_matches(board, a, b)) {
        why = "the tiles do not match";
    } else {
        return std::nullopt;
    }
    return "pair " + std::to_string(number) + " (" + std::to_string(a) + " " + std::to_string(b) +
           ") cannot be played: " + why;
}

}  // namespace

bool run_analyse(const AnalyseRun& run, std::ostream& out, std::ostream& err) {
    // Uses the grader's table size, as run_survey's solver does.
    ExactSolver solver(kClearableTableBits);
    const SolverLimits limits = limits_of(run.limit_seconds, run.max_nodes, run.clock);
    const Board dealt = dealt_board(run.game);
    const auto seed = static_cast<std::uint32_t>(run.game);
    // Without --moves the dealt board is solved and graded as it stands.
    if (!run.moves) {
        const SolverAnswer answer = solver.solve(dealt, limits);
        write_answer(answer, out);
        out << "difficulty " << grade_text(board_difficulty(solver, dealt, seed, answer).grade) << '\n';
        return true;
    }
    const std::vector<std::uint8_t>& line = *run.moves;
    Board board = dealt;
    for (std::size_t i = 0; i + 1 < line.size(); i += 2) {
        // Each pair is checked against the board after the earlier pairs; the first refusal ends
        // the run with false, which the caller turns into exit code 2.
        if (const auto why = refusal(board, i / 2 + 1, line[i], line[i + 1])) {
            err << "kestrin: --moves: " << *why << '\n';
            return false;
        }
        // Removing the pair here is what lets later pairs be checked against the board they would
        // meet.
        board.present[line[i]] = false;
        board.present[line[i + 1]] = false;
    }
    // Given the dealt board and the whole line, while the grade below is taken on the board left
    // after the line.
    const LastClearable last = last_clearable(solver, dealt, line, limits);
    write_answer(last.last, out);
    out << "difficulty " << grade_text(board_difficulty(solver, board, seed, last.last).grade) << '\n';
    out << "last clearable after ";
    switch (last.found) {
    case LastClearable::Found::pairs: out << last.pairs << " pairs\n"; break;
    case LastClearable::Found::none: out << "none\n"; break;
    case LastClearable::Found::unknown: out << "unknown\n"; break;
    }
    return true;
}

void run_survey(const SurveyRun& run, std::ostream& out, std::ostream& err) {
    // Computed in 64 bits, so the span from the lowest to the highest 32-bit game number does not
    // overflow.
    const std::int64_t count = std::int64_t{run.last} - run.first + 1;
    struct Result {
        float seconds = 0;
        Verdict verdict = Verdict::undecided;
        Difficulty difficulty;
    };
    // The clamp to 0 guards the size; run_solver_mode already requires first not above last.
    std::vector<Result> results(static_cast<std::size_t>(std::max<std::int64_t>(count, 0)));
    std::atomic<std::int64_t> next{0};
    std::atomic<std::int64_t> done{0};
    std::mutex mutex;
    std::condition_variable finished;
    // A jobs value below 1 still runs one worker.
    int running = std::max(1, run.jobs);
    const Clock::time_point start = Clock::now();

    auto work = [&] {
        // The solver's table is the grader's size, so that both search a
        // board alike and the grade can take the verdict from the solve.
        ExactSolver solver(kClearableTableBits);
        const SolverLimits limits = limits_of(run.limit_seconds, run.max_nodes, run.clock);
        for (;;) {
            // Each index is claimed exactly once across the threads, so results stay in game order
            // whichever thread solves a game.
            const std::int64_t i = next.fetch_add(1);
            if (i >= count) {
                break;
            }
            const auto n = static_cast<std::int32_t>(run.first + i);
            const Board board = dealt_board(n);
            const std::chrono::nanoseconds t0 = now_on(run.clock);
            const SolverAnswer answer = solver.solve(board, limits);
            // Times only the solve, not the grading that follows.
            const double seconds = std::chrono::duration<double>(now_on(run.clock) - t0).count();
            const Difficulty difficulty = board_difficulty(solver, board, static_cast<std::uint32_t>(n), answer);
            // Each slot is written by one thread only, and it is read only after all threads have
            // joined.
            results[static_cast<std::size_t>(i)] = {static_cast<float>(seconds), answer.verdict, difficulty};
            done.fetch_add(1);
        }
        // running is lowered under the mutex that the waiting thread's predicate reads under, and
        // the last worker to finish wakes it.
        std::lock_guard lock(mutex);
        if (--running == 0) {
            finished.notify_all();
        }
    };
    std::vector<std::thread> threads;
    for (int j = 0; j < running; ++j) {
        threads.emplace_back(work);
    }
    {
        // This thread shows the progress while the workers run.
        std::unique_lock lock(mutex);
        bool shown = false;
        // Wakes every 250 ms until every worker has finished, and writes progress only once a
        // second has passed.
        while (!finished.wait_for(lock, std::chrono::milliseconds(250), [&] { return running == 0; })) {
            if (run.progress && Clock::now() - start >= std::chrono::seconds(1)) {
                shown = true;
                err << "\rsurvey: " << done.load() << " of " << count << " games, "
                    << elapsed_text(Clock::now() - start) << "   " << std::flush;
            }
        }
        // Erases the progress line only when one was written.
        if (shown) {
            err << '\r' << std::string(60, ' ') << '\r' << std::flush;
        }
    }
    for (std::thread& t : threads) {
        t.join();
    }

    std::int64_t won = 0, lost = 0, open = 0;
    std::vector<double> times;
    times.reserve(results.size());
    double total = 0;
    // Each game counts toward exactly one of the three verdicts.
    for (const Result& r : results) {
        won += r.verdict == Verdict::winnable;
        lost += r.verdict == Verdict::not_winnable;
        open += r.verdict == Verdict::undecided;
        times.push_back(r.seconds);
        total += r.seconds;
    }
    std::sort(times.begin(), times.end());
    // The limits the undecided games ran into: "1 s", "1 s of processor
    // time", "5000 nodes", or a time and a node budget.
    std::string limit;
    // The limit text: 0.5 s with 5000 nodes gives "0.5 s or 5000 nodes". " of processor time" is
    // added whenever a run clock was given.
    if (run.limit_seconds) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%g s", *run.limit_seconds);
        limit = seconds;
        if (run.clock != nullptr) {
            limit += " of processor time";
        }
    }
    if (run.max_nodes != 0) {
        limit += (limit.empty() ? "" : " or ") + std::to_string(run.max_nodes) + " nodes";
    }
    out << "games " << run.first << " to " << run.last << ": " << count << '\n'
        << "winnable " << won << " (" << share(won, count) << ")\n"
        << "not winnable " << lost << " (" << share(lost, count) << ")\n"
        << "undecided " << open << " (" << share(open, count) << ") at " << limit << " a game\n"
        << "solve time: median " << milliseconds(percentile(times, 50)) << ", 90th percentile "
        << milliseconds(percentile(times, 90)) << ", 99th percentile " << milliseconds(percentile(times, 99))
        << ", mean " << milliseconds(times.empty() ? 0 : total / static_cast<double>(times.size()))
        << ", longest " << milliseconds(times.empty() ? 0 : times.back()) << '\n';

    std::array<std::int64_t, kGrades> grades{};
    std::vector<double> cleared;   // by the games that can be cleared
    for (const Result& r : results) {
        const Grade g = r.difficulty.grade;
        ++grades[static_cast<std::size_t>(g)];
        // Only grades other than cannot_be_cleared and unknown contribute their cleared count to
        // the percentiles below.
        if (g != Grade::cannot_be_cleared && g != Grade::unknown) {
            cleared.push_back(r.difficulty.cleared);
        }
    }
    // One line per grade, including grades no game reached.
    for (int g = 0; g < kGrades; ++g) {
        const std::int64_t k = grades[static_cast<std::size_t>(g)];
        out << "grade " << grade_text(static_cast<Grade>(g)) << ' ' << k << " (" << share(k, count) << ")\n";
    }
    std::sort(cleared.begin(), cleared.end());
    out << "playouts of " << kPlayouts << " that clear a game that can be cleared: 20th percentile "
        << percentile(cleared, 20) << ", 40th " << percentile(cleared, 40) << ", 60th " << percentile(cleared, 60)
        << ", 80th " << percentile(cleared, 80) << '\n';
}

bool is_solver_mode(std::string_view arg) { return arg == "--solve" || arg == "--analyse" || arg == "--survey"; }

int run_solver_mode(std::string_view mode, std::span<const std::string> values, std::span<const ModeSwitch> switches,
                    std::ostream& out, std::ostream& err, bool progress, ModeClock clock) {
    // --survey takes a first and a last game number, and the other modes take one.
    const std::size_t numbers = mode == "--survey" ? 2 : 1;
    // An unknown mode also gets this message and exit code 2.
    if (!is_solver_mode(mode) || values.size() != numbers) {
        err << "kestrin: " << mode << (numbers == 2 ? " needs two game numbers" : " needs a game number") << '\n';
        return 2;
    }
    std::int32_t n[2] = {0, 0};
    for (std::size_t k = 0; k < numbers; ++k) {
        const auto value = parse_game_number(values[k]);
        if (!value) {
            err << "kestrin: " << mode << ": not a signed 32-bit decimal number: " << values[k] << '\n';
            return 2;
        }
        n[k] = *value;
    }
    std::optional<double> limit;
    std::optional<std::uint64_t> nodes;
    std::optional<int> jobs;
    std::optional<std::vector<std::uint8_t>> moves;
    for (const ModeSwitch& option : switches) {
        if (option.name == "--moves" && mode != "--analyse") {
            err << "kestrin: --moves goes with --analyse only\n";
            return 2;
        }
        if (option.name == "--jobs" && mode != "--survey") {
            err << "kestrin: --jobs goes with --survey only\n";
            return 2;
        }
        if (option.name == "--nodes" && mode == "--solve") {
            err << "kestrin: --nodes goes with --analyse or --survey\n";
            return 2;
        }
        // A switch given twice is rejected before its value is parsed.
        if ((option.name == "--limit" && limit) || (option.name == "--nodes" && nodes) ||
            (option.name == "--jobs" && jobs) || (option.name == "--moves" && moves)) {
            err << "kestrin: " << option.name << " given twice\n";
            return 2;
        }
        if (option.name == "--limit") {
            limit = parse_seconds(option.value);
            if (!limit) {
                err << "kestrin: --limit: not a number of seconds above 0 (like 0.5 or 10): " << option.value << '\n';
                return 2;
            }
        } else if (option.name == "--nodes") {
            nodes = parse_nodes(option.value);
            if (!nodes) {
                err << "kestrin: --nodes: not a number of nodes from 1 to " << kMaxNodes << ": " << option.value << '\n';
                return 2;
            }
        } else if (option.name == "--moves") {
            std::string why;
            moves = parse_moves(option.value, why);
            if (!moves) {
                err << "kestrin: --moves: " << why << '\n';
                return 2;
            }
        } else if (option.name == "--jobs") {
            jobs = parse_jobs(option.value);
            if (!jobs) {
                err << "kestrin: --jobs: not a number of threads from 1 to " << kMaxJobs << ": " << option.value << '\n';
                return 2;
            }
        } else {
            err << "kestrin: unexpected argument with " << mode << ": " << option.name << '\n';
            return 2;
        }
    }
    // With a node budget alone there is no time limit.
    auto time_limit = [&](double fallback) -> std::optional<double> {
        // Without --limit or --nodes, --analyse gets 10 s and --survey 1 s. --nodes alone leaves
        // no time limit, and --solve never gets a fallback.
        if (limit || nodes) return limit;
        return fallback;
    };
    if (mode == "--solve") {
        run_solve({n[0], limit, progress, clock}, out, err);
    } else if (mode == "--analyse") {
        if (!run_analyse({n[0], time_limit(10.0), nodes.value_or(0), clock, moves}, out, err)) {
            return 2;
        }
    } else {
        // The survey range must go upward and hold at most kMaxSurveyGames numbers.
        if (n[0] > n[1]) {
            err << "kestrin: --survey: the first game number is above the last: " << n[0] << " " << n[1] << '\n';
            return 2;
        }
        // Computed in 64 bits, for the same reason as in run_survey.
        if (std::int64_t{n[1]} - n[0] + 1 > kMaxSurveyGames) {
            err << "kestrin: --survey: at most " << kMaxSurveyGames << " game numbers at a time\n";
            return 2;
        }
        run_survey({n[0], n[1], jobs.value_or(1), time_limit(1.0), nodes.value_or(0), progress, clock}, out, err);
    }
    out.flush();
    // Returns 0 for every finished run, whether it cleared, stopped or was exhausted.
    return 0;
}

}  // namespace kestrin
