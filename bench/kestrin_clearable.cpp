// The time of "Can This Board Be Cleared?" on boards part way through play,
// measured on the solving thread's processor time as the budget is: the
// answer alone (a solver made, the board solved on the menu's node budget),
// and the first answer in a game, which also works out the game's grade.
// 300 boards: games from 1000 on, each played along the solver's winning
// line for 0 to 59 pairs and then 0 to 5 pairs at random, as a player who
// mostly finds the right pairs and sometimes does not.  The counters give
// the median, the 90th percentile and the worst in milliseconds, and how
// many boards were left undecided.
//
//   build/bench/bench_kestrin_clearable
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "kestrin/clearable.hpp"
#include "kestrin/difficulty.hpp"
#include "kestrin/exact_solver.hpp"
#include "kestrin/game.hpp"
#include "platform/thread_time.hpp"

namespace {

struct PartPlayed {
    std::int32_t game = 0;
    kestrin::Board board;
};

std::vector<PartPlayed> part_played_boards(int count) {
    std::vector<PartPlayed> boards;
    kestrin::ExactSolver solver(kestrin::kClearableTableBits);
    std::mt19937 rng(8);
    for (int i = 0; i < count; ++i) {
        kestrin::Game game;
        vmem::Random random{static_cast<std::uint32_t>(1000 + i)};
        game.random = &random;
        kestrin::start_game(game);
        const kestrin::SolverAnswer line = solver.solve(game.board, kestrin::clearable_limits());
        if (line.verdict == kestrin::Verdict::winnable) {
            const std::size_t follow = 2 * (rng() % 60);
            for (std::size_t k = 0; k < follow; k += 2) kestrin::remove_pair(game, line.line[k], line.line[k + 1]);
        }
        for (std::uint32_t r = rng() % 6; r > 0; --r) {
            const kestrin::PositionText pairs = kestrin::candidate_pairs(game.board);
            if (pairs.empty()) break;
            const std::size_t k = 2 * (rng() % (pairs.size() / 2));
            kestrin::remove_pair(game, pairs[k], pairs[k + 1]);
        }
        boards.push_back({game.state.game_number, game.board});
    }
    return boards;
}

double ms_at(const std::vector<double>& sorted, double share) {
    const auto i = static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[i];
}

void report(benchmark::State& state, std::vector<double> ms, int undecided) {
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms_at(ms, 0.5);
    state.counters["p90_ms"] = ms_at(ms, 0.9);
    state.counters["worst_ms"] = ms.back();
    state.counters["boards"] = static_cast<double>(ms.size());
    state.counters["undecided"] = undecided;
}

double ms_since(std::chrono::nanoseconds t0) {
    return std::chrono::duration<double, std::milli>(platform::thread_processor_time() - t0).count();
}

void BM_CanThisBoardBeCleared(benchmark::State& state) {
    const std::vector<PartPlayed> boards = part_played_boards(300);
    const bool with_grade = state.range(0) != 0;
    for (auto _ : state) {
        std::vector<double> ms;
        int undecided = 0;
        for (const PartPlayed& b : boards) {
            const std::chrono::nanoseconds t0 = platform::thread_processor_time();
            kestrin::ExactSolver solver(kestrin::kClearableTableBits);
            const kestrin::SolverAnswer answer = solver.solve(b.board, kestrin::clearable_limits());
            if (with_grade) benchmark::DoNotOptimize(kestrin::game_difficulty(solver, b.game).grade);
            ms.push_back(ms_since(t0));
            undecided += answer.verdict == kestrin::Verdict::undecided ? 1 : 0;
        }
        report(state, std::move(ms), undecided);
    }
}
BENCHMARK(BM_CanThisBoardBeCleared)->ArgName("with_grade")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

// The budget spent in full: the hardest dealt games of the first 2,000
// that the menu's budget leaves undecided, as the longest a player waits.
void BM_CanThisBoardBeClearedBudgetSpent(benchmark::State& state) {
    const kestrin::Board board = kestrin::dealt_board(static_cast<std::int32_t>(state.range(0)));
    std::vector<double> ms;
    int undecided = 0;
    for (auto _ : state) {
        const std::chrono::nanoseconds t0 = platform::thread_processor_time();
        kestrin::ExactSolver solver(kestrin::kClearableTableBits);
        const kestrin::SolverAnswer answer = solver.solve(board, kestrin::clearable_limits());
        ms.push_back(ms_since(t0));
        undecided += answer.verdict == kestrin::Verdict::undecided ? 1 : 0;
    }
    report(state, std::move(ms), undecided);
}
BENCHMARK(BM_CanThisBoardBeClearedBudgetSpent)->Arg(171)->Arg(1661)->Iterations(3)->Unit(benchmark::kMillisecond);

// The grade's random playouts alone (kPlayouts of them) on the dealt games
// 0 to 19, one after the other: a share of the time `kestrin --survey`
// spends on each game.
void BM_GradePlayouts(benchmark::State& state) {
    std::vector<kestrin::Board> boards;
    for (std::int32_t n = 0; n < 20; ++n) boards.push_back(kestrin::dealt_board(n));
    for (auto _ : state) {
        for (std::size_t n = 0; n < boards.size(); ++n) {
            benchmark::DoNotOptimize(kestrin::playouts_cleared(boards[n], static_cast<std::uint32_t>(n)));
        }
    }
    state.counters["games_per_second"] =
        benchmark::Counter(static_cast<double>(boards.size()), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_GradePlayouts)->Unit(benchmark::kMillisecond);

}  // namespace
