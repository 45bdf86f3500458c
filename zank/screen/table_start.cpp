#include "zank/screen/table_start.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "graphics/modes.hpp"
#include "platform/host.hpp"
#include "platform/program_options.hpp"
#include "platform/whole_files.hpp"
#include "sound/music_player.hpp"
#include "sound/sound_settings.hpp"
#include "sound/tunes.hpp"
#include "toolkit/dispatch.hpp"
#include "toolkit/input.hpp"
#include "toolkit/tasks.hpp"
#include "toolkit/widget_style.hpp"
#include "vmem/clock_seed.hpp"
#include "vmem/random.hpp"
#include "zank/deal.hpp"
#include "zank/player_kinds_file.hpp"
#include "zank/screen/message_window.hpp"
#include "zank/screen/screen_effects.hpp"
#include "zank/screen/table.hpp"
#include "zank/screen/table_commands.hpp"
#include "zank/screen/table_decor.hpp"
#include "zank/screen/stats_keeper.hpp"
#include "zank/screen/table_exit.hpp"
#include "zank/screen/title_window.hpp"

namespace zank {

namespace {

constexpr std::uint16_t kFirstDealDelay = 9;  // ticks, about half a second

std::uint16_t first_deal(std::uint32_t, std::uint32_t) {
    toolkit::remove_task(kFirstDealDelay, &first_deal);
    if (!table().game.deal_active) start_new_deal();
    return 1;
}

void apply_to_devices(const Settings& s) {
    sound::SoundSettings& sound = sound::sound_settings();
    sound.sound_on = s.sound_on;
    sound.tempo_divisor = s.tempo;
}

void load_table_settings() {
    Table& t = table();
    // Temporary files a killed run left beside the settings go first.
    platform::remove_stale_temporaries(std::filesystem::path(t.game.log_path).parent_path());
    const SettingsFile read = load_settings(std::string(kSettingsFile), t.settings);
    t.settings_read = read == SettingsFile::Read;
    t.settings_damaged = read == SettingsFile::Damaged;
    if (t.settings_damaged) t.settings_kept_aside = platform::keep_aside(std::string(kSettingsFile)) == 0;
    apply_settings(t.game, t.settings);
    apply_to_devices(t.settings);
    if (t.settings_read) {
        toolkit::set_mouse_sensitivity({t.settings.mouse_horizontal, t.settings.mouse_vertical, t.settings.mouse_threshold});
    }
    // The pace: the switch, else the file, else normal; a headless run has
    // nobody to follow the play and plays on at once unless told otherwise.
    const std::optional<Pace> from_file = read_pace_file(std::string(kPaceFile));
    const std::optional<std::string> from_switch = platform::switch_value(kPaceSwitch);
    const Pace fallback = platform::backend() == platform::Backend::Headless ? Pace::Fast : Pace::Normal;
    t.saved_pace = from_file.value_or(Pace::Normal);
    t.pace = from_switch ? pace_from_word(*from_switch).value_or(fallback) : from_file.value_or(fallback);
    // The kinds of the computer players: all classic without their file.
    t.player_kinds_damaged =
        read_player_kinds_file(std::string(kPlayerKindsFile), t.game.kinds) == PlayerKindsFile::Damaged;
}

// A damaged file of the computer players' kinds is kept aside for the
// player to look at, and every seat plays the classic way; one that cannot
// be kept aside is not written over.
void set_aside_damaged_player_kinds() {
    Table& t = table();
    if (!t.player_kinds_damaged) return;
    constexpr std::array<std::string_view, 2> kKept = {"and every computer seat plays", "the classic way."};
    constexpr std::array<std::string_view, 2> kLeft = {"every computer seat plays", "the classic way."};
    t.player_kinds_stuck = !keep_damaged_file_aside("The computer players file", kPlayerKindsFile, kKept, kLeft);
}

void show_damaged_settings_notice() {
    const Table& t = table();
    const std::string kept = "it was kept as " + std::string(kSettingsFile) + ".bad,";
    const std::array<std::string_view, 4> aside = {"The settings file zank.usr was", "damaged and is not used:",
                                                   kept, "and the defaults are in force."};
    const std::array<std::string_view, 3> left = {"The settings file zank.usr is", "damaged and is not used:",
                                                  "the defaults are in force."};
    if (t.settings_kept_aside) {
        show_notice_window(aside);
    } else {
        show_notice_window(left);
    }
}

// The first run writes the file: the defaults and the mouse driver's values.
// A damaged file is told of first; one that could not be kept aside is not
// written over.
void save_first_settings() {
    Table& t = table();
    if (t.settings_read) return;
    if (t.settings_damaged) show_damaged_settings_notice();
    if (t.settings_damaged && !t.settings_kept_aside) return;
    const toolkit::Sensitivity m = toolkit::get_mouse_sensitivity();
    t.settings.mouse_horizontal = m.horizontal;
    t.settings.mouse_vertical = m.vertical;
    t.settings.mouse_threshold = m.double_speed;
    if (const std::int16_t rc = save_settings(std::string(kSettingsFile), t.settings); rc != 0)
        show_write_failure_window("The settings were not saved", kSettingsFile, rc);
}

}  // namespace

bool no_music_switch(const std::vector<std::string>& parameters) {
    for (std::string p : parameters) {
        std::transform(p.begin(), p.end(), p.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        if (p.find("/NOMUSIC") != std::string::npos) return true;
    }
    return false;
}

void run_table(const std::vector<std::string>& parameters) {
    Table& t = table();
    sound::InstallMusic();
    toolkit::install_scheme_for_mode();

    load_table_settings();
    if (t.game.music_on) {
        if (no_music_switch(parameters)) {
            t.game.music_on = false;
            t.music_off_for_run = true;
        } else {
            screen_effects().play_tune(Tune::Main);
        }
    }
    vmem::randomize_from_clock(*t.game.random);

    t.frame = toolkit::frame_open(0, 0, static_cast<std::uint16_t>(graphics::GetMaxX()),
                                  static_cast<std::uint16_t>(graphics::GetMaxY()));
    toolkit::frame_set_movable(t.frame, false);
    draw_table();
    create_table_controls();
    toolkit::set_close_procedure(&quit_table);
    // A headless run whose script is over ends as by QUIT, also while a
    // window waits for its OK.
    toolkit::set_script_over_procedure(&quit_table);

    toolkit::show_pointer();
    show_title_window();
    save_first_settings();
    set_aside_damaged_player_kinds();
    check_stats_file();

    toolkit::add_task(kFirstDealDelay, &first_deal, 0, 0);
    toolkit::run_event_loop();
}

}  // namespace zank
