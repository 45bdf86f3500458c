#include "zank/command_line.hpp"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>

#include "zank/deal.hpp"
#include "zank/game_log.hpp"
#include "zank/player_stats.hpp"

namespace zank {

namespace {

std::optional<std::int32_t> parse_number(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::int32_t value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(first, last, value, 10);
    if (ec != std::errc{} || ptr != last) return std::nullopt;
    return value;
}

void print_deal(const Game& game, std::ostream& out) {
    out << "game " << game.game_number << '\n';
    for (int seat = 1; seat <= 4; ++seat) {
        out << "seat " << seat << ':';
        for (Card c : game.dealt[static_cast<std::size_t>(seat - 1)]) out << ' ' << short_name(c);
        out << '\n';
    }
    out << "cut: " << short_name(game.cut) << '\n';
    out << "starter: " << game.current << '\n';
}

}  // namespace

int run_mode(std::string_view mode, std::span<const std::string> values, std::ostream& out, std::ostream& err) {
    if ((mode != kPrintDealMode && mode != kPlayMode) || values.size() != 1) {
        err << "zank: " << mode << " needs a game number\n";
        return 2;
    }
    const std::string_view arg = values[0];
    const auto n = parse_number(arg);
    if (!n) {
        err << "zank: " << mode << ": not a signed 32-bit number: " << arg << '\n';
        return 2;
    }
    if (*n == 0) {
        err << "zank: " << mode << ": game number 0 deals nothing\n";
        return 2;
    }

    vmem::Random random;
    Game game;
    game.random = &random;
    game.music_on = false;
    // The deal of the game-number prompt, without its computer turns.
    set_up_game(game, *n);
    start_deal(game, no_effects());

    if (mode == kPrintDealMode) {
        print_deal(game, out);
        return 0;
    }
    play_out_deal(game, no_effects());
    if (!game.fatal.empty()) {
        err << "zank: game " << game.game_number << ": " << game.fatal << '\n';
        return 1;
    }
    out << format_game_log(game, "\n");
    out << "earnings:";
    for (int seat = 1; seat <= 4; ++seat) {
        std::int16_t e = 0;
        for (const ScoreRow& row : game.last_sheet.rows)
            if (row.seat == seat) e = row.earnings;
        out << ' ' << e;
    }
    out << '\n';
    return 0;
}

int print_stats(const std::string& file, std::ostream& out, std::ostream& err) {
    PlayerStats stats;
    switch (read_stats_file(file, stats)) {
    case StatsFile::Missing:
        err << "zank: no statistics yet: no deal was played to its end (" << file << ")\n";
        return 0;
    case StatsFile::Damaged:
        err << "zank: the statistics file is damaged: " << file << '\n';
        return 1;
    case StatsFile::Read:
        break;
    }
    out << stats_report(stats);
    return 0;
}

}  // namespace zank
