// The card pictures as image procedures: each draws its own packed picture
// with DrawPackedImage at (x, y), records without a colour of their own in
// the caller's colour.  The card table holds one per entry.
#pragma once

#include <cstdint>

namespace zank {

using ImageProcedure = void (*)(std::int16_t x, std::int16_t y, std::uint16_t colour);

// The blank card, 91 x 100.
void draw_card_outline(std::int16_t x, std::int16_t y, std::uint16_t colour);

// The procedure of card table entry 0..52 (0 the back, drawn at the
// outline's corner; 1..52 the faces, drawn one pixel inside it); nullptr
// outside that range.
ImageProcedure card_face_procedure(int entry);

}  // namespace zank
