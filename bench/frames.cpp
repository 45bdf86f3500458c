// Frame operations of the image stack: hiding and showing a small frame
// under covering frames, and opening plus popping a whole-screen frame
// against a plain copy of the same bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "graphics/driver.hpp"
#include "graphics/modes.hpp"
#include "toolkit/frames.hpp"
#include "toolkit/input.hpp"
#include "vmem/allocator.hpp"
#include "vmem/virtual_memory.hpp"

namespace {

void fresh_stack() {
    toolkit::forget_image_stack();
    vmem::virtual_memory_start();
    vmem::set_arena_size(8u << 20);
    vmem::allocator_start(20480);
    graphics::SelectEgaMode();
}

// A 21 x 23 frame with N frames above it, each covering part of it.
void BM_HideAndShowUnderCovers(benchmark::State& state) {
    fresh_stack();
    toolkit::Frame* f = toolkit::frame_open(300, 150, 320, 172);
    std::mt19937 rng(7);
    for (int i = 0; i < state.range(0); ++i) {
        const int x = 290 + static_cast<int>(rng() % 30), y = 140 + static_cast<int>(rng() % 32);
        toolkit::frame_open(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y),
                            static_cast<std::uint16_t>(x + 4 + rng() % 12), static_cast<std::uint16_t>(y + 4 + rng() % 12));
    }
    for (auto _ : state) {
        toolkit::frame_hide(f);
        toolkit::frame_show_at(f, 300, 150);
    }
    state.SetLabel("one hide plus one show per iteration");
    toolkit::forget_image_stack();
}
BENCHMARK(BM_HideAndShowUnderCovers)->Arg(0)->Arg(10)->Arg(50);

void BM_OpenAndPopFullScreen(benchmark::State& state) {
    fresh_stack();
    const auto bytes = graphics::ImageSize(0, 0, 639, 349);
    for (auto _ : state) {
        toolkit::frame_open(0, 0, 639, 349);
        toolkit::frame_pop();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * bytes * 2);
    toolkit::forget_image_stack();
}
BENCHMARK(BM_OpenAndPopFullScreen);

// The same bytes copied to a buffer and back.
void BM_MemcpyFullScreenTwice(benchmark::State& state) {
    const auto bytes = graphics::ImageSize(0, 0, 639, 349);
    std::vector<std::uint8_t> screen(bytes, 3), image(bytes);
    for (auto _ : state) {
        std::memcpy(image.data(), screen.data(), bytes);
        benchmark::ClobberMemory();
        std::memcpy(screen.data(), image.data(), bytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * bytes * 2);
}
BENCHMARK(BM_MemcpyFullScreenTwice);

}  // namespace
