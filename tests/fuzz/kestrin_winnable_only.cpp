// The Winnable Games Only file (KESTRIN.WIN) on arbitrary bytes: only "1"
// with or without a line end reads as on; reading leaves the file as it
// was; a write replaces any content with the one line and reads back as
// written, leaving nothing else in the folder.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "file_fuzzing.hpp"
#include "kestrin/winnable_games.hpp"

using file_fuzzing::check;
using file_fuzzing::contents;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 4096) return 0;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::filesystem::path folder = file_fuzzing::empty_folder("fuzz_win_");
    const std::filesystem::path file = folder / kestrin::kWinnableOnlyFileName;
    std::ofstream(file, std::ios::binary) << bytes;

    const bool on = kestrin::read_winnable_only(file);
    check(on == (bytes == "1" || bytes == "1\n" || bytes == "1\r\n"), "only a lone 1 reads as on");
    check(contents(file) == bytes, "reading leaves the file as it was");

    check(kestrin::write_winnable_only(file, !on) == 0, "write");
    check(kestrin::read_winnable_only(file) == !on, "reads back as written");
    check(contents(file) == (on ? "0\r\n" : "1\r\n"), "one line replaces the old content");
    check(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()) == 1,
          "nothing left beside the file");
    return 0;
}
