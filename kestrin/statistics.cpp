/*
 * Keeps each player's running figures for the games that end and stores them in a fixed-layout
 * little-endian file. add_game updates one sorted entry, encode_statistics and decode_statistics
 * turn the whole list into bytes and back, and read_statistics, check_statistics_file and
 * record_game wrap these around the file on disk. record_game is a full read, add and replace
 * cycle. write_game_statistics and count_game are called from play: they build a GameResult from
 * the game state and report failures through the game's effects, keeping a flag so that a lasting
 * failure is told only once.
 */
#include "kestrin/statistics.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <system_error>

#include "kestrin/game.hpp"
#include "kestrin/layout.hpp"
#include "kestrin/options.hpp"
#include "platform/whole_files.hpp"

namespace kestrin {

namespace {

constexpr std::string_view kSignature = "KSTATS1";
constexpr std::uint32_t kLargest = std::numeric_limits<std::uint32_t>::max();
// The write error of the DOS result codes: the file cannot take another name.
constexpr std::int16_t kFileFull = 101;

// Saturating add. For example, a = kLargest - 1 and b = 5 gives kLargest rather than wrapping to
// 3; the 64-bit sum cannot overflow.
std::uint32_t plus(std::uint32_t a, std::uint64_t b) {
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(std::uint64_t{a} + b, kLargest));
}

void append32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Little-endian, matching append32: bytes 01 02 03 04 at `at` give 0x04030201.
std::uint32_t read32(std::span<const std::uint8_t> b, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | b[at + static_cast<std::size_t>(i)];
    return v;
}

// Each rule here holds for figures built only by add_game. The last rule allows at most kPositions
// tiles for each game not cleared; for example, 5 started and 3 cleared allow at most 2 *
// kPositions.
bool figures_agree(const PlayerStatistics& p) {
    if (p.cleared > p.started || p.current_run > p.longest_run || p.longest_run > p.cleared) return false;
    if (p.cleared == 0 && (p.best_seconds != 0 || p.total_seconds != 0)) return false;
    if (p.best_seconds > p.total_seconds) return false;
    return std::uint64_t{p.tiles_left} <= std::uint64_t{kPositions} * (p.started - p.cleared);
}

// A name as --stats shows it: control characters as "?", an empty name
// (which the name entry allows) as "(none)".
std::string printable(std::string_view name) {
    if (name.empty()) return "(none)";
    std::string s(name);
    for (char& c : s) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    }
    return s;
}

}  // namespace

// The lower_bound search keeps the list in ascending order of names, which decode_statistics
// requires of a file.
bool add_game(Statistics& players, std::string_view name, const GameResult& result) {
    auto at = std::lower_bound(players.begin(), players.end(), name,
                               [](const PlayerStatistics& p, std::string_view n) { return p.name < n; });
    if (at == players.end() || at->name != name) {
        if (players.size() >= kMaxStatisticsPlayers) return false;
        // The stored name is cut to kPlayerNameMax characters so that it fits its record.
        at = players.insert(at, PlayerStatistics{std::string(name.substr(0, kPlayerNameMax))});
    }
    PlayerStatistics& p = *at;
    // Checked before the increment, so started can never wrap to 0 and fall below cleared.
    if (p.started == kLargest) return false;   // the figures would no longer agree
    ++p.started;
    if (result.cleared) {
        // A negative clock counts as 0 seconds.
        const auto seconds = static_cast<std::uint32_t>(std::max(result.seconds, 0));
        // The first clearing sets best_seconds outright, because it stays 0 until then and a min
        // would keep that 0.
        p.best_seconds = p.cleared == 0 ? seconds : std::min(p.best_seconds, seconds);
        p.cleared = plus(p.cleared, 1);
        p.total_seconds = plus(p.total_seconds, seconds);
        p.current_run = plus(p.current_run, 1);
        p.longest_run = std::max(p.longest_run, p.current_run);
    } else {
        p.current_run = 0;
        // The count is clamped to 0..kPositions, so the figures still pass the tiles rule of
        // figures_agree.
        p.tiles_left = plus(p.tiles_left, static_cast<std::uint64_t>(std::clamp(result.tiles_left, 0, kPositions)));
    }
    return true;
}

const PlayerStatistics* find_player(const Statistics& players, std::string_view name) {
    for (const PlayerStatistics& p : players) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

std::uint32_t average_seconds(const PlayerStatistics& p) {
    if (p.cleared == 0) return 0;
    // Rounds to the nearest second, with halves rounded up: a total of 125 over 2 clearings gives
    // (125 + 1) / 2 = 63.
    return static_cast<std::uint32_t>((std::uint64_t{p.total_seconds} + p.cleared / 2) / p.cleared);
}

std::string duration_text(std::uint32_t seconds) {
    char text[24];
    // For example, 125 seconds gives "2:05".
    std::snprintf(text, sizeof text, "%u:%02u", static_cast<unsigned>(seconds / 60), static_cast<unsigned>(seconds % 60));
    return text;
}

std::vector<std::uint8_t> encode_statistics(const Statistics& players) {
    std::vector<std::uint8_t> out;
    out.reserve(kStatisticsHeaderSize + kStatisticsRecordSize * players.size());
    out.push_back(static_cast<std::uint8_t>(kSignature.size()));
    out.insert(out.end(), kSignature.begin(), kSignature.end());
    // The count is capped at the largest the 16-bit field holds; add_game never lets the list grow
    // past it.
    const auto count = static_cast<std::uint16_t>(std::min(players.size(), kMaxStatisticsPlayers));
    out.push_back(static_cast<std::uint8_t>(count & 0xFF));
    out.push_back(static_cast<std::uint8_t>(count >> 8));
    for (std::size_t i = 0; i < count; ++i) {
        const PlayerStatistics& p = players[i];
        const std::size_t n = std::min(p.name.size(), kPlayerNameMax);
        out.push_back(static_cast<std::uint8_t>(n));
        // The name is padded with zeros to its full room; decode_statistics rejects a record where
        // any of these bytes is not zero.
        for (std::size_t k = 0; k < kPlayerNameMax; ++k) out.push_back(k < n ? static_cast<std::uint8_t>(p.name[k]) : 0);
        for (std::uint32_t v : {p.started, p.cleared, p.best_seconds, p.total_seconds, p.current_run, p.longest_run,
                                p.tiles_left}) {
            append32(out, v);
        }
    }
    return out;
}

std::optional<Statistics> decode_statistics(std::span<const std::uint8_t> b) {
    if (b.size() < kStatisticsHeaderSize || b[0] != kSignature.size() ||
        std::memcmp(&b[1], kSignature.data(), kSignature.size()) != 0) {
        return std::nullopt;
    }
    // The header is the length byte, 7 signature bytes, then the count at bytes 8 and 9, low byte
    // first.
    const std::size_t count = b[8] | (b[9] << 8);
    // The size must match exactly, so truncated files and trailing bytes are both rejected.
    if (b.size() != kStatisticsHeaderSize + kStatisticsRecordSize * count) return std::nullopt;
    Statistics players;
    players.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Each record holds the length byte at `at`, the name room at at + 1 to at + 7, and the
        // seven numbers from at + 8.
        const std::size_t at = kStatisticsHeaderSize + kStatisticsRecordSize * i;
        if (b[at] > kPlayerNameMax) return std::nullopt;
        // The room after the name is written as zeros.
        for (std::size_t k = 1 + b[at]; k <= kPlayerNameMax; ++k) {
            if (b[at + k] != 0) return std::nullopt;
        }
        PlayerStatistics p;
        p.name.assign(reinterpret_cast<const char*>(&b[at + 1]), b[at]);
        std::uint32_t* fields[] = {&p.started,     &p.cleared,     &p.best_seconds, &p.total_seconds,
                                   &p.current_run, &p.longest_run, &p.tiles_left};
        for (std::size_t k = 0; k < std::size(fields); ++k) *fields[k] = read32(b, at + 8 + 4 * k);
        // The strict less-than rejects both repeated names and names out of order.
        if (!figures_agree(p) || (!players.empty() && !(players.back().name < p.name))) return std::nullopt;
        players.push_back(std::move(p));
    }
    return players;
}

StatisticsRead read_statistics(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        // Something else under the name (a folder) is not ours to judge.
        return {std::filesystem::exists(file, ec) ? StatisticsFile::Damaged : StatisticsFile::Missing, {}};
    }
    constexpr std::size_t kLargestFile = kStatisticsHeaderSize + kStatisticsRecordSize * kMaxStatisticsPlayers;
    // One byte more than the largest file tells a longer file from one.
    std::optional<Statistics> players = decode_statistics(platform::read_file_start(file, kLargestFile + 1));
    if (!players) return {StatisticsFile::Damaged, {}};
    return {StatisticsFile::Read, std::move(*players)};
}

StatisticsWrite check_statistics_file(const std::filesystem::path& file) {
    StatisticsWrite w;
    // A missing or readable file needs nothing done; only a damaged one is renamed.
    if (read_statistics(file).state != StatisticsFile::Damaged) return w;
    w.damaged = true;
    w.code = platform::keep_aside(file);
    // keep_aside returns 0 on success; any other code means the damaged file stays where it is.
    w.kept_aside = w.code == 0;
    return w;
}

StatisticsWrite record_game(const std::filesystem::path& file, std::string_view name, const GameResult& result) {
    StatisticsRead read = read_statistics(file);
    StatisticsWrite w;
    // After a successful keep_aside, read.players is still empty, because read_statistics returns
    // no players for a damaged file. The figures therefore start again, while w keeps damaged and
    // kept_aside so the caller can report it.
    if (read.state == StatisticsFile::Damaged) {
        w = check_statistics_file(file);
        if (!w.kept_aside) return w;
    }
    if (!add_game(read.players, name, result)) {
        // This is the only case where add_game refuses: a new name with the list full, or games
        // started at their largest count.
        w.code = kFileFull;
        return w;
    }
    w.code = platform::replace_file(file, encode_statistics(read.players));
    return w;
}

StatisticsWrite write_game_statistics(Game& game) {
    const GameState& st = game.state;
    // An empty result has code 0 and no flags, so it counts as ok and count_game tells nothing.
    if (!game.keep_statistics || !st.game_started || st.untouched || st.logged) return {};
    const GameResult result{!st.not_completed, st.elapsed_seconds, tiles_left(st)};
    return record_game(game.directory / kStatisticsFileName, game.settings.player_name, result);
}

void count_game(Game& game) {
    const StatisticsWrite w = write_game_statistics(game);
    // A damaged file kept aside is told every time. Any other failure is told only if the previous
    // call did not already tell one.
    if (w.kept_aside || (!w.ok() && !game.statistics_failure_told)) game.effects->statistics_not_saved(w);
    // The flag is cleared by a successful write and also after a keep_aside, so the next failure
    // after either one is told again.
    game.statistics_failure_told = !w.ok() && !w.kept_aside;
}

std::string statistics_lines(const Statistics& players) {
    std::string text;
    for (const PlayerStatistics& p : players) {
        // Before the first clearing, best_seconds and average_seconds are both 0, so "-" is shown
        // instead of "0:00".
        auto time = [&](std::uint32_t seconds) { return p.cleared > 0 ? duration_text(seconds) : std::string("-"); };
        text += printable(p.name) + " started " + std::to_string(p.started) + " cleared " + std::to_string(p.cleared) +
                " best " + time(p.best_seconds) + " average " + time(average_seconds(p)) + " run " +
                std::to_string(p.current_run) + " longest " + std::to_string(p.longest_run) + " left " +
                std::to_string(p.tiles_left) + '\n';
    }
    return text;
}

int print_statistics(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
    const StatisticsRead read = read_statistics(file);
    switch (read.state) {
    case StatisticsFile::Missing:
        // A missing file still exits with 0, since no game has been counted yet.
        err << "kestrin: no statistics yet: no game was counted (" << file.string() << ")\n";
        return 0;
    case StatisticsFile::Damaged:
        err << "kestrin: the statistics file " << file.string()
            << " is damaged and was not read (the game keeps it aside at its next start)\n";
        return 1;
    case StatisticsFile::Read:
        break;
    }
    out << statistics_lines(read.players);
    return 0;
}

}  // namespace kestrin
