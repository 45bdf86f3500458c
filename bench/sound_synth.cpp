// Cost of synthesising the speaker: one second of 48 kHz output per
// iteration, for a low tone (few edges), a 15 kHz click (an edge every 1.6
// samples) and a closed gate.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/speaker.hpp"
#include "platform/square_wave.hpp"

namespace {

void render_second(benchmark::State& state, bool on, std::uint16_t divisor) {
    platform::SquareWave wave(48000);
    wave.set(on, divisor);
    std::vector<float> buf(480);
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            wave.render(buf);
        }
        benchmark::DoNotOptimize(buf.data());
    }
    state.SetItemsProcessed(state.iterations() * 48000);
}

void BM_Tone440(benchmark::State& state) { render_second(state, true, platform::speaker_divisor_for(440)); }
void BM_Click15k(benchmark::State& state) { render_second(state, true, platform::speaker_divisor_for(15000)); }
void BM_Silence(benchmark::State& state) { render_second(state, false, 1000); }

BENCHMARK(BM_Tone440)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Click15k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Silence)->Unit(benchmark::kMillisecond);

}  // namespace
