// Storing and loading a full-screen image (112,006 bytes) through each
// backing store, against a plain write and read of the same bytes to a file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/block_file.hpp"
#include "platform/ems.hpp"
#include "vmem/backing_store.hpp"
#include "vmem/virtual_memory.hpp"

namespace {

constexpr std::size_t kFullScreen = 112006;

std::vector<std::uint8_t> image() {
    std::vector<std::uint8_t> v(kFullScreen);
    for (std::size_t i = 0; i < v.size(); ++i) v[i] = static_cast<std::uint8_t>(i * 31 + (i >> 9));
    return v;
}

std::string temp_file(const char* name) {
    return platform::temp_directory() + "/" + name + std::to_string(::getpid());
}

// One store-and-load round trip per iteration, as swapping a frame out and
// bringing it back does.
void round_trips(benchmark::State& state, vmem::Store& store) {
    const auto pixels = image();
    std::vector<std::uint8_t> back(kFullScreen);
    vmem::set_access_click(state.range(0) != 0);
    for (auto _ : state) {
        const std::int32_t p = vmem::allocate_block(store, static_cast<std::int32_t>(kFullScreen));
        vmem::write_block(store, p, pixels);
        vmem::read_block(store, p, back);
        vmem::release_block(store, p);
        benchmark::DoNotOptimize(back.data());
    }
    if (vmem::store_status() != 0 || back != pixels) state.SkipWithError("round trip failed");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * 2 * kFullScreen));
    vmem::set_access_click(true);
}

void BM_ExpandedMemoryStore(benchmark::State& state) {
    platform::ems_install(64);
    vmem::Store store;
    if (!vmem::open_ems_store(store)) {
        state.SkipWithError("no expanded memory");
        return;
    }
    round_trips(state, store);
    vmem::close_store(store);
}

void BM_SwapFileStore(benchmark::State& state) {
    vmem::Store store;
    if (!vmem::open_disk_store(store, temp_file("bench_swap_"), vmem::kModeTemporary)) {
        state.SkipWithError("cannot create the swap file");
        return;
    }
    round_trips(state, store);
    vmem::close_store(store);
}

// The same bytes written and read back with the C library, no block headers,
// no chunking, no clicks.
void BM_PlainFile(benchmark::State& state) {
    const auto pixels = image();
    std::vector<std::uint8_t> back(kFullScreen);
    const std::string path = temp_file("bench_plain_");
    std::FILE* f = std::fopen(path.c_str(), "w+b");
    if (f == nullptr) {
        state.SkipWithError("cannot create the file");
        return;
    }
    std::setvbuf(f, nullptr, _IONBF, 0);
    for (auto _ : state) {
        std::fseek(f, 0, SEEK_SET);
        std::fwrite(pixels.data(), 1, pixels.size(), f);
        std::fseek(f, 0, SEEK_SET);
        benchmark::DoNotOptimize(std::fread(back.data(), 1, back.size(), f));
    }
    std::fclose(f);
    std::remove(path.c_str());
    if (back != pixels) state.SkipWithError("read back differs");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * 2 * kFullScreen));
}

}  // namespace

// Argument: access click off (0) or on (1; a virtual wait under the default
// headless clock, so it measures the speaker calls only).
BENCHMARK(BM_ExpandedMemoryStore)->Arg(0)->Arg(1);
BENCHMARK(BM_SwapFileStore)->Arg(0)->Arg(1);
BENCHMARK(BM_PlainFile);
