// Ready-made drawing in the style settings: the shadowed panel every frame
// is drawn on, embossed, outlined and two-colour labels, and the painted
// screen background.  Text is placed by the current justification.
#pragma once

#include <cstdint>
#include <string_view>

namespace toolkit {

// A panel over (x1, y1)-(x2, y2): the face is 2 pixels smaller on the right
// and at the bottom, where a two-pixel shadow in the border colour lies.
void draw_box(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);

// Embossed label: a highlight copy 1 pixel down-right, a shadow copy 1 pixel
// up-left (the fixed shadow colour, or colour | 8 for 0..7 and colour & 7
// above), then the text in the colour.  In the label font when one is set,
// else in the current text style (stroked or bitmap).
void draw_label(std::int16_t x, std::int16_t y, std::uint16_t colour, std::string_view text);
// The colour of a label's upper-left copy.
std::uint16_t label_shadow_for(std::uint16_t colour);

// Outlined text in the current bitmap font: four outline copies, two shadow
// copies down-right, then the text.
void draw_outlined_text(std::int16_t x, std::int16_t y, std::string_view text);

// Bold-looking text in the current bitmap font: the first pair colour at x,
// the second at x + 1.
void draw_two_colour_text(std::int16_t x, std::int16_t y, std::string_view text);

// Fills the whole screen as configured, with the border when it is on.
void paint_screen_background();

}  // namespace toolkit
