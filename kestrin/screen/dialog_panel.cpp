/*
 * Builds and runs a modal message panel. open_dialog_panel opens a frame and draws an outer white
 * box, a grid-patterned bar with a grey outline, and an inner box, then puts back the widget
 * style's box colours. write_dialog_lines centres each line, and add_dialog_ok and
 * add_dialog_cancel place polled image buttons. wait_for_dialog_button loops until a click or
 * Escape. show_dialog_box chains these calls for an OK-only box, and show_write_failure_box turns
 * a loss, a file name and a result code into three upper-case red lines.
 */
#include "kestrin/screen/dialog_panel.hpp"

#include <array>
#include <cctype>
#include <string>

#include "graphics/bitmap_fonts.hpp"
#include "graphics/graph.hpp"
#include "kestrin/screen/board_screen.hpp"
#include "platform/whole_files.hpp"
#include "toolkit/buttons.hpp"
#include "toolkit/buttons_data.hpp"
#include "toolkit/dispatch.hpp"
#include "toolkit/drawing_state.hpp"
#include "toolkit/escape_key.hpp"
#include "toolkit/input.hpp"
#include "toolkit/panels_labels.hpp"
#include "toolkit/widget_style.hpp"

namespace kestrin::screen {

namespace {

// A grid of 4-pixel squares.
constexpr std::array<std::uint8_t, 8> kGridPattern = {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88};

}  // namespace

toolkit::Frame* open_dialog_panel() {
    toolkit::Frame* panel = toolkit::frame_open(kDialogX1, kDialogY1, kDialogX2, kDialogY2);
    toolkit::WidgetStyle& style = toolkit::widget_style();
    // The style's colours are saved here so that the last two calls can restore them after the
    // panel is drawn with white and black.
    const std::uint16_t box = style.box_colour, border = style.box_border_colour;
    toolkit::set_box_colour(15);
    toolkit::set_box_border_colour(0);
    toolkit::draw_box(kDialogX1, kDialogY1, kDialogX2, kDialogY2);
    {
        const toolkit::SavedDrawingState saved;
        // The grid bar 95..392 by 90..230 lies inside the outer box 90..400 by 80..240 and shows a
        // 5-pixel margin at the sides and 10 pixels at top and bottom around the inner box
        // 100..387 by 100..220.
        graphics::SetFillPattern(kGridPattern, 7);
        graphics::FillBar(95, 90, 392, 230);
        graphics::SetDrawColour(7);
        graphics::Rectangle(95, 90, 392, 230);
    }
    toolkit::set_box_border_colour(7);
    toolkit::draw_box(100, 100, 387, 220);
    toolkit::set_box_colour(box);
    toolkit::set_box_border_colour(border);
    return panel;
}

void write_dialog_lines(std::initializer_list<DialogLine> lines, std::uint16_t colour) {
    for (const DialogLine& line : lines) {
        write_text(kDialogTextX, line.y, colour, line.text, graphics::StandardFont, Align::CentreTop);
    }
}

toolkit::ClickArea* add_dialog_ok(toolkit::Frame* panel) {
    return toolkit::add_image_button(panel, 342, 195, toolkit::pictures::button_ok, &toolkit::none_procedure);
}

toolkit::ClickArea* add_dialog_cancel(toolkit::Frame* panel) {
    return toolkit::add_image_button(panel, 292, 195, toolkit::pictures::button_cancel, &toolkit::none_procedure);
}

void show_dialog_box(std::initializer_list<DialogLine> lines, std::uint16_t colour) {
    toolkit::hide_pointer();
    toolkit::Frame* panel = open_dialog_panel();
    write_dialog_lines(lines, colour);
    add_dialog_ok(panel);
    wait_for_dialog_button(panel);
    // The pointer is hidden again while the frame closes and shown only after the panel is gone,
    // because the wait loop left it shown.
    toolkit::hide_pointer();
    toolkit::frame_close(panel);
    toolkit::show_pointer();
}

void show_write_failure_box(std::string_view what, std::string_view file, std::int16_t code) {
    auto upper = [](std::string text) {
        // Each char is cast to unsigned char before toupper, because passing a negative char value
        // to toupper is undefined.
        for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return text;
    };
    const std::string in_file = upper("in the file " + std::string(file) + ":");
    const std::string why = upper(std::string(platform::write_failure_text(code)) + ".");
    // The three lines hang 12 pixels apart at y 105, 117 and 129 on the inner panel.
    show_dialog_box({{105, what}, {117, in_file}, {129, why}}, kRed);
}

toolkit::ClickArea* wait_for_dialog_button(toolkit::Frame* panel) {
    // 352,205 is 10 pixels right and 10 pixels down from the OK button's corner at 342,195, so the
    // pointer starts on OK.
    toolkit::set_pointer_position(352, 205);
    toolkit::show_pointer();
    for (;;) {
        if (toolkit::ClickArea* a = toolkit::poll_click(panel)) return a;
        // Escape answers as the newest button: CANCEL, or the lone OK.
        if (toolkit::take_escape()) return panel->click_areas;
    }
}

}  // namespace kestrin::screen
