/*
 * Draws one tile face: the blank tile, then either the kind's oriental picture at the same corner
 * or its alphabet glyph in SerifFont.
 */
#include "kestrin/screen/tile_faces.hpp"

#include "graphics/bitmap_fonts.hpp"
#include "graphics/driver.hpp"
#include "graphics/font_record.hpp"
#include "graphics/packed_image.hpp"
#include "kestrin/layout.hpp"
#include "kestrin/screen/tile_pictures.hpp"

namespace kestrin {

void draw_tile_face(std::int16_t x, std::int16_t y, int kind, TileSet set) {
    graphics::DrawPackedImage(x, y, blank_tile_picture(), 0);
    if (set == TileSet::Oriental) {
        graphics::DrawPackedImage(x, y, oriental_face_picture(kind), 0);
        return;
    }
    const AlphabetFace glyph = alphabet_face(kind);
    // A glyph of 0 leaves the blank tile alone, and the font is not touched.
    if (glyph.glyph == 0) return;
    // The current font is saved and put back after the glyph, so callers keep the font they had.
    const graphics::FontRecord* previous = graphics::current_bitmap_font();
    graphics::set_current_bitmap_font(&graphics::SerifFont);
    graphics::DrawGlyph(static_cast<std::uint8_t>(glyph.glyph), static_cast<std::int16_t>(x + 3),
                        static_cast<std::int16_t>(y + 3), glyph.colour);
    graphics::set_current_bitmap_font(previous);
}

}  // namespace kestrin
