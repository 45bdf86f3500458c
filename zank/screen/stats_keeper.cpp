#include "zank/screen/stats_keeper.hpp"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "zank/screen/message_window.hpp"
#include "zank/screen/table.hpp"

namespace zank {

namespace {

// The file's records; a damaged file is kept aside (said once) and the
// counting starts from nothing, or nothing at all when it cannot be kept
// aside.
std::optional<PlayerStats> load_stats() {
    Table& t = table();
    const std::string file(kStatsFile);
    PlayerStats stats;
    if (read_stats_file(file, stats) != StatsFile::Damaged) return stats;
    if (t.stats_stuck) return std::nullopt;
    constexpr std::array<std::string_view, 2> kKept = {"and the counting starts again", "from this deal on."};
    constexpr std::array<std::string_view, 2> kLeft = {"the deals of this run are", "not counted."};
    if (keep_damaged_file_aside("The statistics file", kStatsFile, kKept, kLeft)) return PlayerStats{};
    t.stats_stuck = true;
    return std::nullopt;
}

}  // namespace

void check_stats_file() { load_stats(); }

void count_finished_deal(const Game& game, const ScoreSheet& sheet) {
    Table& t = table();
    std::optional<PlayerStats> stats = load_stats();
    if (!stats) return;
    std::array<bool, 4> counted{};
    for (int seat = 1; seat <= 4; ++seat) counted[seat_index(seat)] = !(t.auto_in_deal && game.player(seat).human);
    count_deal(*stats, game, sheet, counted);
    const std::int16_t rc = write_stats_file(std::string(kStatsFile), *stats);
    // Said once until a deal is counted again (AUTO plays on).
    if (rc != 0 && !t.stats_failure_told) show_write_failure_window("This deal is not in the statistics", kStatsFile, rc);
    t.stats_failure_told = rc != 0;
}

PlayerStats current_stats() { return load_stats().value_or(PlayerStats{}); }

}  // namespace zank
