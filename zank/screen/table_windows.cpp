#include "zank/screen/table_windows.hpp"

#include <algorithm>
#include <span>
#include <vector>

#include "graphics/graph.hpp"
#include "platform/int16.hpp"
#include "toolkit/buttons.hpp"
#include "toolkit/buttons_data.hpp"
#include "toolkit/dispatch.hpp"
#include "toolkit/escape_key.hpp"
#include "toolkit/input.hpp"
#include "toolkit/panels_labels.hpp"
#include "toolkit/popups.hpp"

namespace zank {

namespace {

using toolkit::ClickArea;
using toolkit::Frame;

using platform::s16;

// Sparse light grey dots on black: light grey and white text (the rules
// pages) and the white boxes and buttons stand out on it.
constexpr std::array<std::uint8_t, 8> kPanelPattern = {0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00, 0x88};

// Modal windows open inside one another (the INFO menu's title window),
// oldest first; Enter stays bound until the outermost closes.
std::vector<Frame*> g_modal_windows;

}  // namespace

void draw_pattern_area(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
    const std::uint16_t colour = graphics::GetDrawColour();
    graphics::SetFillPattern(std::span<const std::uint8_t, 8>(kPanelPattern), 7);
    graphics::FillBar(x1, y1, x2, y2);
    graphics::SetDrawColour(7);
    graphics::Rectangle(x1, y1, x2, y2);
    graphics::SetDrawColour(colour);
}

void fill_panel_pattern(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
    graphics::SetFillPattern(std::span<const std::uint8_t, 8>(kPanelPattern), 7);
    graphics::FillBar(x1, y1, x2, y2);
}

void draw_panel(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
    toolkit::draw_box(x1, y1, x2, y2);
    draw_pattern_area(s16(x1 + 5), s16(y1 + 4), s16(x2 - 8), s16(y2 - 4));
}

void draw_white_box(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
    const std::uint16_t colour = graphics::GetDrawColour();
    graphics::SetFillStyle(1, 15);
    graphics::FillBar(x1, y1, x2, y2);
    graphics::SetDrawColour(7);
    graphics::Rectangle(x1, y1, x2, y2);
    graphics::SetDrawColour(colour);
}

Frame* open_modal_window(std::uint16_t x1, std::uint16_t y1, std::uint16_t x2, std::uint16_t y2) {
    if (Frame* top = toolkit::stack_top()) toolkit::frames_disable(top);
    // The window's buttons are clicked with the pointer (or Enter, which
    // presses the left button), even when a hot key opened it.
    toolkit::dispatch_settings().last_key = 0;
    if (g_modal_windows.empty()) {
        toolkit::bind_key_interrupt(toolkit::kEnterMake, false, &toolkit::enter_press);
        toolkit::bind_key_interrupt(toolkit::kEnterRelease, true, &toolkit::enter_release);
    }
    Frame* f = toolkit::frame_open(x1, y1, x2, y2);
    toolkit::frame_set_movable(f, false);
    g_modal_windows.push_back(f);
    return f;
}

void close_modal_window(Frame* f) {
    toolkit::frame_close(f);
    if (Frame* top = toolkit::stack_top()) toolkit::frames_enable(top);
    std::erase(g_modal_windows, f);
    if (g_modal_windows.empty()) {
        toolkit::unbind_key_interrupt(toolkit::kEnterMake);
        toolkit::unbind_key_interrupt(toolkit::kEnterRelease);
    }
    // Keys pressed while the window waited are not for the table.
    toolkit::flush_key_queue();
}

void tuck_below_windows() {
    if (g_modal_windows.empty()) return;
    Frame* lowest = g_modal_windows.front();
    std::vector<Frame*> over;
    for (Frame* f = lowest->up; f != nullptr; f = f->up)
        if (std::find(g_modal_windows.begin(), g_modal_windows.end(), f) == g_modal_windows.end()) over.push_back(f);
    const std::int16_t disabled = lowest->down != nullptr ? lowest->down->disabled_count : 1;
    for (Frame* f : over) {
        toolkit::frame_lower_below(f, lowest);
        f->disabled_count = disabled;
    }
}

ClickArea* add_ok_button(Frame* f, std::int16_t x, std::int16_t y) {
    return toolkit::add_image_button(f, x, y, toolkit::pictures::button_ok, &toolkit::none_procedure);
}

void point_at(const Frame* f, const ClickArea* a) {
    toolkit::set_pointer_position(s16(f->x1 + (a->ax1 + a->ax2) / 2), s16(f->y1 + (a->ay1 + a->ay2) / 2));
}

ClickArea* wait_for_click(Frame* f, ClickArea* on_escape) {
    for (;;) {
        if (ClickArea* a = toolkit::poll_click(f)) return a;
        if (on_escape != nullptr && toolkit::take_escape()) return on_escape;
    }
}

void wait_for_area(Frame* f, ClickArea* a) {
    while (wait_for_click(f, a) != a) {
    }
}

}  // namespace zank
