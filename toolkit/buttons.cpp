/*
 * Draws button pictures into a frame between begin_frame_drawing and end_frame_drawing, then
 * registers a click area over them through button_area, which turns screen coordinates into
 * frame-relative ones. Text buttons are assembled from a left cap, repeated middle columns and a
 * right cap; the other two kinds draw one packed picture.
 */
#include "toolkit/buttons.hpp"

#include "graphics/packed_image.hpp"
#include "graphics/text_settings.hpp"
#include "platform/int16.hpp"
#include "toolkit/buttons_data.hpp"
#include "toolkit/panels_labels.hpp"

namespace toolkit {
namespace {

using platform::s16;
using platform::u16;

// Button text: two-colour, centred on the point.
void centred_text(int x, int y, std::string_view text) {
    graphics::SetTextJustify(graphics::kJustifyCentre, graphics::kJustifyCentre);
    draw_two_colour_text(s16(x), s16(y), text);
    // Justification is put back to left and top so that text drawn after a button is not centred.
    graphics::SetTextJustify(graphics::kJustifyLeft, graphics::kJustifyTop);
}

// A button's click area from its corner (x, y) on the screen to (x + dx,
// y + dy): the picture without the shadow on the right and at the bottom.
ClickArea* button_area(Frame* frame, int x, int y, int dx, int dy, AreaProcedure procedure) {
    // Click areas are stored relative to the frame corner: a button at screen x 130 in a frame
    // whose x1 is 100 gets ax 30.
    const int ax = x - frame->x1, ay = y - frame->y1;
    return define_click_area(frame, u16(ax), u16(ay), u16(ax + dx), u16(ay + dy), true, procedure, false);
}

void draw_standard_button(Frame* frame, int x, int y, std::string_view text) {
    begin_frame_drawing(frame, u16(x), u16(y), u16(x + kButtonWidth - 1), u16(y + kButtonHeight - 1));
    graphics::DrawPackedImage(s16(x), s16(y), pictures::button_body, 0);
    // For the 38 x 15 body the text centre is x + 18, y + 7.
    centred_text(x + (kButtonWidth - 2) / 2, y + (kButtonHeight - 1) / 2, text);
    end_frame_drawing();
}

}  // namespace

void draw_label_button(Frame* frame, std::int16_t x, std::int16_t y, std::string_view text) {
    draw_standard_button(frame, x, y, text);
}

ClickArea* add_label_button(Frame* frame, std::int16_t x, std::int16_t y, std::string_view text,
                            AreaProcedure procedure) {
    draw_standard_button(frame, x, y, text);
    return button_area(frame, x, y, kButtonWidth - 3, kButtonHeight - 3, procedure);
}

ClickArea* add_image_button(Frame* frame, std::int16_t x, std::int16_t y, PackedPicture image,
                            AreaProcedure procedure) {
    const graphics::PackedExtent e = graphics::PackedImageExtent(image);
    begin_frame_drawing(frame, u16(x), u16(y), u16(x + e.width - 1), u16(y + e.height - 1));
    graphics::DrawPackedImage(x, y, image, 0);
    end_frame_drawing();
    return button_area(frame, x, y, e.width - 3, e.height - 3, procedure);
}

void draw_text_button_body(std::int16_t x, std::int16_t y, std::int16_t width) {
    graphics::DrawPackedImage(x, y, pictures::button_left_cap, 0);
    // Up to 6 pixels wide only the two caps are drawn, the right one 3 pixels in, so the drawn
    // body does not shrink below the caps.
    if (width <= 6) {
        graphics::DrawPackedImage(s16(x + 3), y, pictures::button_right_cap, 0);
        return;
    }
    // Width 10 draws middle columns at x + 3 to x + 6 and the right cap at x + 7.
    for (int i = 1; i <= width - 6; ++i) {
        graphics::DrawPackedImage(s16(x + 2 + i), y, pictures::button_middle, 0);
    }
    graphics::DrawPackedImage(s16(x + width - 3), y, pictures::button_right_cap, 0);
}

void draw_text_button(Frame* frame, std::int16_t x, std::int16_t y, std::int16_t width, std::string_view text) {
    // The drawing bracket reaches at least x + 6, matching the caps drawn for a narrow width.
    const int right = x + (width <= 6 ? 6 : width);
    begin_frame_drawing(frame, u16(x), u16(y), u16(right), u16(y + kTextButtonHeight - 1));
    draw_text_button_body(x, y, width);
    centred_text(x + width / 2, y + (kTextButtonHeight - 1) / 2, text);
    end_frame_drawing();
}

ClickArea* add_text_button(Frame* frame, std::int16_t x, std::int16_t y, std::int16_t width, std::string_view text,
                           AreaProcedure procedure) {
    draw_text_button(frame, x, y, width, text);
    return button_area(frame, x, y, width - 2, kTextButtonHeight - 3, procedure);
}

}  // namespace toolkit
