// The user's preferences, one 125-byte little-endian record in "zank.usr".
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "zank/game.hpp"

namespace zank {

inline constexpr std::string_view kSettingsFile = "zank.usr";
inline constexpr std::size_t kSettingsSize = 125;
inline constexpr std::size_t kNameCapacity = 26;

struct Settings {
    std::array<std::string, 4> names{std::string(kDefaultNames[0]), std::string(kDefaultNames[1]),
                                     std::string(kDefaultNames[2]), std::string(kDefaultNames[3])};
    std::array<bool, 4> human{false, false, false, true};
    std::uint16_t mouse_horizontal = 0;
    std::uint16_t mouse_vertical = 0;
    std::uint16_t mouse_threshold = 0;
    bool sound_on = true;
    std::uint16_t tempo = 1;
    std::uint16_t goal = 100;
    bool game_log_on = false;
    bool music_on = true;

    friend bool operator==(const Settings&, const Settings&) = default;
};

std::array<std::uint8_t, kSettingsSize> encode_settings(const Settings& s);
// Decodes a whole record, mending what can be mended: a name length above 26
// is cut to 26 so that a name never reads into the next field, control
// bytes in a name become blanks, a tempo divisor outside 1..10 becomes 1, a
// goal of 0 the default goal, and a record with no human seat gets seat 4
// back as the user's.
Settings decode_settings(std::span<const std::uint8_t, kSettingsSize> bytes);
// Whether a record holds a value this program never writes: a name length
// above 26, or a flag other than 0 and 1.
bool settings_out_of_range(std::span<const std::uint8_t, kSettingsSize> bytes);

enum class SettingsFile : std::uint8_t {
    Missing,  // no file (or not a regular file): the defaults stay
    Read,     // read into `out`
    Damaged,  // not a record of this program (its size, a value): the defaults stay
};
SettingsFile load_settings(const std::string& path, Settings& out);
// Replaces the file whole (platform/whole_files.hpp): a failed write never
// leaves half a record.  The result code of platform/io_codes.hpp: 0 when
// saved.
std::int16_t save_settings(const std::string& path, const Settings& s);

// Names and human flags go to the seats; the other fields to the deal.
void apply_settings(Game& game, const Settings& s);
// The current names, human flags and deal settings; the rest from `base`.
Settings settings_from(const Game& game, Settings base);

}  // namespace zank
