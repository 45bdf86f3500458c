// The card game's planner on typical positions, and whole deals played by
// the planner from the shuffle to the settlement.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "zank/deal.hpp"
#include "zank/planner.hpp"

namespace {
// Every allocation of the program, so that a benchmark can report how many
// its loop makes.
std::atomic<std::uint64_t> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
// The compiler cannot see that these match the operator new above.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

// Positions met in real deals: every turn of a few deals, captured before
// the planner is asked.
std::vector<zank::Game> sample_positions() {
    std::vector<zank::Game> out;
    for (std::int32_t n = 1001; n <= 1041; n += 10) {
        vmem::Random random;
        zank::Game g;
        g.random = &random;
        g.music_on = false;
        zank::set_up_game(g, n);
        zank::start_deal(g, zank::no_effects());
        while (!g.deal_over && g.fatal.empty()) {
            out.push_back(g);
            zank::computer_turn(g, zank::no_effects());
        }
    }
    for (zank::Game& g : out) g.random = nullptr;
    return out;
}

void BM_PlanMove(benchmark::State& state) {
    std::vector<zank::Game> positions = sample_positions();
    std::size_t i = 0;
    for (auto _ : state) {
        zank::Game& g = positions[i];
        benchmark::DoNotOptimize(zank::plan_move(g, zank::no_effects()));
        i = (i + 1) % positions.size();
    }
    state.counters["positions"] = static_cast<double>(positions.size());
}
BENCHMARK(BM_PlanMove);

void BM_OpeningLead(benchmark::State& state) {
    vmem::Random random;
    zank::Game g;
    g.random = &random;
    g.music_on = false;
    zank::set_up_game(g, 12344);
    zank::start_deal(g, zank::no_effects());
    for (auto _ : state) benchmark::DoNotOptimize(zank::plan_move(g, zank::no_effects()));
}
BENCHMARK(BM_OpeningLead);

// A whole deal as --play runs it: shuffle, deal, every turn, settlement.
// "allocations" counts what one deal allocates (none is needed).
void BM_WholeAutoDeal(benchmark::State& state) {
    std::int32_t n = 1;
    const std::uint64_t allocations_before = allocations.load();
    for (auto _ : state) {
        vmem::Random random;
        zank::Game g;
        g.random = &random;
        g.music_on = false;
        zank::set_up_game(g, n);
        zank::start_deal(g, zank::no_effects());
        zank::play_out_deal(g, zank::no_effects());
        benchmark::DoNotOptimize(g.trick);
        n = n % 100000 + 7;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["allocations"] = benchmark::Counter(static_cast<double>(allocations.load() - allocations_before),
                                                       benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WholeAutoDeal)->Unit(benchmark::kMicrosecond);

}  // namespace
