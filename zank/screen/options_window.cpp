/*
 * Runs the OPTS menu, a modal column of ten text buttons, each tied by a kEntries entry to the
 * function that opens its own window or saves. open_options_window makes one click area per entry,
 * in entry order. It dispatches each click back to its action by index until OK is clicked, and
 * then lets the computer move if the seat to play is no longer a person's. current_settings
 * gathers the live values from the game, the mouse driver and the sound settings into one Settings
 * record. save_options stores that record on the table, writes it, and then writes the pace to its
 * own file.
 */
#include "zank/screen/options_window.hpp"

#include <array>
#include <optional>
#include <string>

#include "sound/sound_settings.hpp"
#include "sound/tone.hpp"
#include "toolkit/buttons.hpp"
#include "toolkit/input.hpp"
#include "toolkit/mouse_sensitivity_window.hpp"
#include "toolkit/sound_test_window.hpp"
#include "zank/deal.hpp"
#include "zank/screen/message_window.hpp"
#include "zank/screen/names_window.hpp"
#include "zank/screen/number_prompt.hpp"
#include "zank/screen/players_window.hpp"
#include "zank/screen/screen_effects.hpp"
#include "zank/screen/switch_windows.hpp"
#include "zank/screen/table.hpp"
#include "zank/screen/table_windows.hpp"

namespace zank {

namespace {

using toolkit::ClickArea;
using toolkit::Frame;

void open_mouse_window() { toolkit::mouse_sensitivity_window(160, 75); }

void open_sound_test_window() {
    toolkit::SoundTestWindow();
    // Copied after the window closes, so the game's tempo follows whatever divisor the sound
    // settings hold then.
    table().game.tempo = sound::sound_settings().tempo_divisor;
}

void open_goal_prompt() {
    Game& g = table().game;
    // 0, a text that is not a number or Escape keeps the old goal; the
    // prompt refuses a number the 16-bit goal cannot hold.
    const std::optional<std::int32_t> goal = run_number_prompt(kGoalPrompt, std::to_string(g.goal));
    // A reply of 65535 is stored as it is; 65536, 0 or -5 leave g.goal as it was.
    if (goal && *goal > 0 && *goal <= 0xFFFF) g.goal = static_cast<std::uint16_t>(*goal);
}

// The rising sweep says the settings were saved; a failure says why
// instead, and no sweep plays.
void save_options() {
    Table& t = table();
    // t.settings is replaced before anything is written, so it holds the current values even when
    // the write below fails.
    t.settings = current_settings();
    const std::int16_t rc = save_settings(std::string(kSettingsFile), t.settings);
    // The pace is written even when the settings write failed; only the first failure is reported,
    // and either failure stops the sweep.
    const std::int16_t pace_rc = write_pace_file(std::string(kPaceFile), t.saved_pace);
    if (rc != 0) {
        show_write_failure_window("The settings were not saved", kSettingsFile, rc);
    } else if (pace_rc != 0) {
        show_write_failure_window("The pace was not saved", kPaceFile, pace_rc);
    } else {
        sound::ToneSweep(200, 1000, 2);
    }
}

// One menu button: its label, its top y, its width in pixels and the function a click on it runs.
struct Entry {
    std::string_view label;
    std::int16_t y;
    std::int16_t width;
    void (*action)();
};
// Listed top to bottom. The index of an entry is also the index of its click area in
// open_options_window, which is how a click finds its action; SAVE is narrower than the rest.
constexpr std::array<Entry, 10> kEntries = {{{"PLAYERS", 120, 100, &open_players_window},
                                             {"PACE", 140, 100, &open_pace_window},
                                             {"NAMES", 160, 100, &open_names_window},
                                             {"MOUSE", 180, 100, &open_mouse_window},
                                             {"SOUND", 200, 100, &open_sound_test_window},
                                             {"SPEAKER", 220, 100, &open_speaker_window},
                                             {"GOALS", 240, 100, &open_goal_prompt},
                                             {"GAME LOG", 260, 100, &open_game_log_window},
                                             {"MUSIC", 280, 100, &open_music_window},
                                             {"SAVE", 300, 55, &save_options}}};

}  // namespace

// Starts from settings_from(game, stored settings), then overwrites the mouse and sound fields
// with the values the driver and the sound settings hold now.
Settings current_settings() {
    Table& t = table();
    Settings s = settings_from(t.game, t.settings);
    const toolkit::Sensitivity m = toolkit::get_mouse_sensitivity();
    s.mouse_horizontal = m.horizontal;
    s.mouse_vertical = m.vertical;
    s.mouse_threshold = m.double_speed;
    s.sound_on = sound::sound_settings().sound_on;
    s.tempo = sound::sound_settings().tempo_divisor;
    // When t.music_off_for_run is set, music_on is taken from the stored settings instead of from
    // settings_from, so saving keeps the stored choice.
    if (t.music_off_for_run) s.music_on = t.settings.music_on;
    return s;
}

void open_options_window() {
    // The column of the settings with PLAYERS and PACE on top.
    Frame* f = open_modal_window(120, 110, 250, 320);
    toolkit::begin_frame_drawing_all(f);
    draw_panel(120, 110, 250, 320);
    toolkit::end_frame_drawing();
    // areas[i] belongs to kEntries[i].
    std::array<ClickArea*, kEntries.size()> areas{};
    for (std::size_t i = 0; i < kEntries.size(); ++i) {
        areas[i] = toolkit::add_text_button(f, 135, kEntries[i].y, kEntries[i].width, kEntries[i].label,
                                            &toolkit::none_procedure);
    }
    ClickArea* ok = add_ok_button(f, 200, 300);
    for (;;) {
        // A click that matches no area runs nothing, and the loop simply waits again.
        const ClickArea* a = wait_for_click(f, ok);
        if (a == ok) break;
        for (std::size_t i = 0; i < areas.size(); ++i)
            if (a == areas[i]) kEntries[i].action();
    }
    close_modal_window(f);

    // A seat switched to the computer while it was to move plays now.
    Game& g = table().game;
    if (g.deal_active && !g.deal_over && !g.player(g.current).human) run_computers(g, screen_effects());
}

}  // namespace zank
