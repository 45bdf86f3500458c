// Speed of the exact solver: single dealt games, from one that is settled at
// once to ones that take thousands of choices, and the free tiles kept up to
// date against the plain candidate list.  The survey of whole ranges of game
// numbers is `kestrin --survey A B --jobs N`.
#include <benchmark/benchmark.h>

#include "kestrin/exact_solver.hpp"
#include "kestrin/free_state.hpp"
#include "kestrin/game.hpp"

namespace {

kestrin::Board dealt(std::uint32_t number) {
    kestrin::Game game;
    vmem::Random random{number};
    game.random = &random;
    kestrin::deal_layout(game);
    return game.board;
}

// Games 1 and 2 are winnable at once, 8 and 15 are not winnable, 11 and 6
// need thousands of choices.
void BM_ExactSolveGame(benchmark::State& state) {
    const kestrin::Board board = dealt(static_cast<std::uint32_t>(state.range(0)));
    kestrin::ExactSolver solver;
    std::uint64_t nodes = 0;
    for (auto _ : state) {
        const kestrin::SolverAnswer answer = solver.solve(board);
        nodes = answer.nodes;
        benchmark::DoNotOptimize(answer.verdict);
    }
    state.counters["nodes"] = static_cast<double>(nodes);
}
BENCHMARK(BM_ExactSolveGame)->Arg(1)->Arg(2)->Arg(8)->Arg(15)->Arg(11)->Arg(6)->Unit(benchmark::kMillisecond);

// The first 200 game numbers, one after the other, at most a second each:
// the time per game on a typical mix.
void BM_ExactSolveFirst200(benchmark::State& state) {
    std::vector<kestrin::Board> boards;
    for (std::uint32_t n = 0; n < 200; ++n) boards.push_back(dealt(n));
    kestrin::ExactSolver solver;
    kestrin::SolverLimits limits;
    limits.max_time = std::chrono::seconds(1);
    for (auto _ : state) {
        for (const kestrin::Board& b : boards) benchmark::DoNotOptimize(solver.solve(b, limits).verdict);
    }
    state.counters["games_per_second"] =
        benchmark::Counter(static_cast<double>(boards.size()), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ExactSolveFirst200)->Unit(benchmark::kSecond)->Iterations(1);

void BM_FreeStateCandidatePairsFullBoard(benchmark::State& state) {
    const kestrin::Board board = dealt(0);
    const kestrin::FreeState fs(board);
    std::array<std::uint8_t, 2 * kestrin::kMaxCandidatePairs> out{};
    for (auto _ : state) {
        benchmark::DoNotOptimize(fs.candidate_pairs(board, out.data(), kestrin::kMaxCandidatePairs));
    }
}
BENCHMARK(BM_FreeStateCandidatePairsFullBoard);

}  // namespace
