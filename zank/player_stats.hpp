// The players' statistics, kept by name over every finished deal: deals
// played, deals won (out first), matches won, and the total and best
// earnings of a deal.  They live in a small text file of their own beside
// the settings, written whole after each finished deal:
//
//   zank statistics 1
//   DEALS WON MATCHES TOTAL BEST NAME      (one line per name, by name)
//
// the name being the rest of its line, as the seat shows it.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "zank/game.hpp"

namespace zank {

inline constexpr std::string_view kStatsFile = "zank.sta";

struct PlayerRecord {
    std::string name;
    std::uint32_t deals = 0;
    std::uint32_t won = 0;      // deals in which this player went out first
    std::uint32_t matches = 0;  // matches won
    std::int64_t total = 0;     // earnings over every deal
    std::int32_t best = 0;      // the most earned in one deal

    friend bool operator==(const PlayerRecord&, const PlayerRecord&) = default;
};
// One record per name, in byte order of the names.
using PlayerStats = std::vector<PlayerRecord>;

// The finished deal (its score sheet) added for the seats counted: a deal
// played, won by the seat that went out, the match won by its winner.
void count_deal(PlayerStats& stats, const Game& game, const ScoreSheet& sheet, const std::array<bool, 4>& counted);

// The file's text, and the records it holds (nothing when it is not such a
// text: another first line, a line without its five numbers, a number out
// of range or out of step with the others, a name twice or out of order).
std::string format_stats_file(const PlayerStats& stats);
bool parse_stats_file(std::string_view text, PlayerStats& out);

enum class StatsFile : std::uint8_t {
    Missing,  // no file (or not a regular file): no statistics yet
    Read,     // read into `out`
    Damaged,  // not a statistics file of this program
};
StatsFile read_stats_file(const std::filesystem::path& file, PlayerStats& out);
// Replaces the file whole (platform/whole_files.hpp).  The result code of
// platform/io_codes.hpp: 0 when written, else the older file is unchanged.
std::int16_t write_stats_file(const std::filesystem::path& file, const PlayerStats& stats);

// One line per name for `zank --stats`:
//   NAME deals D won W matches M total T best B
std::string stats_report(const PlayerStats& stats);

}  // namespace zank
