#include "kestrin/screen/saved_games_ui.hpp"

#include "kestrin/saved_game.hpp"
#include "kestrin/screen/board_screen.hpp"

namespace kestrin::screen {

// The file window and the boxes of saving and loading come with the saved
// games' screen; until then the two commands do nothing.
std::uint16_t save_game_command(toolkit::Frame*, toolkit::ClickArea*) { return 1; }

std::uint16_t load_game_command(toolkit::Frame*, toolkit::ClickArea*) { return 1; }

void autosave_at_break() { autosave(game()); }

}  // namespace kestrin::screen
