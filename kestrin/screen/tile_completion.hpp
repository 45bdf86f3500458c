// "  Run Tile Completion ": the dialog, then the search on the board.
#pragma once

#include <cstdint>

#include "toolkit/click_areas.hpp"
#include "toolkit/frames.hpp"

namespace kestrin::screen {

std::uint16_t run_tile_completion(toolkit::Frame* frame, toolkit::ClickArea* area);

}  // namespace kestrin::screen
