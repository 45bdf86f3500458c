// Test helper: a fresh EGA screen in the default drawing state with a board
// of one colour filled at the top left, so that transparent pixels of what is
// drawn over it show.
#pragma once

#include <cstdint>

#include "graphics/driver.hpp"
#include "graphics/graph.hpp"
#include "graphics/modes.hpp"

namespace test_support {

inline void ega_screen_with_board(std::uint16_t colour, std::int16_t x2, std::int16_t y2) {
    graphics::SelectEgaMode();
    graphics::reset_graph_state();
    graphics::SetWriteMode(graphics::kReplace);
    graphics::SetLinePattern(0xFF);
    graphics::SetFillStyle(1, colour);
    graphics::FillBar(0, 0, x2, y2);
}

inline int pixel_at(int x, int y) {
    return graphics::GetPixel(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
}

}  // namespace test_support
