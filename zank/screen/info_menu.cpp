/*
 * Shows the info menu as a modal column of text buttons built from the kEntries table, with OK
 * below. The loop waits for a click, runs the chosen entry's action and then waits again, so the
 * menu stays open until OK.
 */
#include "zank/screen/info_menu.hpp"

#include <array>

#include "toolkit/buttons.hpp"
#include "zank/screen/print_menu.hpp"
#include "zank/screen/rules_pages.hpp"
#include "zank/screen/stats_page.hpp"
#include "zank/screen/table_windows.hpp"
#include "zank/screen/title_window.hpp"

namespace zank {

namespace {

struct Entry {
    std::string_view label;
    void (*action)();
};
// The table's order is the buttons' order from top to bottom, and its size sets how many buttons
// and click areas there are.
constexpr std::array<Entry, 5> kEntries = {{{"STATISTICS", &show_stats_page},
                                            {"PROGRAM INFO", &show_title_window},
                                            {"ZANK RULES", &show_rules_pages},
                                            {"PLAYING ZANK", &show_use_pages},
                                            {"PRINT", &open_print_menu}}};

}  // namespace

void open_info_menu() {
    // The column with STATISTICS on top.
    toolkit::Frame* f = open_modal_window(170, 125, 320, 300);
    toolkit::begin_frame_drawing_all(f);
    draw_panel(170, 125, 320, 300);
    toolkit::end_frame_drawing();
    std::array<toolkit::ClickArea*, kEntries.size()> areas{};
    for (std::size_t i = 0; i < kEntries.size(); ++i) {
        // Button i sits at y = 145 + 25 i, so the fifth, PRINT, is at 245, above OK at 280.
        areas[i] = toolkit::add_text_button(f, 185, static_cast<std::int16_t>(145 + 25 * i), 120, kEntries[i].label,
                                            &toolkit::none_procedure);
    }
    toolkit::ClickArea* ok = add_ok_button(f, 270, 280);
    for (;;) {
        const toolkit::ClickArea* a = wait_for_click(f, ok);
        if (a == ok) break;
        for (std::size_t i = 0; i < areas.size(); ++i)
            if (a == areas[i]) kEntries[i].action();
    }
    close_modal_window(f);
}

}  // namespace zank
