/*
 * Builds the three menus and the menu bar of the board screen, and carries out the Option menu's
 * toggles. build_menus has to run before open_menu_bar, which looks the menus up by the numbers
 * they got in build order; check marks, labels and enabling then address entries by their place
 * within a menu. Each toggle flips one setting, sets the entry's check mark from the new value
 * and, where the setting is used elsewhere, passes it on to the sound settings, the bar's hover
 * flag or a file. Entries that need a dealt game start disabled and are switched on together by
 * enable_first_game_entries.
 */
#include "kestrin/screen/command_menus.hpp"

#include "graphics/bitmap_fonts.hpp"
#include "graphics/modes.hpp"
#include "kestrin/screen/board_effects.hpp"
#include "kestrin/winnable_games.hpp"
#include "kestrin/screen/board_screen.hpp"
#include "kestrin/screen/clearable_commands.hpp"
#include "kestrin/screen/dialog_panel.hpp"
#include "kestrin/screen/help_pages.hpp"
#include "kestrin/screen/main_screen.hpp"
#include "kestrin/screen/name_entry.hpp"
#include "kestrin/screen/play_commands.hpp"
#include "kestrin/screen/saved_games_ui.hpp"
#include "kestrin/screen/statistics_page.hpp"
#include "kestrin/screen/tile_completion.hpp"
#include "platform/site_storage.hpp"
#include "sound/sound_settings.hpp"
#include "toolkit/click_areas.hpp"
#include "toolkit/menus.hpp"
#include "toolkit/mouse_sensitivity_window.hpp"
#include "toolkit/sound_test_window.hpp"

namespace kestrin::screen {

namespace {

using toolkit::ClickArea;
using toolkit::Frame;

// Places counted from 1 in the order the entries are added, separators included: Replay is the
// File menu's second entry and Save its fourth; Split, Restack and Completion are the Option
// menu's first three. Adding or removing an entry shifts the numbers of every entry after it.
constexpr int kReplayEntry = 2, kSaveEntry = 4;
constexpr int kSplitEntry = 1, kRestackEntry = 2, kCompletionEntry = 3;

constexpr std::string_view kAlphabetLabel = "  Alphabet Tiles";
constexpr std::string_view kOrientalLabel = "  Oriental Tiles";

struct EntrySpec {
    std::string_view text;
    bool enabled;
    toolkit::AreaProcedure routine;
};

constexpr EntrySpec kSeparator1{"-", false, &toolkit::none_procedure};
constexpr EntrySpec kSeparator2{"--", false, &toolkit::none_procedure};

// Adds the entries in list order, and that order fixes each entry's number.
void add_entries(toolkit::Menu* menu, std::initializer_list<EntrySpec> entries) {
    for (const EntrySpec& e : entries) toolkit::add_menu_entry(menu, e.text, e.enabled, e.routine);
}

// Any nonzero value counts as on and becomes 0, while 0 becomes 1; the new state is returned, so 2
// turns into 0 and the call returns false.
bool flip(std::uint8_t& setting) {
    setting = setting != 0 ? 0 : 1;
    return setting != 0;
}

// The label names the set the entry switches to: with the alphabet set in force it reads "
// Oriental Tiles".
void relabel_tile_set_entry() {
    toolkit::set_menu_text(kOptionMenu, kTileSetEntry,
                           alphabet_tiles(game().settings) ? kOrientalLabel : kAlphabetLabel);
}

}  // namespace

void build_menus() {
    const graphics::FontRecord* font = &graphics::StandardFont;
    // Built first, so this is menu 1.
    add_entries(toolkit::new_menu(font), {{"How to Play Kestrin", true, &open_help}, {"Statistics", true, &open_statistics}});
    toolkit::Menu* file = toolkit::new_menu(font);
    add_entries(file, {
                          {"Start New Game", true, &start_game_command},
                          {"Replay Same Game", false, &replay_game_command},
                          {"Load Game", true, &load_game_command},
                          {"Save current Game", false, &save_game_command},
                      });
    // A browser page keeps the saved games in the site's storage, out of
    // the player's reach but for these.
    if (platform::files_can_move()) {
        // Added only when files can move. Because they sit after Save, the separators and later
        // entries of the File menu move down by three, while Replay and Save keep their numbers.
        add_entries(file, {
                              {"Export Saved Game", true, &export_game_command},
                              {"Export All Files", true, &export_all_command},
                              {"Import Saved Games", true, &import_games_command},
                          });
    }
    add_entries(file, {
                          kSeparator2,
                          {"Enter PCUSER Player Name", true, &enter_player_name},
                          kSeparator2,
                          {"Quit", true, &quit_command},
                      });
    // Built third: the Option menu, whose entry numbers in the header must match this list,
    // separators counted (the tile set is 5, Winnable 15, Redo 17).
    add_entries(toolkit::new_menu(font), {
                                             {"  Split Layers", false, &split_layers},
                                             {"  Restack Layers", false, &restack_layers},
                                             {"  Run Tile Completion ", false, &run_tile_completion},
                                             kSeparator1,
                                             {"  Alphabet Tiles ", false, &switch_tile_set},
                                             kSeparator1,
                                             {"  Bar Menu Popdown On  ", true, &toggle_bar_popdown},
                                             {"  Sound On", true, &toggle_sound},
                                             {"  Ctrl-Break AutoSave On", true, &toggle_autosave},
                                             {"  Game Logging On", true, &toggle_logging},
                                             kSeparator1,
                                             {"  Set Mouse Sensitivity  ", true, &set_mouse_sensitivity_command},
                                             {"  Set Sound Duration ", true, &set_sound_duration_command},
                                             kSeparator1,
                                             {"  Winnable Games Only", true, &toggle_winnable_only},
                                             kSeparator1,
                                             {"  Redo Pair        Ctrl+Y", false, &redo_command},
                                             kSeparator1,
                                             {"  Can This Board Be Cleared?  ", false, &can_board_be_cleared_command},
                                             {"  Back to the Last Clearable Board  ", false,
                                              &back_to_last_clearable_command},
                                         });
    // The check marks are set after the entries exist, from the settings in force; the winnable
    // choice is read from the screen record, not from the settings.
    const Settings& s = game().settings;
    toolkit::set_menu_check(kOptionMenu, kPopdownEntry, s.bar_menu_popdown != 0);
    toolkit::set_menu_check(kOptionMenu, kSoundEntry, s.sound_on != 0);
    toolkit::set_menu_check(kOptionMenu, kAutosaveEntry, s.ctrl_break_autosave != 0);
    toolkit::set_menu_check(kOptionMenu, kLoggingEntry, s.game_logging != 0);
    toolkit::set_menu_check(kOptionMenu, kWinnableEntry, board_screen().winnable_only);
}

toolkit::Frame* open_menu_bar() {
    // The bar spans the whole screen width from the left edge.
    Frame* bar = toolkit::open_menu_bar(0, 0, static_cast<std::uint16_t>(graphics::GetMaxX()));
    toolkit::add_bar_title(" Kestrin  ", toolkit::menu_by_number(kKestrinMenu));
    toolkit::add_bar_title(" File  ", toolkit::menu_by_number(kFileMenu));
    toolkit::add_bar_title(" Option ", toolkit::menu_by_number(kOptionMenu));
    toolkit::frame_set_movable(bar, false);
    relabel_tile_set_entry();
    toolkit::set_areas_hover(bar, game().settings.bar_menu_popdown != 0);
    return bar;
}

void enable_first_game_entries() {
    toolkit::set_menu_enabled(kFileMenu, kReplayEntry, true);
    toolkit::set_menu_enabled(kFileMenu, kSaveEntry, true);
    // Redo is not in the list: it is enabled only while a pair can be redone.
    for (int entry : {kSplitEntry, kRestackEntry, kCompletionEntry, kTileSetEntry, kCanBeClearedEntry,
                      kBackToClearableEntry}) {
        toolkit::set_menu_enabled(kOptionMenu, entry, true);
    }
}

std::uint16_t toggle_bar_popdown(Frame*, ClickArea*) {
    const bool on = flip(game().settings.bar_menu_popdown);
    toolkit::set_menu_check(kOptionMenu, kPopdownEntry, on);
    // Before the bar is opened the pointer is null; then only the setting and its check mark
    // change.
    if (Frame* bar = board_screen().menu_bar) toolkit::set_areas_hover(bar, on);
    return 1;
}

std::uint16_t toggle_sound(Frame*, ClickArea*) {
    const bool on = flip(game().settings.sound_on);
    // Also copied into the sound module's settings, so the tones follow the change.
    sound::sound_settings().sound_on = on;
    toolkit::set_menu_check(kOptionMenu, kSoundEntry, on);
    return 1;
}

std::uint16_t toggle_autosave(Frame*, ClickArea*) {
    // flip returns the new state, and the check mark is set from it.
    toolkit::set_menu_check(kOptionMenu, kAutosaveEntry, flip(game().settings.ctrl_break_autosave));
    return 1;
}

std::uint16_t toggle_logging(Frame*, ClickArea*) {
    toolkit::set_menu_check(kOptionMenu, kLoggingEntry, flip(game().settings.game_logging));
    return 1;
}

std::uint16_t toggle_winnable_only(Frame*, ClickArea*) {
    BoardScreen& s = board_screen();
    // Flipped in the screen record, not in the settings. If writing its file fails, a box says so,
    // but the flipped choice stays in force.
    s.winnable_only = !s.winnable_only;
    toolkit::set_menu_check(kOptionMenu, kWinnableEntry, s.winnable_only);
    // Kept in a file of its own at once; the options record stays as it is.
    if (const std::int16_t rc = kestrin::write_winnable_only(s.game.directory / kWinnableOnlyFileName, s.winnable_only);
        rc != 0) {
        show_write_failure_box("THE CHOICE WAS NOT SAVED", kWinnableOnlyFileName, rc);
    }
    return 1;
}

std::uint16_t switch_tile_set(Frame*, ClickArea*) {
    Settings& s = game().settings;
    // The two sets swap; any set other than the alphabet one becomes the alphabet set.
    s.tile_set = alphabet_tiles(s) ? kOrientalTiles : kAlphabetTiles;
    redraw_tile_faces();
    relabel_tile_set_entry();
    return 1;
}

std::uint16_t set_mouse_sensitivity_command(Frame*, ClickArea*) {
    toolkit::mouse_sensitivity_window(160, 75);
    return 1;
}

std::uint16_t set_sound_duration_command(Frame*, ClickArea*) {
    toolkit::SoundTestWindow();
    // The window works on the sound module's tempo divisor; once it has run, the value is copied
    // back into the game's settings.
    game().settings.tempo_divisor = sound::sound_settings().tempo_divisor;
    return 1;
}

}  // namespace kestrin::screen
