// Buttons: a packed picture drawn into a frame (even a covered one) plus a
// click area over the picture without its shadow.
//
//   standard button  the 38 x 15 body with centred two-colour text
//   image button     any packed picture
//   text button      the stretchable body (left cap, middle columns, right
//                    cap) of a given width with centred two-colour text
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "toolkit/click_areas.hpp"
#include "toolkit/frames.hpp"

namespace toolkit {

using PackedPicture = std::span<const std::uint8_t>;

// Screen size of the standard body, and the height of the stretchable one.
inline constexpr int kButtonWidth = 38, kButtonHeight = 15;
inline constexpr int kTextButtonHeight = 15;

// The standard body with its text, no click area.
void draw_label_button(Frame* frame, std::int16_t x, std::int16_t y, std::string_view text);
// The same plus a click area over (x, y)-(x + 35, y + 12).
ClickArea* add_label_button(Frame* frame, std::int16_t x, std::int16_t y, std::string_view text,
                            AreaProcedure procedure);
// The picture at (x, y) plus a click area over its extent less 2 pixels on
// the right and at the bottom.
ClickArea* add_image_button(Frame* frame, std::int16_t x, std::int16_t y, PackedPicture image,
                            AreaProcedure procedure);
// The stretchable body over x .. x + width (at least 7 pixels: the caps),
// text centred on x + width / 2, and a click area over (x, y)-(x + width - 2,
// y + 12) for any width.
ClickArea* add_text_button(Frame* frame, std::int16_t x, std::int16_t y, std::int16_t width, std::string_view text,
                           AreaProcedure procedure);
// The same button drawn again (no click area): a pressed one shown released.
void draw_text_button(Frame* frame, std::int16_t x, std::int16_t y, std::int16_t width, std::string_view text);
// Only the stretchable body (no bracket, no text, no area).
void draw_text_button_body(std::int16_t x, std::int16_t y, std::int16_t width);

}  // namespace toolkit
