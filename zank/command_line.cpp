/*
 * Runs the command-line modes. The duel mode collects its switches into a DuelRun and passes it to
 * run_duel. The print-deal and play modes each take one game number, set up and deal that game
 * with no effects, and then either print the hands or play the deal to its end and print the log
 * and earnings. print_stats reports the saved player statistics. The return value is 0 on success,
 * 1 for a fatal game or a damaged file, and 2 for bad usage.
 */
#include "zank/command_line.hpp"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "zank/deal.hpp"
#include "zank/duel.hpp"
#include "zank/game_log.hpp"
#include "zank/player_kinds_file.hpp"
#include "zank/player_stats.hpp"

namespace zank {

namespace {

// from_chars in base 10 accepts a leading '-' but not '+' or spaces, and it fails on overflow. The
// ptr check rejects trailing text, so "12x" gives no number.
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

// These five switches belong to duel mode alone, and run_mode refuses them with any other mode.
bool is_duel_switch(std::string_view name) {
    return name == kDealsSwitch || name == kFromSwitch || name == kSeatsSwitch || name == kJobsSwitch ||
           name == kSamplesSwitch;
}

// A whole number from `low` to `high`.
std::optional<std::int32_t> parse_in_range(std::string_view text, std::int32_t low, std::int32_t high) {
    // Both bounds are inclusive.
    const auto n = parse_number(text);
    if (!n || *n < low || *n > high) return std::nullopt;
    return n;
}

// Exactly four comma-separated kinds are needed. With three words the final seat check fails, and
// a fifth word is refused before it is looked up.
std::optional<SeatKinds> parse_seats(std::string_view text) {
    SeatKinds seats{};
    std::size_t seat = 0;
    for (;;) {
        const std::size_t comma = text.find(',');
        const std::string_view word = text.substr(0, comma);
        if (seat >= 4) return std::nullopt;
        const std::optional<PlayerKind> kind = player_kind_from_word(word);
        if (!kind) return std::nullopt;
        seats[seat++] = *kind;
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    if (seat != 4) return std::nullopt;
    return seats;
}

int run_duel_mode(std::span<const ModeSwitch> switches, std::ostream& out, std::ostream& err, ModeClock clock) {
    DuelRun run;
    run.clock = clock;
    std::vector<std::string_view> given;
    for (const ModeSwitch& sw : switches) {
        // The screen's own switches (--pace, --printer) mean nothing here.
        if (!is_duel_switch(sw.name)) continue;
        // A switch that is given twice is refused and not overwritten, so a run never silently
        // keeps the later value.
        if (std::find(given.begin(), given.end(), sw.name) != given.end()) {
            err << "zank: " << sw.name << " is given twice\n";
            return 2;
        }
        given.push_back(sw.name);
        // Prints the offending switch with what it expects and gives the usage code 2, which each
        // branch returns at once.
        const auto bad = [&](std::string_view wants) {
            err << "zank: " << sw.name << " wants " << wants << ": " << sw.value << '\n';
            return 2;
        };
        if (sw.name == kDealsSwitch) {
            const auto n = parse_in_range(sw.value, 1, kMaxDuelDeals);
            if (!n) return bad("a number of deals from 1 to 1000000");
            run.deals = *n;
        } else if (sw.name == kFromSwitch) {
            const auto n = parse_in_range(sw.value, 1, INT32_MAX);
            if (!n) return bad("a game number from 1 to 2147483647");
            run.from = *n;
        } else if (sw.name == kSeatsSwitch) {
            const auto seats = parse_seats(sw.value);
            if (!seats) return bad("four kinds, strong or classic, joined by commas");
            run.seats = *seats;
        } else if (sw.name == kJobsSwitch) {
            const auto n = parse_in_range(sw.value, 1, kMaxDuelJobs);
            if (!n) return bad("a number of threads from 1 to 64");
            run.jobs = *n;
        } else if (sw.name == kSamplesSwitch) {
            const auto n = parse_in_range(sw.value, 1, kMaxStrongSamples);
            if (!n) return bad("a number of sampled deals from 1 to 10000");
            run.strong.samples = *n;
        }
    }
    // The switch only accepts values of 1 and up, so a zero count means it was never given.
    if (run.deals == 0) {
        err << "zank: " << kDuelMode << " needs " << kDealsSwitch << " K\n";
        return 2;
    }
    // A zero game number for the last deal, index deals-1, is taken as running past the 32-bit
    // range, and the run is refused before it starts.
    if (duel_game_number(run.from, run.deals - 1) == 0) {
        err << "zank: " << kDuelMode << ": the game numbers from " << run.from << " run past 2147483647\n";
        return 2;
    }
    return run_duel(run, out, err);
}

}  // namespace

int run_mode(std::string_view mode, std::span<const std::string> values, std::ostream& out, std::ostream& err,
             std::span<const ModeSwitch> switches, ModeClock clock) {
    // Duel mode with positional values does not come here. It falls through and fails below with
    // the "needs a game number" message.
    if (mode == kDuelMode && values.empty()) return run_duel_mode(switches, out, err, clock);
    for (const ModeSwitch& sw : switches) {
        if (is_duel_switch(sw.name)) {
            err << "zank: " << sw.name << " goes with " << kDuelMode << '\n';
            return 2;
        }
    }
    // Any other mode is refused here, and so is print-deal or play with zero values or with
    // several.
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
    // Negative numbers pass through as game numbers; only 0 is refused.
    if (*n == 0) {
        err << "zank: " << mode << ": game number 0 deals nothing\n";
        return 2;
    }

    // The game keeps only a pointer to this stack Random, so the game must not be used after this
    // function returns.
    vmem::Random random;
    Game game;
    game.random = &random;
    game.music_on = false;
    // The deal of the game-number prompt, without its computer turns.
    set_up_game(game, *n);
    // Both modes deal the game first, and print-deal stops after this point.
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
    // A seat with no row in the last score sheet prints 0. If a seat has several rows, the last
    // one wins.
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
    // A missing file is not an error, because it only means no deal has finished yet, so it
    // returns 0.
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
