/*
 * Measures and draws text with the current bitmap font, which is kept in the shared driver state
 * and read afresh on each call. OutTextBitmap moves the start point for justification, drops
 * characters that would begin left of the screen, then draws each glyph through the installed
 * driver family and adds a line under bytes with bit 7 set.
 */
#include "graphics/bitmap_font.hpp"

#include "graphics/driver.hpp"
#include "graphics/graph.hpp"
#include "graphics/text_settings.hpp"

namespace graphics {

void SetBitmapFont(const FontRecord* font) { set_current_bitmap_font(font); }

std::uint16_t CharWidth(std::uint8_t character) {
    const FontRecord* font = current_bitmap_font();
    if (font == nullptr) return 0;
    // Masking with 7Fh makes an underlined byte measure the same as its plain character.
    return static_cast<std::uint16_t>(font->advance(character & 0x7F));
}

std::uint16_t FontHeight() {
    const FontRecord* font = current_bitmap_font();
    return font == nullptr ? 0 : static_cast<std::uint16_t>(font->line_height());
}

std::uint16_t TextWidth(std::string_view s) {
    std::uint16_t width = 0;
    for (char ch : s) width = static_cast<std::uint16_t>(width + CharWidth(static_cast<std::uint8_t>(ch)));
    return width;
}

void OutTextBitmap(std::int16_t x_in, std::int16_t y_in, std::string_view s) {
    if (current_bitmap_font() == nullptr) return;
    const std::uint16_t colour = GetDrawColour();
    const TextSettings& settings = text_settings();
    int x = x_in, y = y_in;
    if (settings.horizontal == kJustifyCentre) x -= TextWidth(s) / 2;
    if (settings.horizontal == kJustifyRight) x -= TextWidth(s);
    // Characters that would start left of the screen are dropped from the front.
    while (x < 0 && !s.empty()) {
        // Each dropped character's advance is added, so x ends where the first kept character
        // starts; if the string runs out first, nothing is drawn.
        x += CharWidth(static_cast<std::uint8_t>(s.front()));
        s.remove_prefix(1);
    }
    if (x < 0) return;
    const int underline = FontHeight() - 4;
    int v = 0;
    if (settings.vertical == kJustifyBottom) v = underline;
    // The underline row is FontHeight - 4, which bottom justification uses as the lift; vertical
    // value 1 lifts by half of it, rounded away from zero: 8 gives 4, -3 gives -2.
    if (settings.vertical == 1) v = underline >= 0 ? (underline + 1) / 2 : -((1 - underline) / 2);
    if (y - v < 0) return;
    y -= v;
    for (char ch : s) {
        auto b = static_cast<std::uint8_t>(ch);
        std::uint8_t c = b & 0x7F;
        if (!FontRecord::has_char(c)) continue;
        int width = CharWidth(c);
        DrawGlyph(c, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), colour);
        if ((b & 0x80) != 0 && width > 0)
            DrawLine(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y + underline),
                     static_cast<std::int16_t>(x + width - 1), static_cast<std::int16_t>(y + underline), colour);
        x += width;
    }
}

}  // namespace graphics
