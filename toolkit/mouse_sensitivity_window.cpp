/*
 * Builds the mouse sensitivity window from the value-window helpers: a frame with OK and CANCEL,
 * three value rows seeded from the driver's current settings, and a click loop whose callback
 * steps the row of the clicked arrow. The values live only in the local array while the window
 * runs; the driver is written once, on OK, after the text style is put back.
 */
#include "toolkit/mouse_sensitivity_window.hpp"

#include <algorithm>
#include <array>
#include <string_view>

#include "toolkit/input.hpp"
#include "toolkit/value_windows.hpp"

namespace toolkit {
namespace {

constexpr std::array<std::int16_t, 3> kRowY = {10, 43, 76};
constexpr std::array<std::string_view, 3> kRowCaption = {"HORIZONTAL SENSITIVITY", "VERTICAL SENSITIVITY",
                                                         "DOUBLE SPEED THRESHOLD"};
constexpr std::int32_t kLowest = 0, kHighest = 100;

}  // namespace

void mouse_sensitivity_window(std::int16_t x, std::int16_t y) {
    ValueWindowStyle style;
    Frame* window = open_value_window(x, y, kMouseWindowWidth, kMouseWindowHeight);
    add_ok_cancel(window, 80, 33, 102, 90, 110);
    const Sensitivity driver = get_mouse_sensitivity();
    std::array<std::int32_t, 3> values = {driver.horizontal, driver.vertical, driver.double_speed};
    style.use_value_text();
    for (std::size_t r = 0; r < kRowY.size(); ++r) {
        add_value_row(window, kRowY[r], kRowCaption[r], values[r], false);
    }
    show_pointer();
    // Areas 3, 5, 7 are the rows' left arrows, 4, 6, 8 their right ones.
    const std::int16_t closed_by = run_value_window(window, [&](std::int16_t id) {
        // Area ids 3 and 4 give row 0, 5 and 6 row 1, 7 and 8 row 2; id 9 gives r = 3 and id 10
        // gives r = 3 too, so both are ignored.
        const auto r = static_cast<std::size_t>((id - 3) / 2);
        if (r >= values.size()) return;
        // Even ids step up: id 6 adds 1 to row 1. The clamp keeps a value already at 100 at 100,
        // and one at 0 at 0.
        const std::int32_t step = (id % 2 == 0) ? 1 : -1;
        values[r] = std::clamp(values[r] + step, kLowest, kHighest);
        redraw_value(window, kRowY[r], values[r]);
    });
    style.restore();
    if (closed_by == kOkArea) {
        // The clamp keeps every value in 0..100, so each fits the driver's unsigned fields
        // unchanged.
        set_mouse_sensitivity({static_cast<std::uint16_t>(values[0]), static_cast<std::uint16_t>(values[1]),
                               static_cast<std::uint16_t>(values[2])});
    }
    close_value_window(window);
}

}  // namespace toolkit
