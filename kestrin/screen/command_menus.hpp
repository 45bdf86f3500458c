// The menu bar of the tile solitaire: the " Kestrin  ", " File  " and
// " Option " menus, their check marks and the entries that wait for the
// first game, and the Option menu's own commands.
#pragma once

#include <cstdint>

#include "platform/keyboard_map.hpp"
#include "toolkit/click_areas.hpp"
#include "toolkit/frames.hpp"

namespace kestrin::screen {

// Menu numbers, in the order they are built.
inline constexpr int kKestrinMenu = 1, kFileMenu = 2, kOptionMenu = 3;
// Entries of the Option menu.
inline constexpr int kTileSetEntry = 5;
inline constexpr int kPopdownEntry = 7, kSoundEntry = 8, kAutosaveEntry = 9, kLoggingEntry = 10;
// After the last of the menu's own entries, below a separator.
inline constexpr int kWinnableEntry = 15;
// Redo in a group of its own below, enabled while there is a pair to redo;
// its key is Ctrl+Y (the key word of Y's scan code with the Ctrl flag).
inline constexpr int kRedoEntry = 17;
inline constexpr std::uint8_t kScanY = 21;
inline constexpr std::uint16_t kRedoKey = platform::kShiftCtrl << 8 | kScanY;
// The solver's answers on the game in play, below another separator.
inline constexpr int kCanBeClearedEntry = 19, kBackToClearableEntry = 20;

// Builds the three menus with the check marks of the settings in force and
// the entries that wait for the first game disabled.
void build_menus();
// Opens the menu bar with the three titles, labels the tile set entry and
// sets the bar's hover flag from the settings.
toolkit::Frame* open_menu_bar();
// The first game was dealt: its entries can be chosen from now on.
void enable_first_game_entries();

std::uint16_t toggle_bar_popdown(toolkit::Frame* frame, toolkit::ClickArea* area);
std::uint16_t toggle_sound(toolkit::Frame* frame, toolkit::ClickArea* area);
std::uint16_t toggle_autosave(toolkit::Frame* frame, toolkit::ClickArea* area);
std::uint16_t toggle_logging(toolkit::Frame* frame, toolkit::ClickArea* area);
// "  Winnable Games Only": new games are the first winnable one on; the
// setting is written to its file at once.
std::uint16_t toggle_winnable_only(toolkit::Frame* frame, toolkit::ClickArea* area);
// The oriental and alphabet sets change places; every face is redrawn.
std::uint16_t switch_tile_set(toolkit::Frame* frame, toolkit::ClickArea* area);
std::uint16_t set_mouse_sensitivity_command(toolkit::Frame* frame, toolkit::ClickArea* area);
std::uint16_t set_sound_duration_command(toolkit::Frame* frame, toolkit::ClickArea* area);

}  // namespace kestrin::screen
