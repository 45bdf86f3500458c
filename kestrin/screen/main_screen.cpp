#include "kestrin/screen/main_screen.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "graphics/bitmap_fonts.hpp"
#include "graphics/graph.hpp"
#include "graphics/modes.hpp"
#include "graphics/packed_image.hpp"
#include "kestrin/game_log.hpp"
#include "kestrin/options.hpp"
#include "kestrin/entries.hpp"
#include "kestrin/winnable_games.hpp"
#include "kestrin/screen/board_effects.hpp"
#include "kestrin/screen/board_screen.hpp"
#include "kestrin/screen/buttons_data.hpp"
#include "kestrin/screen/command_menus.hpp"
#include "kestrin/screen/dialog_panel.hpp"
#include "kestrin/screen/game_number_prompt.hpp"
#include "kestrin/screen/new_game_figure.hpp"
#include "kestrin/screen/play_commands.hpp"
#include "kestrin/screen/saved_games_ui.hpp"
#include "kestrin/screen/statistics_page.hpp"
#include "platform/int16.hpp"
#include "platform/version.hpp"
#include "platform/whole_files.hpp"
#include "sound/sound_settings.hpp"
#include "toolkit/buttons.hpp"
#include "toolkit/dispatch.hpp"
#include "toolkit/drawing_state.hpp"
#include "toolkit/hot_keys.hpp"
#include "toolkit/input.hpp"
#include "toolkit/panels_labels.hpp"
#include "toolkit/tasks.hpp"
#include "toolkit/widget_style.hpp"
#include "vmem/clock_seed.hpp"
#include "vmem/random.hpp"

namespace kestrin::screen {

namespace {

using toolkit::Frame;

using platform::u16;

constexpr std::uint16_t kClockPeriod = 18;
constexpr std::uint16_t kAutostartPeriod = 9;

Frame* open_frame(const ScreenRect& r) { return toolkit::frame_open(u16(r.x1), u16(r.y1), u16(r.x2), u16(r.y2)); }

// A button of the table: its picture and one click area over the frame.
Frame* open_picture_button(const ScreenRect& r, std::span<const std::uint8_t> picture,
                           toolkit::AreaProcedure procedure) {
    Frame* f = open_frame(r);
    graphics::DrawPackedImage(r.x1, r.y1, picture, 0);
    toolkit::define_click_area(f, 0, 0, u16(r.x2 - r.x1), u16(r.y2 - r.y1), true, procedure, false);
    return f;
}

Frame* open_panel(const ScreenRect& r) {
    Frame* f = open_frame(r);
    draw_box_over(f);
    return f;
}

void open_board_frame() {
    BoardScreen& s = board_screen();
    const ScreenRect& r = kBoardRect;
    s.board = open_frame(r);
    graphics::SetFillStyle(2, 7);
    graphics::FillBar(r.x1, r.y1, r.x2, r.y2);
    const std::uint16_t colour = graphics::GetDrawColour();
    graphics::SetDrawColour(15);
    graphics::Rectangle(r.x1, r.y1, r.x2, r.y2);
    graphics::Rectangle(r.x1 + 2, r.y1 + 2, r.x2 - 2, r.y2 - 2);
    graphics::SetDrawColour(0);
    graphics::Rectangle(r.x1 + 1, r.y1 + 1, r.x2 - 1, r.y2 - 1);
    graphics::SetDrawColour(colour);
    graphics::SetFillStyle(1, 15);
    toolkit::frame_set_movable(s.board, false);
}

// The buttons and boxes of the table, in the order of the table.
void open_table() {
    BoardScreen& s = board_screen();
    s.hint_button = open_picture_button(kHintRect, pictures::hint_key, &hint_click);
    s.undo_button = open_picture_button(kUndoRect, pictures::undo_key, &undo_click);
    // Redo's key goes with the [!] button: it is refused while a window
    // above has the board disabled.
    toolkit::bind_hot_key(s.undo_button, nullptr, kRedoKey, false, &redo_command);
    s.tiles_box = open_frame(kTilesRect);
    s.moves_box = open_frame(kMovesRect);
    draw_tiles_and_moves_labels();
    s.clock_box = open_panel(kClockRect);
    write_text(9, 28, 0, "00:00", graphics::StandardFont);
    s.number_box = open_frame(kNumberRect);
    draw_game_number(s.number_box, s.game.state.game_number);
    toolkit::define_click_area(s.number_box, 0, 0, u16(kNumberRect.x2 - kNumberRect.x1),
                               u16(kNumberRect.y2 - kNumberRect.y1), true, &ask_game_number, false);
    toolkit::frame_set_movable(s.number_box, false);
    s.name_box = open_panel(kNameRect);
    draw_name_box();
}

// The title box with its OK, which is polled here: the first game is dealt
// by the autostart task, which also closes the box.
void open_title_box() {
    BoardScreen& s = board_screen();
    s.title_box = open_panel(kTitleRect);
    stroked_label(270, 65, 5, 4, "KESTRIN");
    stroked_label(268, 97, 4, 2, "Solitaire");
    write_text(268, 146, 0, "Version " + std::string(platform::kVersion), graphics::StandardFont, Align::CentreTop);
    toolkit::ClickArea* ok = toolkit::add_label_button(s.title_box, 380, 183, "OK", &start_game_command);
    toolkit::set_pointer_position(390, 193);
    toolkit::show_pointer();
    while (toolkit::poll_click(s.title_box) != ok) {
    }
}

// The first game, dealt about half a second after the title box's OK.  A
// pull-down menu or a box opened meanwhile is left to close first: dealing
// closes every frame above the new-game button, and the menu's own loop
// would go on with its closed pull-down.  A game the player started already
// is not dealt again.
std::uint16_t autostart_task(std::uint32_t, std::uint32_t) {
    BoardScreen& s = board_screen();
    if (!s.autostart) return 0;
    if (s.title_box != nullptr && toolkit::stack_top() != s.title_box) return 0;
    s.autostart = false;
    toolkit::remove_task(kAutostartPeriod, &autostart_task);
    if (!s.game.state.game_started) start_next_game();
    return 1;
}

}  // namespace

bool read_player_options() {
    Game& g = game();
    const std::filesystem::path file = g.directory / kOptionsFileName;
    const OptionsRead read = kestrin::read_options(file);
    if (read.state == OptionsFile::Read) {
        g.settings = read.settings;
        toolkit::set_mouse_sensitivity(
            {read.settings.mouse_horizontal, read.settings.mouse_vertical, read.settings.mouse_threshold});
    }
    BoardScreen& s = board_screen();
    s.options_damaged = read.state == OptionsFile::Damaged;
    if (s.options_damaged) s.options_kept_aside = platform::keep_aside(file) == 0;
    sound::SoundSettings& sound = sound::sound_settings();
    sound.sound_on = g.settings.sound_on != 0;
    sound.tempo_divisor = g.settings.tempo_divisor;
    return read.state == OptionsFile::Read;
}

std::int16_t write_player_options() {
    Game& g = game();
    const toolkit::Sensitivity m = toolkit::get_mouse_sensitivity();
    g.settings.mouse_horizontal = m.horizontal;
    g.settings.mouse_vertical = m.vertical;
    g.settings.mouse_threshold = m.double_speed;
    const sound::SoundSettings& sound = sound::sound_settings();
    g.settings.sound_on = sound.sound_on ? 1 : 0;
    g.settings.tempo_divisor = sound.tempo_divisor;
    return kestrin::write_options(g.directory / kOptionsFileName, g.settings);
}

void write_player_options_or_say_so(std::string_view what) {
    if (const std::int16_t rc = write_player_options(); rc != 0) show_write_failure_box(what, kOptionsFileName, rc);
}

std::uint16_t clock_task(std::uint32_t, std::uint32_t) {
    const toolkit::SavedDrawingState saved;
    const auto text = kestrin::clock_tick(game().state);
    draw_clock_text(std::string_view(text.data(), 5));
    return 1;
}

std::uint16_t quit_command(Frame*, toolkit::ClickArea*) { quit(); }

void quit() {
    toolkit::hide_pointer();
    toolkit::set_ticks_enabled(false);
    toolkit::remove_task(kClockPeriod, &clock_task);
    toolkit::set_break_procedure(&toolkit::none_procedure);
    toolkit::SupervisorFlags& flags = toolkit::supervisor_flags();
    // The log's line if still due, and after Ctrl-Break the autosave; what
    // could not be written is said on the way out, and the exit code is 1.
    const std::string failures = finish_session(game(), flags.break_flag != 0);
    if (!failures.empty()) std::fputs(failures.c_str(), stderr);
    if (flags.break_flag != 0) {
        if (flags.break_count > 1) {
            graphics::FatalGraphicsError("Kestrin Solitaire " + std::string(platform::kVersion));
        }
        flags.break_flag = 0;
    }
    std::exit(failures.empty() ? 0 : 1);
}

void open_main_screen() {
    BoardScreen& s = board_screen();
    // 1. The generator from the clock; the engine's effects go to the board.
    vmem::randomize_from_clock(vmem::global_random());
    s.game.random = &vmem::global_random();
    s.game.effects = &board_effects();
    s.game.keep_statistics = true;
    // 3. The monochrome screens draw in black and white.
    toolkit::install_scheme_for_mode();
    // 4. The background, painted out of sight.
    graphics::SetVisualPage(1);
    graphics::SetActivePage(0);
    toolkit::paint_screen_background();
    graphics::SetVisualPage(0);
    // 5. The player's options; temporary files a killed run left go first.
    platform::remove_stale_temporaries(s.game.directory);
    s.options_loaded = read_player_options();
    s.winnable_only = read_winnable_only(s.game.directory / kWinnableOnlyFileName);
    // 6. The menus.
    build_menus();
    // 7. The board and the menu bar.
    open_board_frame();
    s.menu_bar = open_menu_bar();
    // 8. Ctrl-Break quits.
    toolkit::set_break_procedure(&quit_command);
    // A headless run whose script is over ends as by Quit, also from inside
    // a window of the toolkit or a loop of its own that waits for input.
    toolkit::set_script_over_procedure(&quit);
    // 9. The buttons and boxes, the clock, the new-game button.
    open_table();
    s.game.state.elapsed_seconds = 0;
    toolkit::add_task(kClockPeriod, &clock_task, 0, 0);
    s.new_game_button = open_new_game_button(&start_game_command);
}

void start_main_screen() {
    // Saved games brought into a browser page's storage are checked as Load
    // checks them.
    platform::set_import_check(&check_imported_file);
    open_main_screen();
    BoardScreen& s = board_screen();
    // 10. The title box, until its OK is clicked.
    open_title_box();
    // 11. The help window's rectangle is kHelpRect.
    // 12. The first game is dealt by a task, about half a second on.
    s.autostart = false;
    toolkit::add_task(kAutostartPeriod, &autostart_task, 0, 0);
    // 13. A first run writes the defaults.  A damaged file is told of first;
    // one that could not be kept aside is not written over.
    if (s.options_damaged) {
        if (s.options_kept_aside) {
            show_dialog_box({{105, "THE OPTIONS FILE KESTRIN.USR"},
                             {117, "WAS DAMAGED AND IS NOT USED."},
                             {133, "IT WAS KEPT AS KESTRIN.USR.BAD"},
                             {145, "AND THE DEFAULT OPTIONS ARE"},
                             {157, "IN FORCE."}},
                            kRed);
        } else {
            show_dialog_box({{105, "THE OPTIONS FILE KESTRIN.USR"},
                             {117, "IS DAMAGED AND IS NOT USED:"},
                             {133, "THE DEFAULT OPTIONS ARE"},
                             {145, "IN FORCE."}},
                            kRed);
        }
    }
    if (!s.options_loaded && !(s.options_damaged && !s.options_kept_aside)) {
        write_player_options_or_say_so("THE SETTINGS WERE NOT SAVED");
    }
    // A damaged statistics file is kept aside and told of; one that could
    // not be is told of once, not again at the end of every game.
    if (const StatisticsWrite stats = check_statistics_file(s.game.directory / kStatisticsFileName); !stats.ok()) {
        show_statistics_box(stats);
        s.game.statistics_failure_told = !stats.kept_aside;
    }
    s.autostart = true;
}

void run_main_screen() {
    start_main_screen();
    toolkit::run_event_loop();
}

}  // namespace kestrin::screen
