// Speed of the tile rules: the candidate pairs of a full board, and the
// completion search without a screen, in removals plus restorations per
// second.
#include <benchmark/benchmark.h>

#include "kestrin/game.hpp"
#include "kestrin/solver.hpp"

namespace {

// Counts pair removals and restorations (each hides or shows two tiles).
class CountingEffects : public kestrin::NoEffects {
public:
    std::int64_t tiles_moved = 0;
    void hide_tile(int) override { ++tiles_moved; }
    void show_tile(int) override { ++tiles_moved; }
};

void BM_CandidatePairsFullBoard(benchmark::State& state) {
    kestrin::Game game;
    vmem::Random random{0};
    game.random = &random;
    kestrin::deal_layout(game);
    for (auto _ : state) {
        benchmark::DoNotOptimize(kestrin::candidate_pairs(game.board));
    }
}
BENCHMARK(BM_CandidatePairsFullBoard);

void BM_SolveHeadless(benchmark::State& state) {
    const auto number = static_cast<std::uint32_t>(state.range(0));
    std::int64_t moves = 0;
    for (auto _ : state) {
        kestrin::Game game;
        vmem::Random random{number};
        CountingEffects fx;
        game.random = &random;
        game.effects = &fx;
        kestrin::start_game(game);
        fx.tiles_moved = 0;
        kestrin::PositionText dead_end;
        benchmark::DoNotOptimize(kestrin::solve(game, dead_end, 0));
        moves += fx.tiles_moved / 2;
    }
    state.counters["moves_per_second"] = benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SolveHeadless)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
