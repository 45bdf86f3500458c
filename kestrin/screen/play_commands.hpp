// The commands of play, as click-area and menu procedures: starting and
// replaying a game, the tile click with its blinking selection, the undo
// and hint buttons with the hint walk, and splitting and restacking the
// layers.
#pragma once

#include <cstdint>

#include "toolkit/click_areas.hpp"
#include "toolkit/frames.hpp"

namespace kestrin::screen {

using toolkit::ClickArea;
using toolkit::Frame;

// Deals the next game from the generator state, or with "  Winnable Games
// Only" on, the first game from there on that the solver shows winnable.
void start_next_game();
// start_next_game for the new-game button, "Start New Game" and the OK of
// the congratulation box.  Waits until the button is up first, so that the
// press does not go on to the new board.
std::uint16_t start_game_command(Frame* frame, ClickArea* area);
// "Replay Same Game": the game on the board once more.
std::uint16_t replay_game_command(Frame* frame, ClickArea* area);

// A left press on a tile: selection, blinking, the second click.
std::uint16_t tile_click(Frame* frame, ClickArea* area);
// The [!] button.
std::uint16_t undo_click(Frame* frame, ClickArea* area);
// "  Redo Pair" and its key: the last pair undone is taken again.
std::uint16_t redo_command(Frame* frame, ClickArea* area);
// The [?] button: the blinking pair, further clicks walk the candidate
// pairs, the remove button takes the pair shown.
std::uint16_t hint_click(Frame* frame, ClickArea* area);

// "  Split Layers": layers 2 to 5 beside the board.
std::uint16_t split_layers(Frame* frame, ClickArea* area);
// "  Restack Layers": every tile back to its home point, dragged ones too.
std::uint16_t restack_layers(Frame* frame, ClickArea* area);

// A tile dropped after a right-button drag: it moves there, and the corners
// of the tiles over its old and new places show what now lies under them.
std::uint16_t tile_dropped(Frame* frame, ClickArea* new_rect);

// How long a tile blinks on and off, in microseconds.
inline constexpr std::uint64_t kBlinkUs = 500000;

}  // namespace kestrin::screen
