// The statistics file read from arbitrary bytes: whatever is accepted holds
// records in order and in step, written again reads back the same, and
// still does so with one more deal counted.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "zank/player_stats.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    zank::PlayerStats stats;
    if (!zank::parse_stats_file(text, stats)) return 0;
    for (std::size_t i = 0; i < stats.size(); ++i) {
        const zank::PlayerRecord& r = stats[i];
        if (r.deals == 0 || r.won > r.deals || r.matches > r.deals) std::abort();
        if (i > 0 && !(stats[i - 1].name < r.name)) std::abort();
    }
    zank::PlayerStats again;
    if (!zank::parse_stats_file(zank::format_stats_file(stats), again) || !(again == stats)) std::abort();
    zank::Game game;
    zank::ScoreSheet sheet;
    for (int i = 0; i < 4; ++i) sheet.rows[static_cast<std::size_t>(i)].seat = i + 1;
    if (!stats.empty()) game.player(1).name = stats.front().name;
    zank::count_deal(stats, game, sheet, {true, true, true, true});
    if (!zank::parse_stats_file(zank::format_stats_file(stats), again) || !(again == stats)) std::abort();
    return 0;
}
