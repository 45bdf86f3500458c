// One decision of the strong computer player, on positions met in real
// deals where it has more than one play to choose from.  Besides the mean
// time of Google Benchmark, the counters give the median and the 99th
// percentile over the positions on the thread's processor time, which a busy
// machine does not stretch (the targets: 50 ms and 250 ms on one core).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "platform/thread_time.hpp"
#include "zank/deal.hpp"
#include "zank/legal_plays.hpp"
#include "zank/strong_player.hpp"

namespace {

constexpr zank::SeatKinds kStrongAtOne{zank::PlayerKind::strong, zank::PlayerKind::classic, zank::PlayerKind::classic,
                                       zank::PlayerKind::classic};

// Every position of a strong player with a choice, over a few deals.
std::vector<zank::Game> strong_positions() {
    std::vector<zank::Game> out;
    for (std::int32_t n : {1, 2, 3, 4, 11, 12, 13, 14, 21, 22}) {
        vmem::Random random;
        zank::Game g;
        g.random = &random;
        g.music_on = false;
        g.kinds = kStrongAtOne;
        for (zank::Player& p : g.players) p.human = false;
        zank::set_up_game(g, n);
        zank::start_deal(g, zank::no_effects());
        while (!g.deal_over && g.fatal.empty()) {
            if (g.current == 1) {
                std::vector<zank::CodedSet> plays;
                zank::legal_plays(zank::CardBits(g.player(1).hand), zank::CodedSet(zank::CardBits(g.table)), 0, plays);
                if (plays.size() > 1) out.push_back(g);
            }
            zank::computer_turn(g, zank::no_effects());
        }
    }
    for (zank::Game& g : out) g.random = nullptr;
    return out;
}

// state.range(0): sampled deals per decision.
void BM_StrongDecision(benchmark::State& state) {
    const std::vector<zank::Game> positions = strong_positions();
    zank::StrongSettings settings;
    settings.samples = static_cast<int>(state.range(0));
    std::vector<double> ms;
    std::size_t i = 0;
    for (auto _ : state) {
        const auto t0 = platform::thread_processor_time();
        benchmark::DoNotOptimize(zank::strong_move(positions[i], settings));
        ms.push_back(std::chrono::duration<double, std::milli>(platform::thread_processor_time() - t0).count());
        i = (i + 1) % positions.size();
    }
    std::sort(ms.begin(), ms.end());
    if (!ms.empty()) {
        state.counters["median_ms"] = ms[(ms.size() - 1) / 2];
        state.counters["p99_ms"] = ms[static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(ms.size()))) - 1];
    }
    state.counters["positions"] = static_cast<double>(positions.size());
}
BENCHMARK(BM_StrongDecision)->Arg(48)->Arg(400)->Unit(benchmark::kMillisecond);

}  // namespace
