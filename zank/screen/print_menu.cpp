#include "zank/screen/print_menu.hpp"

#include "graphics/graph.hpp"
#include "graphics/text_settings.hpp"
#include "toolkit/buttons.hpp"
#include "toolkit/panels_labels.hpp"
#include "zank/screen/document_printing.hpp"
#include "zank/screen/table_windows.hpp"

namespace zank {

void open_print_menu() {
    toolkit::Frame* f = open_modal_window(150, 170, 340, 280);
    toolkit::begin_frame_drawing_all(f);
    draw_panel(150, 170, 340, 280);
    graphics::SetTextJustify(graphics::kJustifyCentre, graphics::kJustifyTop);
    toolkit::draw_outlined_text(241, 180, "Print");
    toolkit::draw_outlined_text(241, 200, "The rules of the game");
    toolkit::draw_outlined_text(241, 214, "and how to play it:");
    graphics::SetTextJustify(graphics::kJustifyLeft, graphics::kJustifyTop);
    toolkit::end_frame_drawing();
    toolkit::ClickArea* document = toolkit::add_text_button(f, 165, 240, 120, "RULES & PLAYS", &toolkit::none_procedure);
    toolkit::ClickArea* ok = add_ok_button(f, 290, 260);
    // The menu opens under the pointer that chose PRINT, right over its
    // entry: the pointer goes to OK, so that a second click or Enter does
    // not start a printout (and again after one).
    point_at(f, ok);
    for (;;) {
        const toolkit::ClickArea* a = wait_for_click(f, ok);
        if (a == ok) break;
        if (a == document) {
            print_document(kDocumentFile);
            point_at(f, ok);
        }
    }
    close_modal_window(f);
}

}  // namespace zank
