// The players' statistics: for each player name the games started and
// cleared, the best and the average time to clear, the current and the
// longest run of cleared games and the tiles left in the games not cleared.
// Kept in a small file of their own, "KESTRIN.STA", replaced whole after
// every game that ends; a damaged file is kept aside as "KESTRIN.STA.bad",
// never written over.
//
// A game counts once a pair was taken (a deal left untouched does not), at
// the moments its log line is due: cleared when its last pair goes (at the
// time on the clock then), not cleared with the tiles it has left when
// another game is dealt, replayed or loaded, or the program ends.  A game
// cleared, undone and cleared again counts once.  Each replay or load of a
// game is a game of its own.  The name is the player name in force then.
//
// The file, little-endian: the signature text "KSTATS1" (a length byte 7
// and the characters), a 16-bit count of players, then per player in
// ascending order of names 36 bytes: the name as a text of at most 7
// characters (a length byte and room for 7, zeros after the name) and seven
// 32-bit unsigned numbers in the order of PlayerStatistics.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kestrin {

struct Game;

inline constexpr const char* kStatisticsFileName = "KESTRIN.STA";
inline constexpr std::size_t kStatisticsHeaderSize = 10;
inline constexpr std::size_t kStatisticsRecordSize = 36;
inline constexpr std::size_t kMaxStatisticsPlayers = 65535;

struct PlayerStatistics {
    std::string name;
    std::uint32_t started = 0;
    std::uint32_t cleared = 0;
    std::uint32_t best_seconds = 0;    // the fastest clearing; 0 until one
    std::uint32_t total_seconds = 0;   // of all cleared games, for the average
    std::uint32_t current_run = 0;     // cleared games since the last not cleared
    std::uint32_t longest_run = 0;
    std::uint32_t tiles_left = 0;      // summed over the games not cleared

    bool operator==(const PlayerStatistics&) const = default;
};

// One entry per name, in ascending order of names.
using Statistics = std::vector<PlayerStatistics>;

// How a game ended.
struct GameResult {
    bool cleared = false;
    std::int32_t seconds = 0;   // the clock (cleared games)
    int tiles_left = 0;         // (games not cleared)
};

// Adds the game to the name's figures (a new name gets an entry in its
// place); false, nothing changed, when a new name does not fit or the games
// started are at their largest count.  Sums stop at their largest value.
bool add_game(Statistics& players, std::string_view name, const GameResult& result);
const PlayerStatistics* find_player(const Statistics& players, std::string_view name);
// The average time to clear in whole seconds (rounded), 0 with none cleared.
std::uint32_t average_seconds(const PlayerStatistics& p);
// "M:SS" with as many minutes as it takes ("2:05", "125:00").
std::string duration_text(std::uint32_t seconds);

std::vector<std::uint8_t> encode_statistics(const Statistics& players);
// nullopt for anything this program does not write: another signature or
// size, names out of order or repeated, a name longer than 7 or not followed
// by zeros, or figures
// that do not agree (more cleared than started, a run longer than the
// clearings, times without a clearing, more tiles left than the games not
// cleared can have).
std::optional<Statistics> decode_statistics(std::span<const std::uint8_t> bytes);

enum class StatisticsFile : std::uint8_t { Missing, Read, Damaged };
struct StatisticsRead {
    StatisticsFile state = StatisticsFile::Missing;
    Statistics players;
};
// Reads the file; it is never changed here.
StatisticsRead read_statistics(const std::filesystem::path& file);

// What became of the file when it was checked or written.
struct StatisticsWrite {
    std::int16_t code = 0;     // result code of platform/io_codes.hpp, 0 when all went well
    bool damaged = false;      // the file found was damaged ...
    bool kept_aside = false;   // ... and was renamed to KESTRIN.STA.bad
    bool ok() const { return code == 0 && !damaged; }
};
// At start-up: a damaged file is kept aside.  The code is that of the
// renaming when it failed.
StatisticsWrite check_statistics_file(const std::filesystem::path& file);
// Reads the file, adds the game and replaces the file whole.  A damaged
// file is kept aside first and the figures start again; when it cannot be
// kept aside, nothing is written.
StatisticsWrite record_game(const std::filesystem::path& file, std::string_view name, const GameResult& result);

// The game on the board ends (the moments of its log line): counted once
// when a pair was taken, if the game keeps statistics.  Call before the log
// line is written (the line marks the game as done).
StatisticsWrite write_game_statistics(Game& game);
// The same during play: a failure is told through the effects, once until
// the file is written again; a damaged file kept aside is told each time.
void count_game(Game& game);

// --stats: one line per name for the file in `file`, nothing (and a line on
// `err`) when there is no file yet; exit code 0, or 1 with a message on
// `err` when the file is damaged (it is not changed).
int print_statistics(const std::filesystem::path& file, std::ostream& out, std::ostream& err);
// The lines of print_statistics, in order of names: "NAME started S cleared
// C best B average A run R longest L left T", times as M:SS ("-" before a
// clearing), an empty name as "(none)".
std::string statistics_lines(const Statistics& players);

inline constexpr std::string_view kStatsHelp =
    "  --stats               print the players' statistics, one line per name:\n"
    "                        NAME started S cleared C best B average A run R\n"
    "                        longest L left T (games started and cleared, best and\n"
    "                        average time to clear, current and longest run of\n"
    "                        cleared games, tiles left in games not cleared)\n";

}  // namespace kestrin
