/*
 * Runs the small two-state switch windows for the speaker, the game log, the music and the pace.
 * Each window is a constant SwitchWindow that gives its rectangle, its title, whether it has an OK
 * button, and a pair of functions that read and set the setting. run_switch_window opens a modal
 * window and draws two label buttons, with the button of the current state held down. It then
 * polls clicks until OK or Escape is used, or, in a window without OK, until the first change. A
 * setting changes on the click itself, not on OK, so leaving by Escape keeps a change already
 * made.
 */
#include "zank/screen/switch_windows.hpp"

#include <string_view>

#include "graphics/graph.hpp"
#include "graphics/text_settings.hpp"
#include "platform/int16.hpp"
#include "platform/keyboard_map.hpp"
#include "sound/music_player.hpp"
#include "sound/sound_settings.hpp"
#include "sound/tone.hpp"
#include "toolkit/buttons.hpp"
#include "toolkit/dispatch.hpp"
#include "toolkit/escape_key.hpp"
#include "toolkit/panels_labels.hpp"
#include "zank/screen/screen_effects.hpp"
#include "zank/screen/table.hpp"
#include "zank/screen/table_windows.hpp"

namespace zank {

namespace {

using toolkit::ClickArea;
using toolkit::Frame;

using platform::s16;

// Everything one switch window needs. state and set are the only link to the setting, so adding a
// window needs just a new constant and an open function.
struct SwitchWindow {
    std::uint16_t x1, y1, x2, y2;
    std::string_view title;  // centred on title_x, its top at y = 180
    std::int16_t title_x;
    bool ok_button;  // at (290, 205); without it, switching closes the window
    bool (*state)();
    void (*set)(bool on);
    // Labels of the two buttons; only the pace window replaces them.
    std::string_view on_label = "ON", off_label = "OFF";
};

constexpr std::int16_t kTitleY = 180;
constexpr std::int16_t kOkX = 290, kOkY = 205;

bool speaker_on() { return sound::sound_settings().sound_on; }
// Turning the speaker on plays a 500 Hz tone at once, which confirms the change.
void set_speaker(bool on) {
    sound::sound_settings().sound_on = on;
    if (on) {
        sound::Tone(500, 1, 500);
    } else {
        // Every sound of the program stops, the music too.
        sound::MusicControl(sound::kMusicStop);
    }
}

bool game_log_on() { return table().game.game_log_on; }
void set_game_log(bool on) { table().game.game_log_on = on; }

bool music_on() { return table().game.music_on; }
// Any choice made here also clears the table's music_off_for_run. The tune goes through
// screen_effects, so it stays silent while the speaker is off.
void set_music(bool on) {
    table().game.music_on = on;
    table().music_off_for_run = false;
    if (on) {
        screen_effects().play_tune(Tune::Main);
    } else {
        sound::MusicControl(sound::kMusicStop);
    }
}

// The Sound, Music and Pace windows are 140 wide with the title centred at 270, the middle of 200
// to 340. The Game Log window is 100 wide, centred at 250.
constexpr SwitchWindow kSpeaker{200, 175, 340, 235, "Sound", 270, true, &speaker_on, &set_speaker};
constexpr SwitchWindow kGameLog{200, 175, 300, 235, "Game Log", 250, false, &game_log_on, &set_game_log};
constexpr SwitchWindow kMusic{200, 175, 340, 235, "Music", 270, true, &music_on, &set_music};

// The pace: "NORM" holds each computer play a moment, "FAST" plays on.
bool pace_normal() { return table().pace == Pace::Normal; }
void set_pace(bool normal) {
    Table& t = table();
    t.pace = normal ? Pace::Normal : Pace::Fast;
    // The choice is stored in saved_pace as well as in pace.
    t.saved_pace = t.pace;
}
constexpr SwitchWindow kPace{200, 175, 340, 235, "Pace", 270, true, &pace_normal, &set_pace, "NORM", "FAST"};

// Positions, click areas and labels of the two buttons, shared by run_switch_window and
// show_state.
struct Buttons {
    std::int16_t on_x, off_x, y;
    ClickArea* on;
    ClickArea* off;
    std::string_view on_label, off_label;
};

// Both buttons drawn afresh, the one of the current state held down (its
// face inverted, so that it stays plain to see) and the other the only one
// that can be chosen.
void show_state(Frame* f, const Buttons& b, bool on) {
    toolkit::begin_frame_drawing_all(f);
    // Clears the strip under both buttons before they are redrawn. For the first button at x 210
    // and the second at 250, y 205, it fills (208, 203)-(289, 221).
    fill_panel_pattern(s16(b.on_x - 2), s16(b.y - 2), s16(b.off_x + 39), s16(b.y + 16));
    toolkit::end_frame_drawing();
    toolkit::draw_label_button(f, b.on_x, b.y, b.on_label);
    toolkit::draw_label_button(f, b.off_x, b.y, b.off_label);
    ClickArea* current = on ? b.on : b.off;
    ClickArea* other = on ? b.off : b.on;
    // The current state's button is shown inverted and made inactive, and the other is made
    // active, so only a change can be picked.
    toolkit::invert_click_areas(f, current, nullptr);
    current->active = 0;
    other->active = 1;
}

void run_switch_window(const SwitchWindow& w) {
    Frame* f = open_modal_window(w.x1, w.y1, w.x2, w.y2);
    toolkit::begin_frame_drawing_all(f);
    draw_panel(s16(w.x1), s16(w.y1), s16(w.x2), s16(w.y2));
    graphics::SetTextJustify(graphics::kJustifyCentre, graphics::kJustifyTop);
    toolkit::draw_outlined_text(w.title_x, kTitleY, w.title);
    graphics::SetTextJustify(graphics::kJustifyLeft, graphics::kJustifyTop);
    toolkit::end_frame_drawing();

    // The buttons sit 10 and 50 pixels in from the left edge, 30 down. For a window at (200, 175)
    // that is (210, 205) and (250, 205), on the same row as OK at (290, 205).
    Buttons b{s16(w.x1 + 10), s16(w.x1 + 50), s16(w.y1 + 30), nullptr, nullptr, w.on_label, w.off_label};
    b.on = toolkit::add_label_button(f, b.on_x, b.y, b.on_label, &toolkit::none_procedure);
    b.off = toolkit::add_label_button(f, b.off_x, b.y, b.off_label, &toolkit::none_procedure);
    ClickArea* ok = w.ok_button ? add_ok_button(f, kOkX, kOkY) : nullptr;
    show_state(f, b, w.state());
    while (platform::bios_key_available()) platform::bios_read_key();

    for (;;) {
        ClickArea* a = toolkit::poll_click(f);
        if (a != nullptr && a == ok) break;
        if (a != nullptr && (a == b.on || a == b.off)) {
            const bool on = a == b.on;
            // A click that matches the current state does nothing. A real change clicks a short
            // 1500 Hz tone, applies the setting, then redraws the buttons.
            if (on != w.state()) {
                sound::Tone(1500, 1, 1);
                w.set(on);
                show_state(f, b, on);
                // Without an OK button, the first change closes the window.
                if (!w.ok_button) break;
            }
        }
        // Escape closes the window as its OK does (or, without one, as
        // leaving the state as it is).
        if (toolkit::take_escape()) break;
    }
    close_modal_window(f);
}

}  // namespace

// One entry per window; each opens its window and returns only when it has closed.
void open_speaker_window() { run_switch_window(kSpeaker); }
void open_game_log_window() { run_switch_window(kGameLog); }
void open_music_window() { run_switch_window(kMusic); }
void open_pace_window() { run_switch_window(kPace); }

}  // namespace zank
