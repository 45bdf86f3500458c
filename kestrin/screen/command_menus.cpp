#include "kestrin/screen/command_menus.hpp"

#include "kestrin/screen/board_effects.hpp"
#include "kestrin/screen/board_screen.hpp"
#include "sound/sound_settings.hpp"

namespace kestrin::screen {

namespace {

bool flip(std::uint8_t& setting) {
    setting = setting != 0 ? 0 : 1;
    return setting != 0;
}

}  // namespace

void build_menus() {}

toolkit::Frame* open_menu_bar() { return nullptr; }

void enable_first_game_entries() {}

std::uint16_t toggle_bar_popdown(toolkit::Frame*, toolkit::ClickArea*) {
    flip(game().settings.bar_menu_popdown);
    return 1;
}

std::uint16_t toggle_sound(toolkit::Frame*, toolkit::ClickArea*) {
    sound::sound_settings().sound_on = flip(game().settings.sound_on);
    return 1;
}

std::uint16_t toggle_autosave(toolkit::Frame*, toolkit::ClickArea*) {
    flip(game().settings.ctrl_break_autosave);
    return 1;
}

std::uint16_t toggle_logging(toolkit::Frame*, toolkit::ClickArea*) {
    flip(game().settings.game_logging);
    return 1;
}

std::uint16_t switch_tile_set(toolkit::Frame*, toolkit::ClickArea*) {
    Settings& s = game().settings;
    s.tile_set = s.tile_set == kOrientalTiles ? kAlphabetTiles : kOrientalTiles;
    redraw_tile_faces();
    return 1;
}

std::uint16_t set_mouse_sensitivity_command(toolkit::Frame*, toolkit::ClickArea*) { return 1; }

std::uint16_t set_sound_duration_command(toolkit::Frame*, toolkit::ClickArea*) { return 1; }

}  // namespace kestrin::screen
