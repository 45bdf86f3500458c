// One game of the tile solitaire: the deal by game number, the free list and
// the candidate pairs, removing and restoring pairs with the move history and
// the counters, undo and redo, hint, the tile click decisions and the start
// of a game.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "kestrin/effects.hpp"
#include "kestrin/layout.hpp"
#include "kestrin/options.hpp"
#include "vmem/random.hpp"

namespace kestrin {

// A text of position bytes (at most 255), like the free list or the
// candidate pairs.
struct PositionText {
    std::array<std::uint8_t, 255> bytes{};
    std::size_t length = 0;

    // Refused (false, nothing changed) when the text is full.
    [[nodiscard]] bool push_back(std::uint8_t b) {
        if (length >= bytes.size()) {
            return false;
        }
        bytes[length++] = b;
        return true;
    }
    std::uint8_t operator[](std::size_t i) const { return bytes[i]; }   // 0-based
    std::size_t size() const { return length; }
    bool empty() const { return length == 0; }
    void clear() { length = 0; }
    const std::uint8_t* begin() const { return bytes.data(); }
    const std::uint8_t* end() const { return bytes.data() + length; }
    std::span<const std::uint8_t> view() const { return {bytes.data(), length}; }
};

// The removed pairs, newest first, two position bytes per pair.
struct MoveHistory {
    std::array<std::uint8_t, kPositions> bytes{};
    std::size_t length = 0;

    std::size_t size() const { return length; }
    bool empty() const { return length == 0; }
    std::span<const std::uint8_t> view() const { return {bytes.data(), length}; }
    // Refused (false, nothing changed) when the history is full.
    [[nodiscard]] bool push_front(std::uint8_t a, std::uint8_t b);
    void pop_front();   // drops the newest pair
    void clear() { length = 0; }
};

// The date written in the log.
struct LogDate {
    int year = 1990;   // full year
    int month = 1;     // 1..12
    int day = 1;       // 1..31
};
LogDate system_today();

struct GameState {
    std::int32_t game_number = 0;
    std::array<std::uint8_t, kPositions + 1> deal{};   // deal[p]: stored kind of p
    MoveHistory history;
    // The pairs taken back by undo that redo can put back, the last one
    // undone first; any other pair removed ends the list.  Not saved.
    MoveHistory redo;
    std::uint16_t moves_count = 0;
    std::uint16_t hint_count = 0;
    std::uint16_t undo_count = 0;
    std::int32_t elapsed_seconds = 0;
    bool not_completed = false;
    bool congratulation_open = false;
    bool logged = false;
    bool untouched = true;
    bool game_started = false;
};

// Everything one run of the game works on.
struct Game {
    Board board;
    GameState state;
    Settings settings;
    vmem::Random* random = &vmem::global_random();
    Effects* effects = &no_effects();
    // The last engine fault (report_fault); the operation that found it
    // returned without changing the game further.
    std::string fatal;
    std::filesystem::path directory = ".";       // where the log is kept
    // The player was told that the log failed, and no line was written since.
    bool log_failure_told = false;
    // Games are counted in the statistics file (the program's screen; the
    // searches and the command-line modes do not).
    bool keep_statistics = false;
    // The same for the statistics file.
    bool statistics_failure_told = false;
    std::function<LogDate()> today = system_today;
};

// An engine fault: recorded in game.fatal and reported through the effects
// (the program ends there; tests record it).
void report_fault(Game& game, std::string_view message);

// ---- deal ----

// The 144 kinds in deck order, shuffled in two passes (288 draws).
std::array<std::uint8_t, kPositions> shuffle_tiles(vmem::Random& random);
// Deals from the current generator state: fills the deal text, kinds and
// present flags (no effects).
void deal_layout(Game& game);
// The board of game n as dealt (no effects).
Board dealt_board(std::int32_t n);
// The whole start of a game from the current generator state.
void start_game(Game& game);

// ---- board rules ----

PositionText free_tiles(const Board& board);
// Pairs of free tiles of equal kind, the highest free position first, each
// paired with the lower tiles of its kind in ascending order; at most 127.
PositionText candidate_pairs(const Board& board);
inline constexpr std::size_t kMaxCandidatePairs = 127;

int tiles_left(const GameState& state);
int candidate_pair_count(const Board& board);

// Takes a present, free pair of equal kind off the board and ends the redo
// list.  A cleared board completes the game (log line, animation,
// congratulation box).
void remove_pair(Game& game, int a, int b);
// Puts back the newest pair of the history; a and b must be its two bytes in
// order, anything else is the fatal "Undo is out of sync.".
void restore_pair(Game& game, int a, int b);

// The [!] button.  The pair taken back goes on the redo list.
void undo(Game& game);
// Redo: takes the last pair undone off the board again, counted as a move
// (not as an undo); false, with a beep, when the redo list is empty.
bool redo(Game& game);

// ---- hint ----

struct Hint {
    PositionText pairs;   // the candidate list made when the hint began
    std::size_t k = 0;    // 0-based place of the pair shown
    int first() const { return pairs[k]; }
    int second() const { return pairs[k + 1]; }
};
// Begins a hint: nullopt (and a beep) when no pair is left, otherwise the
// first pair is shown and counted.
std::optional<Hint> begin_hint(Game& game);
// Another click on [?]: the next pair, wrapping to the first; counted.
void next_hint(Game& game, Hint& hint);
// The remove button: takes the pair shown.
void take_hint(Game& game, const Hint& hint);

// ---- tile clicks ----

inline constexpr std::string_view kTileBlocked = "Tile is Blocked!";
inline constexpr std::string_view kTilesDoNotMatch = "Tiles DO NOT Match!";

// First click on the tile at p: true when p is free and becomes selected;
// otherwise the blocked message is shown.
bool select_tile(Game& game, int p);

// Whether a second click on the tile at q takes it with the selected p:
// q is another tile, present, free and of p's kind.
bool pair_matches(const Board& board, int p, int q);

// Where the second click of a selection landed.
enum class ClickTarget { Nothing, SelectedTile, OtherFrame, Tile };
enum class SecondClick { Ended, Beeped, Mismatch, Removed };
// The second click of a selection of p: on a tile q (target tile), q is
// taken with p when free and of p's kind, otherwise the mismatch message.
// Before a removal (pair_matches) the caller shows p's tile again if the
// blink hid it, so that the removal hides a shown tile; a refused pair keeps
// the blink's state while its message is up.
SecondClick second_click(Game& game, int p, ClickTarget target, int q = 0);

// ---- the clock ----

// Adds one second; returns the "MM:SS" text of the clock box.
std::array<char, 6> clock_tick(GameState& state);
// Minutes and seconds of elapsed time, minutes folded into 40..99 above 99.
std::array<char, 6> clock_text(std::int32_t elapsed_seconds);

}  // namespace kestrin
