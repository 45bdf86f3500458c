/*
 * Shows the title window modally. It opens the window and draws a white box with two black frames,
 * the program title and four centred text lines. It then adds the OK button, moves the pointer
 * onto it, waits for it and closes the window.
 */
#include "zank/screen/title_window.hpp"

#include <array>
#include <string>

#include "graphics/graph.hpp"
#include "graphics/text_settings.hpp"
#include "platform/version.hpp"
#include "toolkit/panels_labels.hpp"
#include "zank/screen/table_decor.hpp"
#include "zank/screen/table_windows.hpp"

namespace zank {

void show_title_window() {
    toolkit::Frame* f = open_modal_window(160, 120, 520, 290);
    toolkit::begin_frame_drawing_all(f);
    graphics::SetFillStyle(1, 15);
    graphics::FillBar(160, 120, 520, 290);
    graphics::SetDrawColour(0);
    graphics::Rectangle(163, 123, 517, 287);
    graphics::Rectangle(165, 125, 515, 285);
    draw_program_title(342, 125, 5, 7);
    const std::string version = "Version " + std::string(platform::kVersion);
    const std::array<std::string_view, 4> lines = {"The climbing card game for four seats:", "you and three computer players.",
                                                   version, "Click OK or press Enter to play."};
    constexpr std::array<std::int16_t, 4> ys = {185, 199, 213, 240};
    graphics::SetTextJustify(graphics::kJustifyCentre, graphics::kJustifyTop);
    for (std::size_t i = 0; i < lines.size(); ++i) toolkit::draw_outlined_text(350, ys[i], lines[i]);
    // Justification goes back to left and top so that later text drawing is not centred.
    graphics::SetTextJustify(graphics::kJustifyLeft, graphics::kJustifyTop);
    toolkit::end_frame_drawing();
    toolkit::ClickArea* ok = add_ok_button(f, 460, 263);
    point_at(f, ok);
    wait_for_area(f, ok);
    close_modal_window(f);
}

}  // namespace zank
