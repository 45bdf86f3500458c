// What the rules ask of the screen, the speaker and the input devices.  The
// engine reports each effect here, in the order play needs them; the main
// screen implements this, a run without a screen uses NoEffects.
#pragma once

#include <cstdint>
#include <string_view>

namespace kestrin {

struct Game;
struct StatisticsWrite;

class Effects {
public:
    virtual ~Effects() = default;

    // ---- pointer, speaker, input ----
    virtual void hide_pointer() = 0;
    virtual void show_pointer() = 0;
    // Tone of hz, played `times` times for `ms` milliseconds (the screen side
    // applies the tempo divisor and the sound switch).
    virtual void tone(std::uint16_t hz, std::uint16_t times, std::uint16_t ms) = 0;
    // Clears the counts of mouse presses seen since the last clear.
    virtual void clear_button_history() = 0;
    // Throws away every waiting key.
    virtual void flush_keyboard() = 0;
    // True when a mouse button was pressed since clear_button_history or a
    // key is waiting: the cancel test of the search and of forward play.
    virtual bool input_pending() = 0;
    // Waits up to ms milliseconds (the pace of forward play), answering
    // true as soon as input is pending.
    virtual bool input_within(int ms) {
        (void)ms;
        return input_pending();
    }

    // ---- starting a game ----
    virtual void play_new_game_animation() = 0;
    // The first game enables the commands that wait for it.
    virtual void enable_game_commands() = 0;
    // Closes the tiles of the previous game and any box left above them.
    virtual void close_game_frames() = 0;
    virtual void show_game_number(std::int32_t number) = 0;
    // The player name changed (a saved game was loaded): redraw the name box.
    virtual void player_name_changed() = 0;
    // Opens position p's tile at its home point showing the face of
    // dealt_kind (before the raise of the single tiles).
    virtual void open_tile(int position, std::uint16_t dealt_kind) = 0;

    // ---- play ----
    virtual void hide_tile(int position) = 0;
    // Shows a tile again at whatever corner it has.
    virtual void show_tile(int position) = 0;
    // TILES and MOVES changed (tiles_left, candidate_pair_count).
    virtual void update_displays(const Game& game) = 0;
    // "Tile is Blocked!" or "Tiles DO NOT Match!" beside position's tile.
    virtual void show_message(int position, std::string_view text) = 0;
    // The rising signal and the congratulation box of a cleared board.
    virtual void open_congratulation() = 0;
    virtual void close_congratulation() = 0;
    // The redo list became non-empty (an undo) or empty (the last pair
    // redone, another pair taken, a new game).
    virtual void redo_changed(bool available) { (void)available; }

    // ---- the completion search ----
    virtual void open_progress_box() = 0;
    virtual void close_progress_box() = 0;
    virtual void open_level_box(std::uint16_t depth) = 0;
    virtual void show_level_count(std::uint16_t depth, int pairs_left) = 0;
    virtual void close_level_box(std::uint16_t depth) = 0;

    // An engine fault (a state the rules say cannot arise): the program's
    // effects end the program with the message and exit code 1.  The engine
    // records it in game.fatal first, and the operation that found it
    // returns without changing the game further should this return.
    virtual void fatal(std::string_view message) = 0;

    // The log could not take a game's line (a result code of
    // platform/io_codes.hpp); told once until a line is written again.
    virtual void log_not_written(std::int16_t code) { (void)code; }
    // The statistics could not be written, or their file was found damaged
    // (and kept aside, or not).
    virtual void statistics_not_saved(const StatisticsWrite& what) { (void)what; }
};

// Does nothing; no input ever arrives.  fatal prints the message on standard
// error and exits with code 1.
class NoEffects : public Effects {
public:
    void hide_pointer() override {}
    void show_pointer() override {}
    void tone(std::uint16_t, std::uint16_t, std::uint16_t) override {}
    void clear_button_history() override {}
    void flush_keyboard() override {}
    bool input_pending() override { return false; }
    void play_new_game_animation() override {}
    void enable_game_commands() override {}
    void close_game_frames() override {}
    void show_game_number(std::int32_t) override {}
    void player_name_changed() override {}
    void open_tile(int, std::uint16_t) override {}
    void hide_tile(int) override {}
    void show_tile(int) override {}
    void update_displays(const Game&) override {}
    void show_message(int, std::string_view) override {}
    void open_congratulation() override {}
    void close_congratulation() override {}
    void open_progress_box() override {}
    void close_progress_box() override {}
    void open_level_box(std::uint16_t) override {}
    void show_level_count(std::uint16_t, int) override {}
    void close_level_box(std::uint16_t) override {}
    [[noreturn]] void fatal(std::string_view message) override;
};

// One shared instance for callers that want no effects.
NoEffects& no_effects();

}  // namespace kestrin
