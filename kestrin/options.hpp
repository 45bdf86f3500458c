// The player's name and settings, and the 29-byte options record
// "KESTRIN.USR" that keeps them between runs.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace kestrin {

inline constexpr std::size_t kOptionsRecordSize = 29;
inline constexpr std::size_t kPlayerNameMax = 7;
inline constexpr const char* kOptionsFileName = "KESTRIN.USR";

struct Settings {
    std::string player_name = "PCUSER";
    std::uint8_t bar_menu_popdown = 1;
    std::uint8_t sound_on = 1;
    // Not kept by the program: read back from the mouse driver before
    // writing, handed to it after reading.
    std::uint16_t mouse_horizontal = 0;
    std::uint16_t mouse_vertical = 0;
    std::uint16_t mouse_threshold = 0;
    std::uint16_t tempo_divisor = 1;
    std::uint8_t ctrl_break_autosave = 0;
    std::uint8_t tile_set = 1;   // 1 oriental, 0 alphabet
    std::uint8_t game_logging = 0;
};

using OptionsRecord = std::array<std::uint8_t, kOptionsRecordSize>;

OptionsRecord encode_options(const Settings& s);
// nullopt for a record this program never writes: one of another size, one
// without the signature at offset 8, a name length above 7, a flag other
// than 0 and 1 or a tile set other than 0 (alphabet) and 1 (oriental).
// Mended on reading: a tempo divisor outside 1..10 reads as 1, control bytes
// in the name as blanks.
std::optional<Settings> decode_options(std::span<const std::uint8_t> bytes);

enum class OptionsFile : std::uint8_t {
    Missing,  // no file (or not a regular file): the defaults stay
    Read,
    Damaged,  // present but not a record of this program: the defaults stay
};
struct OptionsRead {
    OptionsFile state = OptionsFile::Missing;
    Settings settings;
};
// Reads the file.  The file is never changed here.
OptionsRead read_options(const std::filesystem::path& file);

// Whether the alphabet tiles are in force (anything but the alphabet set's
// value is the oriental set, wherever it is asked).
bool alphabet_tiles(const Settings& s);
// Replaces the file whole (platform/whole_files.hpp); the result code of
// platform/io_codes.hpp, 0 when written.
std::int16_t write_options(const std::filesystem::path& file, const Settings& s);

}  // namespace kestrin
