// The saved games on the screen: the File menu's "Save current Game" and
// "Load Game", and in a browser page its commands that take saved games out
// of the site's storage and bring them in.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/site_storage.hpp"

#include "toolkit/click_areas.hpp"
#include "toolkit/frames.hpp"

namespace kestrin::screen {

// "Save current Game".
std::uint16_t save_game_command(toolkit::Frame* frame, toolkit::ClickArea* area);
// "Load Game".
std::uint16_t load_game_command(toolkit::Frame* frame, toolkit::ClickArea* area);

// A browser page only (platform::files_can_move()):
// "Export Saved Game": a saved game chosen in the file window, downloaded.
std::uint16_t export_game_command(toolkit::Frame* frame, toolkit::ClickArea* area);
// "Export All Files": every file of the site's storage in one zip file.
std::uint16_t export_all_command(toolkit::Frame* frame, toolkit::ClickArea* area);
// "Import Saved Games": a saved game or an exported zip file brought in
// (platform::import_files), with what became of it on the dialog panel.
std::uint16_t import_games_command(toolkit::Frame* frame, toolkit::ClickArea* area);

// The check of a file brought into the storage: a file named "*.sav" or
// starting with the signature is a saved game and is taken only when Load
// would load it; any other file is not this program's to judge.
platform::ImportVerdict check_imported_file(std::string_view name, std::span<const std::uint8_t> bytes);

}  // namespace kestrin::screen
