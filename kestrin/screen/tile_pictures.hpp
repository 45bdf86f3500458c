// The tile pictures: the blank tile every face is drawn on, the 42 oriental
// faces as packed blocks, and the glyph and colour of each alphabet tile.
#pragma once

#include <cstdint>
#include <span>

namespace kestrin {

inline constexpr int kTileKinds = 42;

// The blank tile, 21 x 23: a white face framed in dark grey with a light
// grey edge on the right and at the bottom; its corners are transparent.
std::span<const std::uint8_t> blank_tile_picture();

// The oriental face of kind 1..42, drawn over the blank tile at the same
// corner.  Empty for any other kind.
std::span<const std::uint8_t> oriental_face_picture(int kind);


}  // namespace kestrin
