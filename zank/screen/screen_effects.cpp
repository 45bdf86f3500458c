#include "zank/screen/screen_effects.hpp"

#include <algorithm>

#include "graphics/modes.hpp"
#include "platform/clock.hpp"
#include "platform/delay.hpp"
#include "platform/host_events.hpp"
#include "platform/int16.hpp"
#include "sound/music_player.hpp"
#include "sound/sound_settings.hpp"
#include "sound/tone.hpp"
#include "sound/tunes.hpp"
#include "toolkit/dispatch.hpp"
#include "toolkit/input.hpp"
#include "zank/game_log.hpp"
#include "toolkit/tasks.hpp"
#include "zank/screen/blinking.hpp"
#include "zank/screen/card_frames.hpp"
#include "zank/screen/message_window.hpp"
#include "zank/screen/score_sheet.hpp"
#include "zank/screen/stats_keeper.hpp"
#include "zank/screen/table.hpp"
#include "zank/screen/table_decor.hpp"

namespace zank {

namespace {

using platform::s16;

// HELP's pass box goes again after this many ticks (about 0.7 s); the
// player may go on meanwhile.
constexpr std::uint16_t kHelpPassTicks = 13;

std::uint16_t end_help_pass(std::uint32_t, std::uint32_t) {
    toolkit::remove_task(kHelpPassTicks, &end_help_pass);
    Table& t = table();
    // A play or a pass meanwhile took the box over (or away).
    if (t.help_pass_seat != 0) {
        toolkit::Frame*& box = t.pass_boxes[seat_index(t.help_pass_seat)];
        if (box != nullptr) toolkit::frame_close(box);
        box = nullptr;
        t.help_pass_seat = 0;
    }
    return 1;
}

// Holds the table still for a while; the timer tasks (the blinking plate)
// keep running.
void hold_still(int ms) {
    const std::uint64_t end = platform::now_us() + static_cast<std::uint64_t>(ms) * 1000u;
    for (std::uint64_t now = platform::now_us(); now < end; now = platform::now_us()) {
        // A tick at most, so that the tasks run on time.
        platform::wait_host_events(std::min<std::uint64_t>(end - now, 55000));
        toolkit::pump_input();
        toolkit::run_supervisor_pass();
    }
}

}  // namespace

ScreenEffects& screen_effects() {
    static ScreenEffects fx;
    return fx;
}

void ScreenEffects::tone(int hz, int times, int ms) { sound::Tone(s16(hz), s16(times), s16(ms)); }
void ScreenEffects::music_control(int command) { sound::MusicControl(s16(command)); }
void ScreenEffects::play_tune(Tune tune) {
    // With the speaker off the program is silent, music included.
    if (!sound::sound_settings().sound_on) return;
    sound::PlayTune(tune == Tune::Main ? sound::main_tune() : sound::short_tune());
}
void ScreenEffects::wait_ms(int ms) {
    if (ms > 0) platform::delay_us(static_cast<std::uint64_t>(ms) * 1000u);
}

void ScreenEffects::close_windows() {
    Table& t = table();
    close_score_sheet();
    stop_blinking_task();
    zank::remove_pass_boxes();
    clear_centre();
    for (int seat = 1; seat <= 4; ++seat) close_hand(seat);
    zank::remove_deck();
    zank::remove_control_marker();
    t.next_sort = 0;
}

void ScreenEffects::show_game_number(std::int32_t number) {
    // A new deal: AUTO has played none of it unless it runs.
    table().auto_in_deal = table().auto_running;
    draw_game_number(number);
}
void ScreenEffects::draw_name_plate(int seat) { zank::draw_name_plate(seat); }
void ScreenEffects::draw_deck(Card face) { zank::draw_deck(face); }
void ScreenEffects::remove_deck() { zank::remove_deck(); }
void ScreenEffects::deal_card(int seat, Card card, int slot, bool face_up, bool travelling) {
    deal_card_frame(seat, card, slot, face_up, travelling);
}
void ScreenEffects::redraw_hand(int seat, bool) { lay_out_hand(seat); }
void ScreenEffects::start_blinking(int) { start_blinking_task(); }
void ScreenEffects::stop_blinking() { stop_blinking_task(); }

void ScreenEffects::move_control_marker(int seat) { zank::move_control_marker(seat); }
void ScreenEffects::remove_control_marker() { zank::remove_control_marker(); }

void ScreenEffects::raise_card(int seat, Card card, bool turn_face_up) { raise_card_frame(seat, card, turn_face_up); }
void ScreenEffects::lower_card(int seat, Card card) { lower_card_frame(seat, card); }
void ScreenEffects::clear_table() { clear_centre(); }
void ScreenEffects::remove_pass_boxes() { zank::remove_pass_boxes(); }
void ScreenEffects::show_play(int, const CardSet& sorted_play) {
    // The turn moves on: the blinking starts again on the new mover.
    show_hidden_plate();
    show_centre_play(sorted_play);
}
void ScreenEffects::close_up_hand(int seat) { zank::close_up_hand(seat); }
void ScreenEffects::show_pass_box(int seat) {
    show_hidden_plate();
    zank::show_pass_box(seat);
}
void ScreenEffects::computer_played() {
    if (table().pace == Pace::Normal) hold_still(kPacePauseMs);
}

void ScreenEffects::show_help_pass(int seat) {
    Table& t = table();
    // A box that is up already (a pass of this trick) stays as it is.
    if (t.pass_boxes[seat_index(seat)] != nullptr) return;
    zank::show_pass_box(seat);
    t.help_pass_seat = seat;
    toolkit::add_task(kHelpPassTicks, &end_help_pass, 0, 0);
}

void ScreenEffects::show_message(int number, std::size_t table_size) { show_message_window(number, table_size); }

void ScreenEffects::game_log_failed(std::int16_t code) {
    show_write_failure_window("This deal was not logged", kGameLogFile, code);
}

void ScreenEffects::show_score_sheet(const Game& game, const ScoreSheet& sheet) {
    if (game.deal_active) count_finished_deal(game, sheet);
    open_score_sheet(game, sheet);
}

void ScreenEffects::dispatch_events() { toolkit::run_supervisor_pass(); }

void ScreenEffects::clear_button_presses() {
    toolkit::read_pointer();
    toolkit::clear_button_history();
}

bool ScreenEffects::button_pressed() {
    toolkit::read_pointer();
    const toolkit::PointerState& p = toolkit::pointer_state();
    // A headless script that has run out stops AUTO as a click would.
    return p.left_presses != 0 || p.right_presses != 0 || toolkit::input_script_over();
}

void ScreenEffects::wait_tick() {
    const std::uint64_t tick = platform::bios_ticks();
    while (platform::bios_ticks() == tick) toolkit::wait_for_time(1);
}

void ScreenEffects::wait_for_button() {
    toolkit::clear_button_history();
    while (!button_pressed()) toolkit::wait_for_input(1);
}

void ScreenEffects::fatal(std::string_view message) { graphics::FatalGraphicsError(message); }

}  // namespace zank
