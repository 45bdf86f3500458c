/*
 * Runs the tile completion command. It hides the pointer, shows a dialog panel with OK and Cancel,
 * and waits for one of them. It then closes the panel and, on OK, runs the completion search on
 * the current game. The pointer is shown again on either answer.
 */
#include "kestrin/screen/tile_completion.hpp"

#include "kestrin/screen/board_screen.hpp"
#include "kestrin/screen/dialog_panel.hpp"
#include "kestrin/solver.hpp"
#include "toolkit/input.hpp"

namespace kestrin::screen {

std::uint16_t run_tile_completion(toolkit::Frame*, toolkit::ClickArea*) {
    toolkit::hide_pointer();
    toolkit::Frame* panel = open_dialog_panel();
    write_dialog_lines({{105, "Run Tile Completion is for Game"},
                        {117, "Players that believes that the"},
                        {129, "Computer should do everything."},
                        {145, "To cancel Run Tile Completion,"},
                        {157, "press any key or click a mouse"},
                        {169, "button."}},
                       0);
    toolkit::ClickArea* ok = add_dialog_ok(panel);
    add_dialog_cancel(panel);
    const toolkit::ClickArea* answer = wait_for_dialog_button(panel);
    toolkit::hide_pointer();
    toolkit::frame_close(panel);
    // Only the OK area counts as consent; Cancel or any other answer takes the flush path.
    if (answer == ok) {
        run_completion(game());
        // A click that stopped it is not a click on the board.
        toolkit::clear_button_history();
    } else {
        toolkit::flush_keyboard();
    }
    toolkit::show_pointer();
    // Returns 1 on either answer.
    return 1;
}

}  // namespace kestrin::screen
