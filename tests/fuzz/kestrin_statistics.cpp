// The statistics file (KESTRIN.STA) on arbitrary bytes: what is read is
// written back byte for byte, and a game added to what was read gives a file
// that reads again; a file that is refused is kept aside unchanged, never
// written over, and the next game starts the figures afresh.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "file_fuzzing.hpp"
#include "kestrin/statistics.hpp"

using file_fuzzing::check;
using file_fuzzing::contents;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 4096) return 0;
    const std::vector<std::uint8_t> bytes(data, data + size);
    const std::optional<kestrin::Statistics> read = kestrin::decode_statistics(bytes);
    if (read) check(kestrin::encode_statistics(*read) == bytes, "what is read is written back as it was");

    const std::filesystem::path folder = file_fuzzing::empty_folder("fuzz_sta_");
    const std::filesystem::path file = folder / kestrin::kStatisticsFileName;
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const kestrin::StatisticsWrite w = kestrin::record_game(file, "FUZZ", {size % 2 == 0, static_cast<int>(size), 40});
    const kestrin::PlayerStatistics* fuzz = read ? kestrin::find_player(*read, "FUZZ") : nullptr;
    const bool full = fuzz != nullptr && fuzz->started == UINT32_MAX;
    check((w.code == 0) != full, "written unless the games started are at their largest count");
    if (full) return 0;
    check(w.damaged == !read.has_value(), "refused exactly when it does not read");
    if (w.damaged) {
        check(w.kept_aside, "kept aside");
        check(contents(folder / "KESTRIN.STA.bad") == std::string(bytes.begin(), bytes.end()), "kept unchanged");
    }
    const kestrin::StatisticsRead after = kestrin::read_statistics(file);
    check(after.state == kestrin::StatisticsFile::Read, "the new file reads");
    const std::size_t before = read ? read->size() : 0;
    check(after.players.size() == before + (fuzz != nullptr ? 0 : 1), "one name more at most");
    return 0;
}
