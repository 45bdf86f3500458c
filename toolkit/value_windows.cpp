/*
 * Builds small dialog windows for stepping numeric values. open_value_window opens a framed box.
 * add_value_row then draws each row: a left-arrow panel, a value panel with a caption above it,
 * and a right-arrow panel, each registered as a click area. add_ok_cancel adds the two image
 * buttons. The caller polls with poll_value_window, redraws changed numbers with redraw_value and
 * ends with close_value_window. ValueWindowStyle saves the widget style and drawing state when
 * constructed and puts them back in restore.
 */
#include "toolkit/value_windows.hpp"

#include <span>
#include <string>

#include "graphics/bitmap_font.hpp"
#include "graphics/bitmap_fonts.hpp"
#include "graphics/packed_image.hpp"
#include "platform/int16.hpp"
#include "toolkit/buttons.hpp"
#include "toolkit/buttons_data.hpp"
#include "toolkit/dispatch.hpp"
#include "toolkit/escape_key.hpp"
#include "toolkit/input.hpp"
#include "toolkit/panels_labels.hpp"

namespace toolkit {
namespace {

using platform::s16;
using platform::u16;

// Panels and arrows of a row, relative to the window's corner.
constexpr int kLeftPanelX1 = 15, kLeftPanelX2 = 46, kLeftArrowX = 18, kLeftAreaX2 = 44;
// Offsets relative to the window's corner, in pixels.
constexpr int kValuePanelX1 = 50, kValuePanelX2 = 95, kValueAreaX2 = 93;
constexpr int kRightPanelX1 = 99, kRightPanelX2 = 130, kRightArrowX = 104, kRightAreaX2 = 128;
constexpr int kPanelHeight = 20, kAreaHeight = 18, kArrowDy = 2;
// The caption sits 8 pixels above the row, and the number 3 pixels below the row's top.
constexpr int kCaptionDy = -8, kValueDy = 3, kClearHalfWidth = 14, kClearBottomDy = 17;

// Offsets are relative to the window's corner.
void panel(const Frame* w, int x1, int y1, int x2, int y2) {
    draw_box(s16(w->x1 + x1), s16(w->y1 + y1), s16(w->x1 + x2), s16(w->y1 + y2));
}

// Click areas take coordinates relative to the window, unlike panel and the drawing calls.
void area(Frame* w, int x1, int y1, int x2, int y2) {
    define_click_area(w, u16(x1), u16(y1), u16(x2), u16(y2), true, &none_procedure, false);
}

// Drawn as a label in colour 15, centred on kValueCentreX.
void draw_value(const Frame* w, int ry, std::int32_t value) {
    draw_label(s16(w->x1 + kValueCentreX), s16(w->y1 + ry + kValueDy), 15, std::to_string(value));
}

}  // namespace

// Copies the current widget style so restore can put its label fields back.
ValueWindowStyle::ValueWindowStyle() : style_(widget_style()) {}

// Captions use the small font centred on their x; numbers use the heavy label font with highlight
// and shadow set to colour 0.
void ValueWindowStyle::use_value_text() {
    graphics::SetBitmapFont(&graphics::SmallFont);
    graphics::SetTextJustify(graphics::kJustifyCentre, graphics::kJustifyTop);
    set_label_highlight_colour(0);
    set_label_shadow_colour(0);
    set_label_font(&graphics::HeavyFont);
}

void ValueWindowStyle::restore() {
    // Repeated calls do nothing.
    if (restored_) return;
    restored_ = true;
    WidgetStyle& s = widget_style();
    s.label_font = style_.label_font;
    s.label_shadow_fixed = style_.label_shadow_fixed;
    s.label_shadow_colour = style_.label_shadow_colour;
    s.label_highlight_colour = style_.label_highlight_colour;
    drawing_.restore();
}

Frame* open_value_window(std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t height) {
    // The click that opened the window is not read as a click inside it.
    wait_for_buttons_up();
    // The pointer is left hidden.
    hide_pointer();
    Frame* w = frame_open(u16(x), u16(y), u16(x + width), u16(y + height));
    draw_box(x, y, s16(x + width), s16(y + height));
    return w;
}

void add_ok_cancel(Frame* window, std::int16_t ok_x, std::int16_t cancel_x, std::int16_t buttons_y,
                   std::int16_t pointer_x, std::int16_t pointer_y) {
    const int x = window->x1, y = window->y1;
    add_image_button(window, s16(x + ok_x), s16(y + buttons_y), pictures::button_ok, &none_procedure);
    // The pointer is moved between adding the two buttons.
    set_pointer_position(s16(x + pointer_x), s16(y + pointer_y));
    add_image_button(window, s16(x + cancel_x), s16(y + buttons_y), pictures::button_cancel, &none_procedure);
}

void add_value_row(Frame* window, std::int16_t ry, std::string_view caption, std::int32_t value,
                   bool value_area) {
    const Frame* w = window;
    // The bracket spans the window's width, from the caption line to the panel bottom.
    begin_frame_drawing(window, w->x1, u16(w->y1 + ry + kCaptionDy), w->x2, u16(w->y1 + ry + kPanelHeight));
    panel(w, kLeftPanelX1, ry, kLeftPanelX2, ry + kPanelHeight);
    graphics::DrawPackedImage(s16(w->x1 + kLeftArrowX), s16(w->y1 + ry + kArrowDy), pictures::arrow_left, 0);
    // Click areas are 18 pixels high and stop 2 pixels short of the panel's right edge.
    area(window, kLeftPanelX1, ry, kLeftAreaX2, ry + kAreaHeight);
    panel(w, kValuePanelX1, ry, kValuePanelX2, ry + kPanelHeight);
    if (value_area) {
        area(window, kValuePanelX1, ry, kValueAreaX2, ry + kAreaHeight);
    }
    graphics::SetDrawColour(0);
    graphics::OutTextBitmap(s16(w->x1 + kValueCentreX), s16(w->y1 + ry + kCaptionDy), caption);
    draw_value(w, ry, value);
    panel(w, kRightPanelX1, ry, kRightPanelX2, ry + kPanelHeight);
    graphics::DrawPackedImage(s16(w->x1 + kRightArrowX), s16(w->y1 + ry + kArrowDy), pictures::arrow_right, 0);
    area(window, kRightPanelX1, ry, kRightAreaX2, ry + kAreaHeight);
    end_frame_drawing();
}

void redraw_value(Frame* window, std::int16_t ry, std::int32_t value) {
    const Frame* w = window;
    // Example: ry = 40 clears rows y1+43..y1+57, 14 columns each side of the centre.
    const int x1 = w->x1 + kValueCentreX - kClearHalfWidth, x2 = w->x1 + kValueCentreX + kClearHalfWidth;
    const int y1 = w->y1 + ry + kValueDy, y2 = w->y1 + ry + kClearBottomDy;
    begin_frame_drawing(window, u16(w->x1 + kValuePanelX1), u16(w->y1 + ry), u16(w->x1 + kValuePanelX2),
                        u16(w->y1 + ry + kPanelHeight));
    // Fill pattern 1 in colour 15 paints out the old number.
    graphics::SetFillStyle(1, 15);
    graphics::FillBar(s16(x1), s16(y1), s16(x2), s16(y2));
    draw_value(w, ry, value);
    end_frame_drawing();
}

std::int16_t poll_value_window(Frame* window) {
    const ClickArea* a = poll_click(window);
    if (a != nullptr) return a->id;
    // A click area wins over Escape; 0 means neither happened.
    return take_escape() ? kCancelArea : 0;
}

void close_value_window(Frame* window) {
    // The pointer is hidden while the window's frame is closed.
    hide_pointer();
    frame_close(window);
    show_pointer();
}

}  // namespace toolkit
