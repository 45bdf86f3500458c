// Which computer seats play the classic way and which the strong way, kept
// in a small text file of its own beside the settings, so that the settings
// record keeps its size: one line of four words, "classic" or "strong", for
// seats 1 to 4.  Without the file every seat plays the classic way.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "zank/player_kinds.hpp"

namespace zank {

inline constexpr std::string_view kPlayerKindsFile = "zank.pla";

// "classic" or "strong", and back (nothing for any other word).
std::string_view player_kind_word(PlayerKind kind);
std::optional<PlayerKind> player_kind_from_word(std::string_view word);

enum class PlayerKindsFile : std::uint8_t {
    Missing,  // no file (or not a regular file): every seat classic
    Read,     // read into `out`
    Damaged,  // not four of the words: every seat classic
};
PlayerKindsFile read_player_kinds_file(const std::filesystem::path& file, SeatKinds& out);
// Writes the four words and a line end, whole (platform/whole_files.hpp).
// The result code of platform/io_codes.hpp: 0 when written, else the older
// file is left as it was.
std::int16_t write_player_kinds_file(const std::filesystem::path& file, const SeatKinds& kinds);

}  // namespace zank
