// What the deal reports, shown on the table: moving card frames, plates and
// boxes, windows, tones and tunes.
#pragma once

#include "zank/effects.hpp"

namespace zank {

// Carries out the deal's reports on the table by forwarding each call to the drawing, sound and
// toolkit routines. The table uses the single instance returned by screen_effects().
class ScreenEffects final : public Effects {
public:
    void tone(int hz, int times, int ms) override;
    void music_control(int command) override;
    // Returns at once while the speaker is off, so the music setting alone cannot make a sound.
    void play_tune(Tune tune) override;
    void wait_ms(int ms) override;

    void close_windows() override;
    void show_game_number(std::int32_t number) override;
    void draw_name_plate(int seat) override;
    void draw_deck(Card face) override;
    void remove_deck() override;
    void deal_card(int seat, Card card, int slot, bool face_up, bool travelling) override;
    // The face_up flag is ignored; the hand is laid out again from the seat alone.
    void redraw_hand(int seat, bool face_up) override;
    void start_blinking(int seat) override;
    void stop_blinking() override;

    void move_control_marker(int seat) override;
    void remove_control_marker() override;

    void raise_card(int seat, Card card, bool turn_face_up) override;
    void lower_card(int seat, Card card) override;
    void clear_table() override;
    void remove_pass_boxes() override;
    // Shows the hidden name plate again before drawing the play, as show_pass_box also does.
    void show_play(int seat, const CardSet& sorted_play) override;
    void close_up_hand(int seat) override;
    void show_pass_box(int seat) override;
    void show_message(int number, std::size_t table_size) override;
    void game_log_failed(std::int16_t code) override;

    // Counts the deal in the statistics only while game.deal_active is set, then opens the sheet.
    void show_score_sheet(const Game& game, const ScoreSheet& sheet) override;

    void dispatch_events() override;
    void clear_button_presses() override;
    // True after any left or right press since the last clear, or once a headless input script is
    // over.
    bool button_pressed() override;
    void wait_tick() override;
    void wait_for_button() override;
    void fatal(std::string_view message) override;
};

// The one instance the table uses.
ScreenEffects& screen_effects();

}  // namespace zank
