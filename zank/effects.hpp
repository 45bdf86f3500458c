// What the deal reports to whoever shows it.  The rules call these in the
// order the game performs them; the table screen turns them into moving
// frames, tones and tunes, a build without screen and speaker ignores them.
#pragma once

#include <cstdint>
#include <string_view>

#include "zank/cards.hpp"
#include "zank/game.hpp"

namespace zank {

enum class Tune { Main, Short };

class Effects {
public:
    virtual ~Effects() = default;

    // Sound.
    virtual void tone(int hz, int times, int ms) { (void)hz, (void)times, (void)ms; }
    virtual void music_control(int command) { (void)command; }
    virtual void play_tune(Tune tune) { (void)tune; }
    virtual void wait_ms(int ms) { (void)ms; }

    // The start of a deal.
    virtual void close_windows() {}
    virtual void show_game_number(std::int32_t number) { (void)number; }
    virtual void draw_name_plate(int seat) { (void)seat; }
    // Card 0 draws the back.
    virtual void draw_deck(Card face) { (void)face; }
    virtual void remove_deck() {}
    // Card `card` goes to slot `slot` (1-based) of `seat`'s hand; `travelling`
    // is false for the deck's last card, which is simply placed.
    virtual void deal_card(int seat, Card card, int slot, bool face_up, bool travelling) {
        (void)seat, (void)card, (void)slot, (void)face_up, (void)travelling;
    }
    // The hand of `seat` was re-sorted or turned; lay it out again.
    virtual void redraw_hand(int seat, bool face_up) { (void)seat, (void)face_up; }
    virtual void start_blinking(int seat) { (void)seat; }
    virtual void stop_blinking() {}

    // Control marker beside a name plate.
    virtual void move_control_marker(int seat) { (void)seat; }
    virtual void remove_control_marker() {}

    // Plays and passes.
    virtual void raise_card(int seat, Card card, bool turn_face_up) { (void)seat, (void)card, (void)turn_face_up; }
    virtual void lower_card(int seat, Card card) { (void)seat, (void)card; }
    virtual void clear_table() {}
    virtual void remove_pass_boxes() {}
    // The play in strength order, card i of n at x = 263 + 20 i - 10 n, y = 125.
    virtual void show_play(int seat, const CardSet& sorted_play) { (void)seat, (void)sorted_play; }
    virtual void close_up_hand(int seat) { (void)seat; }
    virtual void show_pass_box(int seat) { (void)seat; }
    virtual void show_message(int number, std::size_t table_size) { (void)number, (void)table_size; }

    // Settlement.
    virtual void show_score_sheet(const Game& game, const ScoreSheet& sheet) { (void)game, (void)sheet; }
    // The game log could not take the deal (a result code of
    // platform/io_codes.hpp); said once until a deal is logged again.
    virtual void game_log_failed(std::int16_t code) { (void)code; }

    // Between computer turns the toolkit may dispatch pending events.
    virtual void dispatch_events() {}
    // The AUTO loop: mouse presses stop it; the countdown between deals
    // waits one timer tick at a time.
    virtual void clear_button_presses() {}
    virtual bool button_pressed() { return false; }
    virtual void wait_tick() {}
    // A fatal planner fault: before the message the screen waits for a
    // mouse button press.
    virtual void wait_for_button() {}
    virtual void fatal(std::string_view message) { (void)message; }
};

// The headless build: nothing is shown or sounded.
inline Effects& no_effects() {
    static Effects none;
    return none;
}

}  // namespace zank
