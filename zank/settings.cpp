/*
 * Converts Settings to and from the 125-byte record and moves them between the file and the game.
 * The record holds four name fields of one length byte and 26 characters (bytes 0 to 107) and four
 * human flags (108 to 111). Then come the little-endian 16-bit mouse values, sound, tempo, goal,
 * and the log and music flags. load_settings checks the file's kind, exact size and ranges before
 * decode_settings mends the rest.
 */
#include "zank/settings.hpp"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/whole_files.hpp"

namespace zank {

namespace {

// Each name field is 27 bytes, so the four fields end at byte 108, where the human flags start.
constexpr std::size_t kNameField = 1 + kNameCapacity;

void put16(std::uint8_t* p, std::uint16_t v) {
    // Low byte first: 0x1234 is stored as 0x34, then 0x12.
    p[0] = static_cast<std::uint8_t>(v & 0xFF);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

std::uint16_t get16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

std::array<std::uint8_t, kSettingsSize> encode_settings(const Settings& s) {
    // The array starts zero-filled, so the unused bytes of a short name are written as 0.
    std::array<std::uint8_t, kSettingsSize> out{};
    for (std::size_t i = 0; i < 4; ++i) {
        std::uint8_t* field = out.data() + i * kNameField;
        const std::size_t n = std::min(s.names[i].size(), kNameCapacity);
        field[0] = static_cast<std::uint8_t>(n);
        std::copy_n(s.names[i].begin(), n, field + 1);
        out[108 + i] = s.human[i] ? 1 : 0;
    }
    put16(&out[112], s.mouse_horizontal);
    put16(&out[114], s.mouse_vertical);
    put16(&out[116], s.mouse_threshold);
    out[118] = s.sound_on ? 1 : 0;
    put16(&out[119], s.tempo);
    put16(&out[121], s.goal);
    out[123] = s.game_log_on ? 1 : 0;
    out[124] = s.music_on ? 1 : 0;
    return out;
}

Settings decode_settings(std::span<const std::uint8_t, kSettingsSize> bytes) {
    Settings s;
    for (std::size_t i = 0; i < 4; ++i) {
        const std::uint8_t* field = bytes.data() + i * kNameField;
        // Cutting to 26 keeps a damaged length from reading past the field, even when the range
        // check was skipped.
        const std::size_t n = std::min<std::size_t>(field[0], kNameCapacity);
        s.names[i].assign(reinterpret_cast<const char*>(field + 1), n);
        for (char& c : s.names[i])
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
        s.human[i] = bytes[108 + i] != 0;
    }
    // Someone has to play: the user's seat is 4.
    if (std::none_of(s.human.begin(), s.human.end(), [](bool h) { return h; })) s.human[3] = true;
    s.mouse_horizontal = get16(&bytes[112]);
    s.mouse_vertical = get16(&bytes[114]);
    s.mouse_threshold = get16(&bytes[116]);
    s.sound_on = bytes[118] != 0;
    s.tempo = get16(&bytes[119]);
    // settings_out_of_range does not check tempo and goal, so bad values are mended here rather
    // than rejected.
    if (s.tempo < 1 || s.tempo > 10) s.tempo = 1;
    s.goal = get16(&bytes[121]);
    if (s.goal == 0) s.goal = Settings{}.goal;
    s.game_log_on = bytes[123] != 0;
    s.music_on = bytes[124] != 0;
    return s;
}

bool settings_out_of_range(std::span<const std::uint8_t, kSettingsSize> bytes) {
    // The name length bytes sit at 0, 27, 54 and 81.
    for (std::size_t i = 0; i < 4; ++i)
        if (bytes[i * kNameField] > kNameCapacity) return true;
    for (const std::size_t flag : {108, 109, 110, 111, 118, 123, 124})
        if (bytes[flag] > 1) return true;
    return false;
}

SettingsFile load_settings(const std::string& path, Settings& out) {
    // A FIFO or a device would block the read: only regular files are read.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return SettingsFile::Missing;
    // One byte more than a record tells a longer file from a record.
    const std::vector<std::uint8_t> read = platform::read_file_start(path, kSettingsSize + 1);
    // Up to 126 bytes are read. A result of 126 means a longer file and one below 125 a shorter
    // file; both count as Damaged.
    if (read.size() != kSettingsSize) return SettingsFile::Damaged;
    const std::span<const std::uint8_t, kSettingsSize> bytes(read.data(), kSettingsSize);
    if (settings_out_of_range(bytes)) return SettingsFile::Damaged;
    // out is written only here, so the caller's defaults stay on every other result.
    out = decode_settings(bytes);
    return SettingsFile::Read;
}

std::int16_t save_settings(const std::string& path, const Settings& s) {
    return platform::replace_file(path, encode_settings(s));
}

void apply_settings(Game& game, const Settings& s) {
    for (int seat = 1; seat <= 4; ++seat) {
        Player& p = game.player(seat);
        p.name = s.names[static_cast<std::size_t>(seat - 1)];
        // A name longer than 26 is cut, as encode_settings would cut it.
        if (p.name.size() > kNameCapacity) p.name.resize(kNameCapacity);
        p.human = s.human[static_cast<std::size_t>(seat - 1)];
    }
    game.tempo = s.tempo;
    game.goal = s.goal;
    game.game_log_on = s.game_log_on;
    game.music_on = s.music_on;
}

// The mouse values and the sound flag are kept from base.
Settings settings_from(const Game& game, Settings base) {
    for (int seat = 1; seat <= 4; ++seat) {
        base.names[static_cast<std::size_t>(seat - 1)] = game.player(seat).name;
        base.human[static_cast<std::size_t>(seat - 1)] = game.player(seat).human;
    }
    base.tempo = game.tempo;
    base.goal = game.goal;
    base.game_log_on = game.game_log_on;
    base.music_on = game.music_on;
    return base;
}

}  // namespace zank
