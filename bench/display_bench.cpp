// Screen images, bars and presentation.  Each image benchmark also times a
// memcpy of the same number of image bytes in the same run and reports
// ratio = image operation time / memcpy time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "graphics/driver.hpp"
#include "graphics/graph.hpp"
#include "graphics/modes.hpp"
#include "platform/clock.hpp"
#include "platform/display.hpp"
#include "platform/display_options.hpp"
#include "platform/picture_scaler.hpp"

namespace {

using Clock = std::chrono::steady_clock;

void ega_screen() {
    graphics::reset_modes_for_tests();
    platform::set_backend(platform::Backend::Headless);
    graphics::SelectEgaMode();
    graphics::SetFillStyle(6, 11);
    graphics::FillBar(0, 0, 639, 349);
}

// Runs op each iteration, then a memcpy of the image's bytes, timing both.
template <typename Op>
void with_memcpy_ratio(benchmark::State& state, std::size_t bytes, Op op) {
    std::vector<std::uint8_t> from(bytes, 0x5A), to(bytes);
    double op_s = 0, copy_s = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        op();
        const auto t1 = Clock::now();
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
        const auto t2 = Clock::now();
        op_s += std::chrono::duration<double>(t1 - t0).count();
        copy_s += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["op_us"] = op_s / n * 1e6;
    state.counters["memcpy_us"] = copy_s / n * 1e6;
    state.counters["ratio"] = copy_s > 0 ? op_s / copy_s : 0;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes));
}

void BM_GetImageFullScreen(benchmark::State& state) {
    ega_screen();
    std::vector<std::uint8_t> img(graphics::ImageSize(0, 0, 639, 349));
    with_memcpy_ratio(state, img.size() - 6, [&] { graphics::GetImage(0, 0, 639, 349, img); });
}
BENCHMARK(BM_GetImageFullScreen);

void BM_PutImageFullScreen(benchmark::State& state) {
    ega_screen();
    std::vector<std::uint8_t> img(graphics::ImageSize(0, 0, 639, 349));
    graphics::GetImage(0, 0, 639, 349, img);
    const auto mode = static_cast<std::uint16_t>(state.range(0));
    with_memcpy_ratio(state, img.size() - 6, [&] { graphics::PutImage(0, 0, img, mode); });
    state.SetLabel(mode == graphics::kXor ? "xor" : "replace");
}
BENCHMARK(BM_PutImageFullScreen)->Arg(graphics::kReplace)->Arg(graphics::kXor);

// A tile-sized image (21 x 23) at an odd x.
void BM_GetImageTileOddX(benchmark::State& state) {
    ega_screen();
    std::vector<std::uint8_t> img(graphics::ImageSize(101, 40, 121, 62));
    with_memcpy_ratio(state, img.size() - 6, [&] { graphics::GetImage(101, 40, 121, 62, img); });
}
BENCHMARK(BM_GetImageTileOddX);

void BM_PutImageTileOddX(benchmark::State& state) {
    ega_screen();
    std::vector<std::uint8_t> img(graphics::ImageSize(101, 40, 121, 62));
    graphics::GetImage(101, 40, 121, 62, img);
    with_memcpy_ratio(state, img.size() - 6, [&] { graphics::PutImage(203, 77, img, graphics::kReplace); });
}
BENCHMARK(BM_PutImageTileOddX);

void BM_FillBarFullScreenPattern(benchmark::State& state) {
    ega_screen();
    graphics::SetFillStyle(9, 4);
    for (auto _ : state) {
        graphics::FillBar(0, 0, 639, 349);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FillBarFullScreenPattern);

// Turning the shown page into window pixels (the CPU part of presenting).
void BM_PresentFrameConvert(benchmark::State& state) {
    ega_screen();
    std::vector<std::uint32_t> frame;
    for (auto _ : state) {
        platform::display_frame_argb(frame);
        benchmark::DoNotOptimize(frame.data());
    }
}
BENCHMARK(BM_PresentFrameConvert);

// A whole presentation into a real window; skipped without a display.
void BM_PresentFrameWindow(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        state.SkipWithError("no DISPLAY");
        for (auto _ : state) {
        }
        return;
    }
    graphics::reset_modes_for_tests();
    platform::set_backend(platform::Backend::Sdl);
    graphics::SelectEgaMode();
    graphics::SetFillStyle(6, 11);
    graphics::FillBar(0, 0, 639, 349);
    for (auto _ : state) {
        platform::display_present(true);
    }
    graphics::reset_modes_for_tests();
    platform::set_backend(platform::Backend::Headless);
}
BENCHMARK(BM_PresentFrameWindow)->Unit(benchmark::kMicrosecond);

// The window's picture drawn on the processor (no graphics card), 640 x 350
// shown as 1280 x 960: the whole of it, and only what a text cursor's blink
// (8 x 14 pixels) touches.
void BM_ScalePicture(benchmark::State& state) {
    platform::PictureScaler scaler;
    scaler.configure(640, 350, 1280, 960);
    std::vector<std::uint32_t> frame(640u * 350u, 0xFF5555FFu);
    std::vector<std::uint32_t> out(1280u * 960u);
    const bool whole = state.range(0) == 0;
    const platform::FrameRect area =
        whole ? platform::FrameRect{0, 0, 1280, 960} : scaler.affected(platform::FrameRect{320, 168, 8, 14});
    for (auto _ : state) {
        scaler.scale(frame, area, out.data() + static_cast<std::size_t>(area.y) * 1280u + static_cast<std::size_t>(area.x), 1280);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetLabel(whole ? "whole" : "cursor");
}
BENCHMARK(BM_ScalePicture)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
