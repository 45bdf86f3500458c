// The Winnable Games Only file (KESTRIN.WIN) on arbitrary bytes: only "1"
// with or without a line end reads as on; reading leaves the file as it
// was; a write replaces any content with the one line and reads back as
// written, leaving nothing else in the folder.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "kestrin/winnable_games.hpp"

namespace {

void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

std::string contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::filesystem::path& folder() {
    static const std::filesystem::path path = [] {
        auto p = std::filesystem::temp_directory_path() / ("fuzz_win_" + std::to_string(::getpid()));
        std::filesystem::create_directories(p);
        return p;
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 4096) return 0;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::filesystem::path file = folder() / kestrin::kWinnableOnlyFileName;
    std::filesystem::remove_all(folder());
    std::filesystem::create_directories(folder());
    std::ofstream(file, std::ios::binary) << bytes;

    const bool on = kestrin::read_winnable_only(file);
    check(on == (bytes == "1" || bytes == "1\n" || bytes == "1\r\n"), "only a lone 1 reads as on");
    check(contents(file) == bytes, "reading leaves the file as it was");

    check(kestrin::write_winnable_only(file, !on) == 0, "write");
    check(kestrin::read_winnable_only(file) == !on, "reads back as written");
    check(contents(file) == (on ? "0\r\n" : "1\r\n"), "one line replaces the old content");
    check(std::distance(std::filesystem::directory_iterator(folder()), std::filesystem::directory_iterator()) == 1,
          "nothing left beside the file");
    return 0;
}
