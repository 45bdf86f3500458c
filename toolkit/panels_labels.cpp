/*
 * Draws the toolkit's styled panels, labels and screen background, each reading its colours, fills
 * and font from the shared widget style. Every drawing routine holds a KeepColour for its whole
 * body, so the draw colour in force before the call is back when it returns, whatever colours its
 * copies used.
 */
#include "toolkit/panels_labels.hpp"

#include <span>

#include "graphics/bitmap_font.hpp"
#include "graphics/graph.hpp"
#include "graphics/modes.hpp"
#include "graphics/stroked_font.hpp"
#include "platform/int16.hpp"
#include "toolkit/widget_style.hpp"

namespace toolkit {
namespace {

using platform::s16;

// Puts the draw colour back when the drawing ends.
class KeepColour {
public:
    // Captures the colour at construction. Copying is deleted so each capture is restored exactly
    // once.
    KeepColour() : colour_(graphics::GetDrawColour()) {}
    ~KeepColour() { graphics::SetDrawColour(colour_); }
    KeepColour(const KeepColour&) = delete;
    KeepColour& operator=(const KeepColour&) = delete;

private:
    std::uint16_t colour_;
};

// Changes the draw colour as a side effect; the callers' KeepColour undoes it.
void bitmap_text_at(int x, int y, std::uint16_t colour, std::string_view text) {
    graphics::SetDrawColour(colour);
    graphics::OutTextBitmap(s16(x), s16(y), text);
}

}  // namespace

void draw_box(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
    const WidgetStyle& s = widget_style();
    KeepColour keep;
    // A nonzero flag fills the face with the fixed checker pattern in the box colour, in place of
    // the style's fill style.
    if (s.box_uses_pattern != 0) {
        graphics::SetFillPattern(std::span<const std::uint8_t, 8>(kCheckerPattern), s.box_colour);
    } else {
        graphics::SetFillStyle(s.box_fill_style, s.box_colour);
    }
    // The face spans x1..x2-2 and y1+1..y2-3, inside the border rectangle, which leaves the right
    // and bottom two pixels for the shadow lines.
    graphics::FillBar(x1, s16(y1 + 1), s16(x2 - 2), s16(y2 - 3));
    graphics::SetDrawColour(s.box_border_colour);
    graphics::Rectangle(x1, y1, s16(x2 - 2), s16(y2 - 2));
    // Two bottom rows and two right columns, each starting one pixel further in than the one
    // before, give a stepped corner: for the box (0,0)-(20,10) the bottom rows start at x 1 and 2
    // and the right columns at y 1 and 2.
    graphics::Line(s16(x1 + 1), s16(y2 - 1), x2, s16(y2 - 1));
    graphics::Line(s16(x1 + 2), y2, x2, y2);
    graphics::Line(s16(x2 - 1), s16(y1 + 1), s16(x2 - 1), y2);
    graphics::Line(x2, s16(y1 + 2), x2, y2);
}

std::uint16_t label_shadow_for(std::uint16_t colour) {
    const WidgetStyle& s = widget_style();
    if (s.label_shadow_fixed != 0) {
        return s.label_shadow_colour;
    }
    // Colours 0..7 are brightened by setting bit 3, and higher ones are darkened by keeping only
    // the low three bits: 4 gives 12, 12 gives 4, 16 gives 0.
    return colour <= 7 ? static_cast<std::uint16_t>(colour | 8) : static_cast<std::uint16_t>(colour & 7);
}

void draw_label(std::int16_t x, std::int16_t y, std::uint16_t colour, std::string_view text) {
    const WidgetStyle& s = widget_style();
    KeepColour keep;
    // The bitmap font is saved only so it can be put back when the label font replaced it.
    const graphics::FontRecord* saved_font = graphics::current_bitmap_font();
    const bool own_font = s.label_font != nullptr;
    if (own_font) {
        graphics::SetBitmapFont(s.label_font);
    }
    auto copy = [&](int cx, int cy, std::uint16_t c) {
        graphics::SetDrawColour(c);
        if (own_font) {
            graphics::OutTextBitmap(s16(cx), s16(cy), text);
        } else {
            graphics::OutText(s16(cx), s16(cy), text);
        }
    };
    // The copies are drawn back to front so the text in its own colour lies on top of both.
    copy(x + 1, y + 1, s.label_highlight_colour);
    copy(x - 1, y - 1, label_shadow_for(colour));
    copy(x, y, colour);
    if (own_font) {
        graphics::SetBitmapFont(saved_font);
    }
}

void draw_outlined_text(std::int16_t x, std::int16_t y, std::string_view text) {
    const WidgetStyle& s = widget_style();
    KeepColour keep;
    // Four copies, one pixel off on each side, form the outline; the shadow copies come next and
    // the text last, so it covers them.
    bitmap_text_at(x - 1, y, s.outline_colour, text);
    bitmap_text_at(x + 1, y, s.outline_colour, text);
    bitmap_text_at(x, y - 1, s.outline_colour, text);
    bitmap_text_at(x, y + 1, s.outline_colour, text);
    bitmap_text_at(x + 1, y + 1, s.outline_shadow_colour, text);
    bitmap_text_at(x + 2, y + 2, s.outline_shadow_colour, text);
    bitmap_text_at(x, y, s.outline_text_colour, text);
}

void draw_two_colour_text(std::int16_t x, std::int16_t y, std::string_view text) {
    const WidgetStyle& s = widget_style();
    KeepColour keep;
    // The second copy lies one pixel to the right of the first, thickening the strokes.
    bitmap_text_at(x, y, s.pair_colour_1, text);
    bitmap_text_at(x + 1, y, s.pair_colour_2, text);
}

void paint_screen_background() {
    const WidgetStyle& s = widget_style();
    KeepColour keep;
    if (s.screen_uses_pattern != 0) {
        // Unlike draw_box, the pattern here comes from the style itself.
        graphics::SetFillPattern(std::span<const std::uint8_t, 8>(s.screen_pattern), s.screen_colour);
    } else {
        graphics::SetFillStyle(s.screen_fill_style, s.screen_colour);
    }
    const std::int16_t mx = graphics::GetMaxX(), my = graphics::GetMaxY();
    graphics::FillBar(0, 0, mx, my);
    if (s.screen_border != 0) {
        graphics::SetDrawColour(s.screen_border_colour);
        graphics::Rectangle(0, 0, mx, my);
    }
}

}  // namespace toolkit
