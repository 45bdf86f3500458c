// widget_gallery: draws the ready-made widgets on one screen, headless, in
// colour and on the monochrome screen with the two-colour scheme, and writes
// each screen as a PNG of its exact pixels.
//
//   widget_gallery OUTPUT_DIR
//
// The committed pictures are written by: build/widget_gallery docs/widgets
//
// widgets_colour.png      640 x 350, the colour scheme
// widgets_monochrome.png  720 x 348, the two-colour scheme
// menus_*.png             the menu bar with a pull-down open below its title,
// menus_above_*.png       and one opened above a bar at the bottom
// text_areas_*.png        text written into frames: wrap, line ends, scrolling
// mouse_window_*.png      the mouse sensitivity window after a few clicks
// sound_window_*.png      the sound test window after a few clicks
// file_*.png, text_field_*.png  the file selection window and the entry field
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "graphics/bitmap_font.hpp"
#include "graphics/bitmap_fonts.hpp"
#include "graphics/graph.hpp"
#include "graphics/modes.hpp"
#include "graphics/stroked_font.hpp"
#include "graphics/text_settings.hpp"
#include "graphics/trip_font.hpp"
#include "platform/clock.hpp"
#include "platform/display.hpp"
#include "platform/folders.hpp"
#include "platform/input_script.hpp"
#include "platform/scripted_events.hpp"
#include "sound/sound_settings.hpp"
#include "toolkit/buttons_data.hpp"
#include "toolkit/dispatch.hpp"
#include "toolkit/file_window.hpp"
#include "toolkit/frames.hpp"
#include "toolkit/input.hpp"
#include "toolkit/menus.hpp"
#include "toolkit/mouse_sensitivity_window.hpp"
#include "toolkit/sound_test_window.hpp"
#include "toolkit/start.hpp"
#include "toolkit/text_field.hpp"
#include "toolkit/text_output.hpp"
#include "toolkit/widgets.hpp"
#include "vmem/virtual_memory.hpp"

namespace {

using toolkit::Frame;

void set_up_colour_screen() {
    graphics::RegisterStrokedFont(graphics::trip_font_image());
    graphics::SelectEgaMode();
}

void centre_text() { graphics::SetTextJustify(graphics::kJustifyCentre, graphics::kJustifyTop); }
void left_text() { graphics::SetTextJustify(graphics::kJustifyLeft, graphics::kJustifyTop); }

// One screen of widgets; every frame is closed again before the next mode.
bool draw_gallery(const std::string& path) {
    toolkit::install_scheme_for_mode();
    toolkit::select_standard_font();
    graphics::SetTextStyle(0, 0, 1);
    left_text();
    toolkit::paint_screen_background();

    // A title box as the tile game opens it: embossed stroked labels.
    Frame* title = toolkit::frame_open(20, 20, 300, 160);
    toolkit::draw_box(20, 20, 300, 160);
    graphics::SetTextStyle(1, 0, 5);
    centre_text();
    toolkit::draw_label(160, 25, 4, "KESTRIN");
    graphics::SetTextStyle(1, 0, 3);
    toolkit::draw_label(160, 75, 2, "Widgets");
    graphics::SetTextStyle(0, 0, 1);
    toolkit::draw_outlined_text(160, 112, "Outlined text 0123");
    left_text();
    toolkit::add_label_button(title, 245, 135, "OK", &toolkit::none_procedure);

    // Panel of buttons.
    Frame* panel = toolkit::frame_open(320, 20, 620, 200);
    toolkit::draw_box(320, 20, 620, 200);
    toolkit::draw_two_colour_text(335, 30, "Two-colour text");
    toolkit::draw_label(335, 50, 0, "Embossed bitmap label");
    toolkit::add_label_button(panel, 335, 75, "OK", &toolkit::none_procedure);
    toolkit::add_label_button(panel, 385, 75, "NO", &toolkit::none_procedure);
    toolkit::add_image_button(panel, 435, 75, toolkit::pictures::button_cancel, &toolkit::none_procedure);
    toolkit::add_image_button(panel, 485, 75, toolkit::pictures::arrow_left, &toolkit::none_procedure);
    toolkit::add_image_button(panel, 520, 75, toolkit::pictures::arrow_right, &toolkit::none_procedure);
    toolkit::add_text_button(panel, 335, 100, 120, "PROGRAM INFO", &toolkit::none_procedure);
    toolkit::add_text_button(panel, 335, 120, 120, "PRINT", &toolkit::none_procedure);
    toolkit::add_text_button(panel, 470, 100, 60, "SORT", &toolkit::none_procedure);
    toolkit::add_text_button(panel, 470, 120, 6, "", &toolkit::none_procedure);
    toolkit::add_text_button(panel, 490, 120, 30, "F1", &toolkit::none_procedure);

    // A pop-up opened from the PRINT button over a covered part of the
    // panel, with its close button.
    Frame* popup = toolkit::frame_open(360, 150, 600, 240);
    toolkit::draw_box(360, 150, 600, 240);
    centre_text();
    toolkit::draw_outlined_text(480, 160, "A pop-up window");
    left_text();
    toolkit::add_label_button(popup, 550, 215, "OK", &toolkit::none_procedure);
    // A button drawn into the panel while the pop-up covers part of it.
    toolkit::add_text_button(panel, 335, 170, 270, "DRAWN UNDER THE POP-UP", &toolkit::none_procedure);

    // Labels in colours 4 and 12 (derived shadows), in the small font.
    Frame* labels = toolkit::frame_open(20, 180, 300, 330);
    toolkit::draw_box(20, 180, 300, 330);
    toolkit::set_label_font(&graphics::SmallFont);
    for (int c = 0; c < 16; ++c) {
        toolkit::draw_label(static_cast<std::int16_t>(35 + (c % 4) * 65), static_cast<std::int16_t>(195 + (c / 4) * 30),
                            static_cast<std::uint16_t>(c), ("Colour " + std::to_string(c)).c_str());
    }
    toolkit::set_label_font(nullptr);

    const bool ok = platform::display_write_png(path);
    toolkit::frame_close(popup);
    toolkit::frame_close(labels);
    toolkit::frame_close(panel);
    toolkit::frame_close(title);
    return ok;
}

// --- the file selection window and the text entry field ----------------------
//
// file_window_<look>.png        a saved-games folder, one file chosen
// file_name_typed_<look>.png    a new name being typed in the name field
// file_drives_<look>.png        the list of drives (the parent of "/")
// text_field_<look>.png         a player name being typed in an entry field
//
// The window runs its own loop; a script drives it and the back end writes
// the screen at a given moment of virtual time.  The folders shown are made
// for the pictures under the temporary folder, and HOME points there for the
// time of the run.

// Queues the script (times from now) and the picture at `shot_ms`.
void script_with_shot(const std::string& script, int shot_ms, const std::string& png) {
    auto parsed = platform::parse_input_script(script);
    const std::uint64_t now = platform::now_us();
    for (auto& e : parsed.events) e.at_us += now;
    platform::queue_script(parsed.events);
    std::filesystem::remove(png);
    platform::queue_scripted_snapshot(now + static_cast<std::uint64_t>(shot_ms) * 1000, png);
}

bool shot_done(const std::string& png) {
    platform::clear_scripted_events();
    std::error_code ec;
    return std::filesystem::file_size(png, ec) > 0 && !ec;
}

std::string at_window(int x, int y) { return std::to_string(120 + x) + " " + std::to_string(75 + y); }

std::string gallery_home() { return (std::filesystem::temp_directory_path() / "zk-gallery").string(); }
std::string saves_folder() { return gallery_home() + "/saves"; }

void make_saves_folder() {
    const std::filesystem::path saves = saves_folder();
    std::filesystem::remove_all(gallery_home());
    for (const char* f : {"old games", "Tournament"}) std::filesystem::create_directories(saves / f);
    for (const char* f : {"KESTRIN.SAV", "game.sav", "a rather long saved game name.sav", "caf\xC3\xA9.sav",
                          "monday.sav", "tuesday.sav", "notes.txt"}) {
        std::ofstream(saves / f) << "";
    }
}

// The window is left with Esc once the script is done and the picture taken.
bool run_file_window_shot(std::string path, const std::string& script, int shot_ms, const std::string& png) {
    toolkit::hide_pointer();
    toolkit::paint_screen_background();
    const auto parsed = platform::parse_input_script(script);
    const std::uint64_t last_us = parsed.events.empty() ? 0 : parsed.events.back().at_us;
    const std::uint64_t escape_ms = std::max<std::uint64_t>(last_us / 1000, static_cast<std::uint64_t>(shot_ms)) + 200;
    script_with_shot(script + std::to_string(escape_ms) + " key Escape\n", shot_ms, png);
    std::string chosen;
    toolkit::file_window(120, 75, path, chosen);
    return shot_done(png);
}

bool draw_text_field_shot(const std::string& png) {
    toolkit::hide_pointer();
    toolkit::set_pointer_position(420, 190);
    toolkit::paint_screen_background();
    Frame* f = toolkit::frame_open(170, 130, 470, 200);
    toolkit::draw_box(170, 130, 470, 200);
    graphics::SetDrawColour(0);
    graphics::OutTextBitmap(185, 140, "Name of player 1:");
    graphics::SetFillStyle(1, 15);
    toolkit::draw_box(183, 160, 330, 178);
    std::string name = "AL";
    graphics::SetDrawColour(0);
    graphics::OutTextBitmap(187, 162, name);
    script_with_shot("100 key I\n+120 key C\n+120 key E\n+120 key Space\n+120 key B\n+600 key Enter\n", 680, png);
    toolkit::edit_text_field(f, 17, 32, 13, name);
    const bool ok = shot_done(png);
    toolkit::frame_close(f);
    return ok;
}

bool draw_file_window_pages(const std::string& dir, const std::string& look) {
    toolkit::install_scheme_for_mode();
    toolkit::select_standard_font();
    graphics::SetTextStyle(0, 0, 1);
    left_text();
    const char* home = std::getenv("HOME");
    const std::string old_home = home != nullptr ? home : "";
    make_saves_folder();
    const std::string player = gallery_home();
    ::setenv("HOME", player.c_str(), 1);
    // Only "/" and the home folder in the drive list, whatever is mounted here.
    const std::string no_mounts = player + "/mounts";
    std::ofstream(no_mounts) << "";
    platform::set_mount_table_path(no_mounts);
    const std::string saves = saves_folder() + "/*.sav";
    bool ok = run_file_window_shot(saves, "300 click left " + at_window(60, 53) + "\n+100 move " + at_window(200, 45) + "\n", 600,
                                   dir + "/file_window_" + look + ".png");
    ok = run_file_window_shot(saves, "300 click left " + at_window(200, 25) + "\n+100 move " + at_window(200, 45) +
                                         "\n+100 key S shift\n+100 key U\n+100 key N\n+100 key Period\n+100 key S\n"
                                         "+100 key A\n+100 key V\n+400 key Enter\n",
                              1250, dir + "/file_name_typed_" + look + ".png") && ok;
    ok = run_file_window_shot("*.sav", "", 300, dir + "/file_drives_" + look + ".png") && ok;
    ok = draw_text_field_shot(dir + "/text_field_" + look + ".png") && ok;
    ::setenv("HOME", old_home.c_str(), 1);
    platform::set_mount_table_path("/proc/self/mounts");
    std::filesystem::remove_all(player);
    toolkit::hide_pointer();
    return ok;
}


// --- menus -------------------------------------------------------------------

std::uint16_t no_routine(Frame*, toolkit::ClickArea*) { return 1; }

// The tile game's three menus, with its check marks and disabled entries.
void build_game_menus() {
    toolkit::Menu* game = toolkit::new_menu(&graphics::StandardFont);
    toolkit::add_menu_entry(game, "How to Play Kestrin", true, &no_routine);
    toolkit::Menu* file = toolkit::new_menu(&graphics::StandardFont);
    for (const char* e : {"Start New Game", "Replay Same Game", "Load Game", "Save current Game", "--",
                          "Enter PCUSER Player Name", "--", "Quit"}) {
        const std::string_view text = e;
        const bool off = text == "Replay Same Game" || text == "Save current Game" || text == "--";
        toolkit::add_menu_entry(file, text, !off, off ? &toolkit::none_procedure : &no_routine);
    }
    toolkit::Menu* option = toolkit::new_menu(&graphics::StandardFont);
    for (const char* e : {"  Split Layers", "  Restack Layers", "  Run Tile Completion ", "-", "  Alphabet Tiles ", "-",
                          "  Bar Menu Popdown On  ", "  Sound On", "  Ctrl-Break AutoSave On", "  Game Logging On", "-",
                          "  Set Mouse Sensitivity  ", "  Set Sound Duration "}) {
        const std::string_view text = e;
        const bool off = text == "-" || text == "  Restack Layers";
        toolkit::add_menu_entry(option, text, !off, off ? &toolkit::none_procedure : &no_routine);
    }
    toolkit::set_menu_check(3, 7, true);
    toolkit::set_menu_check(3, 8, true);
    toolkit::set_menu_check(3, 10, true);
}

// A bar with its three titles; answers the title areas.
std::array<toolkit::ClickArea*, 3> open_game_bar(std::uint16_t y) {
    toolkit::open_menu_bar(0, y, static_cast<std::uint16_t>(graphics::GetMaxX()));
    return {toolkit::add_bar_title(" Kestrin  ", toolkit::menu_by_number(1)),
            toolkit::add_bar_title(" File  ", toolkit::menu_by_number(2)),
            toolkit::add_bar_title(" Option ", toolkit::menu_by_number(3))};
}

// The board the menus open over, as the tile game draws it.
Frame* open_board() {
    Frame* board = toolkit::frame_open(134, 40, 483, 297);
    graphics::SetFillStyle(2, 7);
    graphics::FillBar(134, 40, 483, 297);
    graphics::SetDrawColour(15);
    graphics::Rectangle(134, 40, 483, 297);
    graphics::Rectangle(136, 42, 481, 295);
    graphics::SetDrawColour(0);
    graphics::Rectangle(135, 41, 482, 296);
    return board;
}

// The Option menu open under its title with "  Sound On" under the pointer;
// then a bar at the bottom of the screen whose File menu opens above it.
bool draw_menu_gallery(const std::string& dir, const std::string& scheme) {
    toolkit::install_scheme_for_mode();
    toolkit::select_standard_font();
    left_text();
    toolkit::paint_screen_background();
    build_game_menus();
    Frame* board = open_board();
    Frame* top = nullptr;
    bool ok = true;
    {
        const auto titles = open_game_bar(0);
        top = toolkit::current_menu_bar();
        toolkit::OpenPullDown open = toolkit::open_pull_down(top, titles[2]);
        toolkit::invert_click_areas(open.frame, toolkit::area_by_id(open.frame, 8), nullptr);
        toolkit::hide_pointer();
        ok = platform::display_write_png(dir + "/menus_" + scheme + ".png") && ok;
        toolkit::close_pull_down(open);
    }
    {
        const auto titles = open_game_bar(static_cast<std::uint16_t>(graphics::GetMaxY() - 16));
        Frame* bottom = toolkit::current_menu_bar();
        toolkit::OpenPullDown open = toolkit::open_pull_down(bottom, titles[1]);
        toolkit::hide_pointer();
        ok = platform::display_write_png(dir + "/menus_above_" + scheme + ".png") && ok;
        toolkit::close_pull_down(open);
        toolkit::frame_close(bottom);
    }
    toolkit::frame_close(top);
    toolkit::frame_close(board);
    toolkit::close_menus();
    // Inverting shows the pointer; it must not outlive this screen's mode.
    toolkit::hide_pointer();
    return ok;
}

// --- text areas and the value windows -------------------------------------------

// A script line: a left click at (x, y), `after_ms` after the previous line.
std::string click(int x, int y, int after_ms = 250) {
    return "+" + std::to_string(after_ms) + " click left " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

// A help page: a boxed frame with a title and a text area that has scrolled
// past its first lines, and a narrow note whose long word breaks at the
// right margin, partly covered by a small frame.
bool text_area_page(const std::string& path) {
    toolkit::paint_screen_background();
    Frame* page = toolkit::frame_open(20, 15, 420, 330);
    toolkit::draw_box(20, 15, 420, 330);
    centre_text();
    graphics::SetTextStyle(1, 0, 2);
    toolkit::draw_label(220, 18, 1, "How to play");
    graphics::SetTextStyle(0, 0, 1);
    left_text();
    graphics::SetFillStyle(1, 15);
    graphics::SetDrawColour(0);
    toolkit::open_text_area(page, 15, 60, 390, 300);
    toolkit::write_text(page, "Click a free tile, then a second free tile with the same face: both are removed. "
                              "A tile is free when no tile lies on it and its left or its right side is open.\r\r");
    for (int i = 1; i <= 3; ++i) {
        toolkit::write_text(page, "Paragraph " + std::to_string(i) +
                                      ". Seasons match any season and flowers any flower; every other tile "
                                      "matches only its twin. The game is won when the board is cleared, "
                                      "and lost when no free pair is left. ");
        graphics::SetDrawColour(i == 2 ? 4 : 0);
        toolkit::write_text(page, "Undo takes back the last pair; hint shows a pair that may be taken.\r\r");
        graphics::SetDrawColour(0);
    }
    toolkit::write_text(page, "The text has scrolled: its first lines have moved out at the top.");

    Frame* note = toolkit::frame_open(440, 40, 620, 200);
    toolkit::draw_box(440, 40, 620, 200);
    Frame* cover = toolkit::frame_open(540, 150, 630, 230);
    toolkit::draw_box(540, 150, 630, 230);
    toolkit::draw_two_colour_text(550, 160, "covering");
    toolkit::open_text_area(note, 10, 10, 160, 150);
    graphics::SetDrawColour(1);
    toolkit::write_text(note, "A word wider than the margins: "
                              "Supercalifragilisticexpialidociously breaks at the right margin. "
                              "a b c d e f g h i j k l m n o p q r s t u v w x y z");

    const bool ok = platform::display_write_png(path);
    toolkit::close_text_area(page);
    toolkit::close_text_area(note);
    toolkit::frame_close(cover);
    toolkit::frame_close(note);
    toolkit::frame_close(page);
    return ok;
}

// The mouse sensitivity window over a painted screen after three clicks on
// the horizontal row's right arrow and one on the vertical row's left one,
// taken before OK is clicked.
bool mouse_window_page(const std::string& path) {
    toolkit::paint_screen_background();
    toolkit::set_mouse_sensitivity({50, 50, 50});
    const int x = 245, y = 110;
    const std::string script = click(x + 114, y + 19) + click(x + 114, y + 19) + click(x + 114, y + 19) +
                               click(x + 30, y + 52) + click(x + 97, y + 108, 1000);
    script_with_shot(script, 1500, path);
    toolkit::mouse_sensitivity_window(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
    return shot_done(path);
}

// The sound test window after two clicks on the left arrow (level 8), taken
// before OK is clicked.
bool sound_window_page(const std::string& path) {
    toolkit::paint_screen_background();
    sound::sound_settings().tempo_divisor = 1;
    const int x = toolkit::kSoundWindowX1, y = toolkit::kSoundWindowY1;
    const std::string script = click(x + 30, y + 19) + click(x + 30, y + 19) + click(x + 97, y + 46, 1000);
    script_with_shot(script, 1000, path);
    toolkit::SoundTestWindow();
    return shot_done(path);
}

bool text_and_value_window_pages(const std::string& dir, const std::string& suffix) {
    toolkit::hide_pointer();
    toolkit::install_scheme_for_mode();
    toolkit::select_standard_font();
    graphics::SetTextStyle(0, 0, 1);
    left_text();
    bool ok = text_area_page(dir + "/text_areas_" + suffix + ".png");
    ok = mouse_window_page(dir + "/mouse_window_" + suffix + ".png") && ok;
    ok = sound_window_page(dir + "/sound_window_" + suffix + ".png") && ok;
    // The windows leave the pointer shown; it must not outlive this mode.
    toolkit::hide_pointer();
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: widget_gallery OUTPUT_DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    vmem::virtual_memory_start();
    toolkit::toolkit_start(&set_up_colour_screen, 20480);
    bool ok = draw_gallery(dir + "/widgets_colour.png");
    ok = draw_file_window_pages(dir, "colour") && ok;
    ok = draw_menu_gallery(dir, "colour") && ok;
    ok = text_and_value_window_pages(dir, "colour") && ok;
    graphics::SelectHerculesMode();
    toolkit::set_pointer_limits(0, 0, graphics::GetMaxX(), graphics::GetMaxY());
    ok = draw_gallery(dir + "/widgets_monochrome.png") && ok;
    ok = draw_file_window_pages(dir, "monochrome") && ok;
    ok = draw_menu_gallery(dir, "monochrome") && ok;
    ok = text_and_value_window_pages(dir, "monochrome") && ok;
    if (!ok) std::fprintf(stderr, "widget_gallery: could not write to %s\n", dir.c_str());
    return ok ? 0 : 1;
}
