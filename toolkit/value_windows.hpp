// The pieces shared by the small modal value windows (mouse sensitivity,
// sound test): a boxed frame with OK and CANCEL, and rows of a value between
// a left and a right arrow, each on its own panel, with a small caption
// above.  Positions are relative to the window's corner.
//
//     15      46  50        95  99     130
//      +-------+   +---------+   +-------+   ry
//      |  <=   |   |   42    |   |  =>   |
//      +-------+   +---------+   +-------+   ry + 20
//
// The caption is centred on x 72 at ry - 8 (small font), the value is an
// embossed label centred on x 72 at ry + 3 (heavy font, white with black
// copies).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "graphics/graph.hpp"
#include "graphics/text_settings.hpp"
#include "toolkit/click_areas.hpp"
#include "toolkit/drawing_state.hpp"
#include "toolkit/frames.hpp"
#include "toolkit/widget_style.hpp"

namespace toolkit {

// Ids of the OK and CANCEL areas in every value window.
inline constexpr std::int16_t kOkArea = 1, kCancelArea = 2;
// x of the value's centre.
inline constexpr int kValueCentreX = 72;

// The drawing state of a value window.  Made first, it notes the caller's
// drawing state (SavedDrawingState) and label settings; use_value_text sets
// the windows' text style (small font for captions centred at the top,
// heavy embossed labels with black highlight and shadow); restore (or the
// end of its life) gives the caller's back.
class ValueWindowStyle {
public:
    ValueWindowStyle();
    ~ValueWindowStyle() { restore(); }
    ValueWindowStyle(const ValueWindowStyle&) = delete;
    ValueWindowStyle& operator=(const ValueWindowStyle&) = delete;

    void use_value_text();
    void restore();

private:
    bool restored_ = false;
    SavedDrawingState drawing_;
    WidgetStyle style_;
};


// Waits for the buttons to come up, hides the pointer and opens the boxed
// frame over (x, y)-(x + width, y + height).
Frame* open_value_window(std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t height);
// OK at (ok_x, buttons_y) as area 1, the pointer moved onto it at
// (pointer_x, pointer_y), CANCEL at (cancel_x, buttons_y) as area 2; both
// only polled.
void add_ok_cancel(Frame* window, std::int16_t ok_x, std::int16_t cancel_x, std::int16_t buttons_y,
                   std::int16_t pointer_x, std::int16_t pointer_y);
// One value row at ry: the left arrow's area first, then (when asked) an
// area over the value panel, then the right arrow's area.
void add_value_row(Frame* window, std::int16_t ry, std::string_view caption, std::int32_t value,
                   bool value_area);
// Clears the value box of the row and draws the new value.
void redraw_value(Frame* window, std::int16_t ry, std::int32_t value);
// Polls the window until OK or CANCEL is clicked; every other area of the
// window is handed to `on_area` as it is clicked.  Answers the closing id.
template <typename OnArea>
std::int16_t run_value_window(Frame* window, OnArea on_area);
// Hides the pointer, closes the window, shows the pointer.
void close_value_window(Frame* window);

// Polls the window for one click: the area's id, or 0; Escape counts as
// CANCEL.
std::int16_t poll_value_window(Frame* window);

template <typename OnArea>
std::int16_t run_value_window(Frame* window, OnArea on_area) {
    for (;;) {
        const std::int16_t id = poll_value_window(window);
        if (id == kOkArea || id == kCancelArea) return id;
        if (id != 0) on_area(id);
    }
}

}  // namespace toolkit
