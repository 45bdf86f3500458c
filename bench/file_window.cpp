// The file selection window on a folder of 1,000 saved games: reading the
// folder, matching the mask, sorting, building the entry list and drawing
// the first page (what the window does whenever it shows a folder).  The
// list alone (list_directory and free_directory_list) is measured beside it.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "graphics/modes.hpp"
#include "toolkit/directory_list.hpp"
#include "toolkit/file_window.hpp"
#include "toolkit/frames.hpp"
#include "toolkit/input.hpp"
#include "toolkit/start.hpp"
#include "vmem/allocator.hpp"
#include "vmem/virtual_memory.hpp"

namespace {

// 1,000 files "game0000.sav" .. and 20 others that the mask leaves out.
class Folder {
public:
    Folder() : path_(std::filesystem::temp_directory_path() / ("zk-bench-files-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
        for (int i = 0; i < 1000; ++i) {
            std::string n = std::to_string(i);
            std::ofstream(path_ / ("game" + std::string(4 - n.size(), '0') + n + ".sav")) << "";
        }
        for (int i = 0; i < 20; ++i) std::ofstream(path_ / ("notes" + std::to_string(i) + ".txt")) << "";
    }
    ~Folder() { std::filesystem::remove_all(path_); }
    std::string mask() const { return (path_ / "*.sav").string(); }

private:
    std::filesystem::path path_;
};

void start_toolkit() {
    toolkit::forget_image_stack();
    vmem::virtual_memory_start();
    vmem::set_arena_size(8u << 20);
    vmem::allocator_start(20480);
    graphics::SelectEgaMode();
    toolkit::select_standard_font();
}

void BM_FileWindowShowsAFolderOf1000Files(benchmark::State& state) {
    const Folder folder;
    start_toolkit();
    toolkit::FileWindowState w;
    toolkit::open_file_window(w, 120, 75, folder.mask());
    for (auto _ : state) {
        toolkit::show_file_window_contents(w);
        benchmark::DoNotOptimize(w.first_visible);
    }
    if (w.count != 1000) state.SkipWithError("the folder did not list 1,000 files");
    toolkit::close_file_window(w);
    toolkit::forget_image_stack();
}
BENCHMARK(BM_FileWindowShowsAFolderOf1000Files)->Unit(benchmark::kMicrosecond);

void BM_ListDirectoryOf1000Files(benchmark::State& state) {
    const Folder folder;
    start_toolkit();
    const std::string mask = folder.mask();
    for (auto _ : state) {
        toolkit::DirectoryEntry* list = nullptr;
        benchmark::DoNotOptimize(toolkit::list_directory(list, mask, toolkit::kAttrArchive | toolkit::kAttrDirectory));
        toolkit::free_directory_list(list);
    }
    toolkit::forget_image_stack();
}
BENCHMARK(BM_ListDirectoryOf1000Files)->Unit(benchmark::kMicrosecond);

}  // namespace
