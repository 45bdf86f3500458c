// What the tile engine asks of the screen, done on the board: tiles as
// frames, the displays under the board, the message box, the congratulation
// box and the progress display of the completion search.
#pragma once

#include <string_view>

#include "kestrin/effects.hpp"
#include "toolkit/frames.hpp"
#include "toolkit/zoom_effects.hpp"

namespace kestrin::screen {

using toolkit::ScreenRect;

class BoardEffects : public Effects {
public:
    void hide_pointer() override;
    void show_pointer() override;
    void tone(std::uint16_t hz, std::uint16_t times, std::uint16_t ms) override;
    void clear_button_history() override;
    void flush_keyboard() override;
    bool input_pending() override;
    bool input_within(int ms) override;

    void play_new_game_animation() override;
    void enable_game_commands() override;
    void close_game_frames() override;
    void show_game_number(std::int32_t number) override;
    void player_name_changed() override;
    void open_tile(int position, std::uint16_t dealt_kind) override;

    void hide_tile(int position) override;
    void show_tile(int position) override;
    void update_displays(const Game& game) override;
    void show_message(int position, std::string_view text) override;
    void open_congratulation() override;
    void close_congratulation() override;
    void redo_changed(bool available) override;

    void open_progress_box() override;
    void close_progress_box() override;
    void open_level_box(std::uint16_t depth) override;
    void show_level_count(std::uint16_t depth, int pairs_left) override;
    void close_level_box(std::uint16_t depth) override;

    void fatal(std::string_view message) override;
    void log_not_written(std::int16_t code) override;
    void statistics_not_saved(const StatisticsWrite& what) override;
};

BoardEffects& board_effects();

// ---- the boxes of the table, drawn as the engine's effects draw them ----

// TILES and MOVES: the label once, the number on every update.
void draw_tiles_and_moves_labels();
// The game number box: label and number (0 before the first game).
void draw_game_number(const toolkit::Frame* box, std::int32_t number);
// The player name in the name box.
void draw_name_box();
// The clock's text in the clock box.
void draw_clock_text(std::string_view text);
// Redraws every tile's face in the tile set in force, absent tiles too.
void redraw_tile_faces();

// ---- what shows through the corners of a tile ----
//
// The blank tile leaves its corners transparent: there the tile under it
// shows.  A frame keeps the pixels it was opened over, so whenever what lies
// under a tile changes (a tile below taken or put back, a tile moved) the
// corners are taken again from the frame's save-under.

// Every visible tile whose frame overlaps the rectangle, in position order
// (lower tiles first), from `from` upwards.
void refresh_tiles_over(const ScreenRect& r, int from = 1);
// Every visible tile.
void refresh_all_tiles();

}  // namespace kestrin::screen
