// Drawing one tile face: the blank tile, then the kind's oriental picture or
// its alphabet glyph, at the top-left corner (x, y) of the tile's frame.
#pragma once

#include <cstdint>

namespace kestrin {

// The tile set in force; stored as one byte in the options file.
enum class TileSet : std::uint8_t { Alphabet = 0, Oriental = 1 };

// Draws the blank tile at (x, y), then, for kinds 1..42, the oriental
// picture at the same corner or the alphabet glyph in SerifFont at
// (x + 3, y + 3) in its colour.  Other kinds get the blank tile only.  The
// current bitmap font is left as it was.
void draw_tile_face(std::int16_t x, std::int16_t y, int kind, TileSet set);

}  // namespace kestrin
