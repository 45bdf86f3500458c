#include "zank/player_stats.hpp"

#include <algorithm>
#include <charconv>
#include <optional>
#include <system_error>

#include "platform/whole_files.hpp"

namespace zank {

namespace {

constexpr std::string_view kHeader = "zank statistics 1";
// Bounds far beyond any real record, which keep every count and sum of a
// record in its type: a name stops counting at a billion deals, and a deal
// earns less than a thousand either way.
constexpr std::uint32_t kMostDeals = 1'000'000'000;
constexpr std::int64_t kMostEarned = 1000;
// Far more than any real file: a longer one is not read.
constexpr std::size_t kLongestFile = 4 * 1024 * 1024;

// A name as the file keeps it: a control character (which a name edited at
// the table never holds) would break its line, and becomes a blank.
std::string stats_name(std::string name) {
    for (char& c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    return name;
}

PlayerRecord& record_of(PlayerStats& stats, const std::string& name) {
    const auto at = std::lower_bound(stats.begin(), stats.end(), name,
                                     [](const PlayerRecord& r, const std::string& n) { return r.name < n; });
    if (at != stats.end() && at->name == name) return *at;
    PlayerRecord fresh;
    fresh.name = name;
    return *stats.insert(at, fresh);
}

// A decimal number (a minus sign only where allowed) that ends at a blank;
// the text is moved past it and its blank.
template <typename T>
std::optional<T> take_number(std::string_view& text) {
    const std::size_t end = text.find(' ');
    if (end == std::string_view::npos || end == 0) return std::nullopt;
    T value{};
    const char* first = text.data();
    const char* last = text.data() + end;
    const auto [ptr, ec] = std::from_chars(first, last, value, 10);
    if (ec != std::errc{} || ptr != last) return std::nullopt;
    text.remove_prefix(end + 1);
    return value;
}

}  // namespace

void count_deal(PlayerStats& stats, const Game& game, const ScoreSheet& sheet, const std::array<bool, 4>& counted) {
    // The sheet's rows run in ring order from the winner.
    const int winner = sheet.rows[0].seat;
    for (const ScoreRow& row : sheet.rows) {
        if (row.seat < 1 || row.seat > 4 || !counted[static_cast<std::size_t>(row.seat - 1)]) continue;
        PlayerRecord& r = record_of(stats, stats_name(game.player(row.seat).name));
        if (r.deals >= kMostDeals) continue;
        r.best = r.deals == 0 ? row.earnings : std::max<std::int32_t>(r.best, row.earnings);
        ++r.deals;
        if (row.seat == winner) ++r.won;
        if (sheet.match_won && row.seat == sheet.leader_seat) ++r.matches;
        r.total += row.earnings;
    }
}

std::string format_stats_file(const PlayerStats& stats) {
    std::string text(kHeader);
    text += "\r\n";
    for (const PlayerRecord& r : stats) {
        text += std::to_string(r.deals) + ' ' + std::to_string(r.won) + ' ' + std::to_string(r.matches) + ' ' +
                std::to_string(r.total) + ' ' + std::to_string(r.best) + ' ' + r.name + "\r\n";
    }
    return text;
}

bool parse_stats_file(std::string_view text, PlayerStats& out) {
    PlayerStats stats;
    bool header = true;
    while (!text.empty()) {
        const std::size_t end = text.find("\r\n");
        if (end == std::string_view::npos) return false;
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 2);
        if (header) {
            if (line != kHeader) return false;
            header = false;
            continue;
        }
        PlayerRecord r;
        const auto deals = take_number<std::uint32_t>(line);
        const auto won = take_number<std::uint32_t>(line);
        const auto matches = take_number<std::uint32_t>(line);
        const auto total = take_number<std::int64_t>(line);
        const auto best = take_number<std::int32_t>(line);
        if (!deals || !won || !matches || !total || !best) return false;
        // Every record this program writes has a deal, and no more won
        // deals or matches than deals.
        if (*deals == 0 || *deals > kMostDeals || *won > *deals || *matches > *deals) return false;
        if (*best <= -kMostEarned || *best >= kMostEarned) return false;
        if (*total <= -kMostEarned * *deals || *total >= kMostEarned * *deals) return false;
        if (line.find_first_of("\r\n") != std::string_view::npos) return false;
        r.name = std::string(line);
        if (!stats.empty() && !(stats.back().name < r.name)) return false;
        r.deals = *deals;
        r.won = *won;
        r.matches = *matches;
        r.total = *total;
        r.best = *best;
        stats.push_back(std::move(r));
    }
    if (header) return false;
    out = std::move(stats);
    return true;
}

StatsFile read_stats_file(const std::filesystem::path& file, PlayerStats& out) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return StatsFile::Missing;
    const std::vector<std::uint8_t> bytes = platform::read_file_start(file, kLongestFile);
    if (bytes.size() >= kLongestFile) return StatsFile::Damaged;
    const std::string text(bytes.begin(), bytes.end());
    return parse_stats_file(text, out) ? StatsFile::Read : StatsFile::Damaged;
}

std::int16_t write_stats_file(const std::filesystem::path& file, const PlayerStats& stats) {
    return platform::replace_file(file, format_stats_file(stats));
}

std::string stats_report(const PlayerStats& stats) {
    std::string text;
    for (const PlayerRecord& r : stats) {
        text += r.name + " deals " + std::to_string(r.deals) + " won " + std::to_string(r.won) + " matches " +
                std::to_string(r.matches) + " total " + std::to_string(r.total) + " best " + std::to_string(r.best) +
                '\n';
    }
    return text;
}

}  // namespace zank
