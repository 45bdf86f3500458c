/*
 * Turns the settings into the fixed 29-byte record and back, and reads and writes that record as a
 * whole file. The record holds, in order: the name length and up to seven name bytes, the length
 * byte 7 and a seven-byte signature at 8..15, the two menu and sound flags, four 16-bit words
 * stored low byte first at 18..25, and three more flags at 26..28. Decoding refuses any record
 * this program would not write and mends only the tempo and the name's control bytes.
 */
#include "kestrin/options.hpp"

#include <algorithm>
#include <cstring>
#include <system_error>

#include "kestrin/layout.hpp"
#include "platform/whole_files.hpp"

namespace kestrin {

namespace {

constexpr char kSignature[] = "Garrett";

void put16(OptionsRecord& r, std::size_t at, std::uint16_t v) {
    // Low byte first: 0x1234 is stored as 0x34, then 0x12.
    r[at] = static_cast<std::uint8_t>(v & 0xFF);
    r[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

std::uint16_t get16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

}  // namespace

OptionsRecord encode_options(const Settings& s) {
    OptionsRecord r{};
    // A name longer than seven bytes is cut to seven; the name bytes left unused stay zero.
    const std::size_t n = std::min(s.player_name.size(), kPlayerNameMax);
    r[0] = static_cast<std::uint8_t>(n);
    std::memcpy(&r[1], s.player_name.data(), n);
    r[8] = 7;
    std::memcpy(&r[9], kSignature, 7);
    r[16] = s.bar_menu_popdown;
    r[17] = s.sound_on;
    put16(r, 18, s.mouse_horizontal);
    put16(r, 20, s.mouse_vertical);
    put16(r, 22, s.mouse_threshold);
    put16(r, 24, s.tempo_divisor);
    r[26] = s.ctrl_break_autosave;
    r[27] = s.tile_set;
    r[28] = s.game_logging;
    return r;
}

std::optional<Settings> decode_options(std::span<const std::uint8_t> b) {
    if (b.size() != kOptionsRecordSize) {
        return std::nullopt;
    }
    if (b[8] != 7 || std::memcmp(&b[9], kSignature, 7) != 0) {
        return std::nullopt;
    }
    // The tile set byte at 27 is held to 0 or 1 like the flags.
    if (b[0] > kPlayerNameMax || b[16] > 1 || b[17] > 1 || b[26] > 1 || b[27] > 1 || b[28] > 1) {
        return std::nullopt;
    }
    Settings s;
    // The length was checked against 7 just above, so the name never runs into the signature
    // bytes.
    s.player_name.assign(reinterpret_cast<const char*>(&b[1]), b[0]);
    for (char& c : s.player_name) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            c = ' ';
        }
    }
    s.bar_menu_popdown = b[16];
    s.sound_on = b[17];
    s.tile_set = b[27];
    s.game_logging = b[28];
    s.mouse_horizontal = get16(b, 18);
    s.mouse_vertical = get16(b, 20);
    s.mouse_threshold = get16(b, 22);
    s.tempo_divisor = get16(b, 24);
    if (s.tempo_divisor < 1 || s.tempo_divisor > 10) {
        s.tempo_divisor = 1;
    }
    s.ctrl_break_autosave = b[26];
    return s;
}

OptionsRead read_options(const std::filesystem::path& file) {
    std::error_code ec;
    // A missing path, a directory or a failed check with ec set all give Missing with the default
    // settings.
    if (!std::filesystem::is_regular_file(file, ec)) {
        return {};
    }
    // One byte more than a record tells a longer file from a record.
    const std::optional<Settings> s = decode_options(platform::read_file_start(file, kOptionsRecordSize + 1));
    if (!s) {
        // A damaged file yields the defaults, not whatever part of it was readable.
        return {OptionsFile::Damaged, Settings{}};
    }
    return {OptionsFile::Read, *s};
}

// Only the value 0 selects the alphabet; every other byte is the oriental set.
bool alphabet_tiles(const Settings& s) { return s.tile_set == kAlphabetTiles; }

std::int16_t write_options(const std::filesystem::path& file, const Settings& s) {
    const OptionsRecord r = encode_options(s);
    return platform::replace_file(file, r);
}

}  // namespace kestrin
