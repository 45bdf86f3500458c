// Bitmap text: the current bitmap font, text measurement and OutTextBitmap
// with justification and underlining.  The font record format and the
// current-font state live in graphics/font_record.hpp; the seven built-in
// fonts in graphics/bitmap_fonts.hpp.
#pragma once

#include <cstdint>
#include <string_view>

#include "graphics/font_record.hpp"

namespace graphics {

// Makes the record the current bitmap font (it must outlive that use).
void SetBitmapFont(const FontRecord* font);

// Advance width of the character's low 7 bits in the current font; 0 for
// characters outside 28..126 or when no font is set.
std::uint16_t CharWidth(std::uint8_t character);
// N + 1 of the current font (0 when none is set).
std::uint16_t FontHeight();
// Sum of CharWidth over the string.
std::uint16_t TextWidth(std::string_view s);

// Draws the string in the current colour with the current bitmap font and
// the justification of the text settings.  A byte with bit 7 set is drawn
// underlined; bytes whose low 7 bits are outside 28..126 are skipped.
void OutTextBitmap(std::int16_t x, std::int16_t y, std::string_view s);

}  // namespace graphics
