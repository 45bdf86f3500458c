/*
 * Builds the Statistics page and the boxes about the statistics file. open_statistics opens the
 * page window and, only when one opened, show_statistics_page reads the statistics file in the
 * game directory, looks up the current player name and writes a heading chosen by the read state
 * and the lookup. It then writes seven rows of words and figures in two columns, followed by the
 * explanation text. show_statistics_box picks one of two red boxes for a damaged file, and reports
 * a nonzero write code unless the damaged file could not be kept aside.
 */
#include "kestrin/screen/statistics_page.hpp"

#include <array>
#include <string>
#include <utility>

#include "kestrin/screen/board_screen.hpp"
#include "kestrin/screen/dialog_panel.hpp"
#include "kestrin/screen/help_pages.hpp"
#include "toolkit/drawing_state.hpp"
#include "toolkit/text_output.hpp"

namespace kestrin::screen {

namespace {

using toolkit::ClickArea;
using toolkit::Frame;

// The figures stand in two columns: the words, then the numbers.
constexpr std::int16_t kWordsLeft = 40, kFiguresLeft = 330;

// Each "\r" ends a line as in the rows below, so "\r\r" leaves one empty line between the two
// paragraphs.
constexpr std::string_view kExplanation =
    "A game counts once a pair has been taken from it. It is cleared when its last pair goes; it "
    "counts as not cleared, with the tiles it has left, when another game is dealt, replayed or "
    "loaded, or when Kestrin ends. The game on the board is counted when it ends. A run is a row "
    "of cleared games with none left unfinished between them.\r\r"
    "Each player name has figures of its own (Enter PCUSER Player Name in the File menu), kept in "
    "the file KESTRIN.STA.";

// Rounds half up to a whole percent: part 2 of whole 3 gives (200 + 1) / 3 = 67, so "67%". The
// 64-bit product keeps part * 100 from overflowing 32 bits. The caller only calls it with whole
// above 0.
std::string share(std::uint32_t part, std::uint32_t whole) {
    return std::to_string((std::uint64_t{part} * 100 + whole / 2) / whole) + "%";
}

std::array<std::pair<std::string_view, std::string>, 7> figure_rows(const PlayerStatistics& p) {
    // Unsigned, so it relies on cleared never being above started.
    const std::uint32_t unfinished = p.started - p.cleared;
    // With no game cleared there is no time to show, so both time rows read "-".
    auto time = [&](std::uint32_t seconds) { return p.cleared > 0 ? duration_text(seconds) : std::string("-"); };
    std::string cleared = std::to_string(p.cleared);
    if (p.started > 0) cleared += " (" + share(p.cleared, p.started) + ")";
    std::string left = std::to_string(p.tiles_left);
    // Average tiles left per unfinished game, rounded half up: 10 tiles over 4 games gives (10 +
    // 2) / 4 = 3. The division is skipped when no game is unfinished, so it never divides by zero.
    if (unfinished > 0) left += ", on average " + std::to_string((p.tiles_left + unfinished / 2) / unfinished);
    return {{{"Games started", std::to_string(p.started)},
             {"Games cleared", cleared},
             {"Best time to clear", time(p.best_seconds)},
             {"Average time to clear", time(average_seconds(p))},
             {"Current run of cleared games", std::to_string(p.current_run)},
             {"Longest run of cleared games", std::to_string(p.longest_run)},
             {"Tiles left in games not cleared", left}}};
}

void show_statistics_page() {
    const toolkit::SavedDrawingState saved;
    Frame* f = begin_page(kStatisticsPage, "Statistics");
    const std::string& name = game().settings.player_name;
    const StatisticsRead read = read_statistics(game().directory / kStatisticsFileName);
    const PlayerStatistics* found = find_player(read.players, name);
    // A record holding only the name, shown when the file is damaged or has no entry for this
    // name, so the seven rows always appear.
    const PlayerStatistics none{name};
    const std::string who = name.empty() ? std::string("the player without a name") : "the player " + name;
    // A damaged file is reported first, ahead of the lookup result.
    if (read.state == StatisticsFile::Damaged) {
        toolkit::write_text(f, "The statistics file KESTRIN.STA is damaged and cannot be read. When the next game "
                               "ends it is kept aside as KESTRIN.STA.bad and the figures start again.\r\r");
    } else if (found == nullptr) {
        toolkit::write_text(f, "No game of " + who + " has been counted yet.\r\r");
    } else {
        toolkit::write_text(f, "The games of " + who + ":\r\r");
    }
    for (const auto& [words, figure] : figure_rows(found != nullptr ? *found : none)) {
        // Both columns are written on the y where the cursor stands; the "\r" after the figure
        // then moves down to the next row.
        const std::int16_t y = toolkit::text_cursor_y(f);
        toolkit::set_text_cursor(f, kWordsLeft, y);
        toolkit::write_text(f, words);
        toolkit::set_text_cursor(f, kFiguresLeft, y);
        toolkit::write_text(f, figure + "\r");
    }
    toolkit::write_text(f, "\r");
    // The explanation starts further left than the rows, at x 20, on the line below the empty one.
    toolkit::set_text_cursor(f, 20, toolkit::text_cursor_y(f));
    toolkit::write_text(f, kExplanation);
    add_page_buttons(false, false);
}

}  // namespace

std::uint16_t open_statistics(Frame* frame, ClickArea* area) {
    // Returns 1 whether or not the window opened.
    if (open_page_window(frame, area) != nullptr) show_statistics_page();
    return 1;
}

void show_statistics_box(const StatisticsWrite& what) {
    // Damaged and kept aside: the box is shown, and the code check below still runs.
    if (what.damaged && what.kept_aside) {
        show_dialog_box({{105, "THE STATISTICS FILE KESTRIN.STA"},
                         {117, "WAS DAMAGED AND IS NOT USED."},
                         {133, "IT WAS KEPT AS KESTRIN.STA.BAD"},
                         {145, "AND THE FIGURES START"},
                         {157, "AGAIN."}},
                        kRed);
    } else if (what.damaged) {
        show_dialog_box({{105, "THE STATISTICS FILE KESTRIN.STA"},
                         {117, "IS DAMAGED AND COULD NOT BE"},
                         {133, "KEPT ASIDE: NO GAME IS COUNTED"},
                         {145, "UNTIL IT IS MOVED OR"},
                         {157, "REMOVED."}},
                        kRed);
        // A damaged file that could not be kept aside ends here, so no write-failure box follows
        // it.
        return;
    }
    if (what.code != 0) show_write_failure_box("THE GAME WAS NOT COUNTED", kStatisticsFileName, what.code);
}

}  // namespace kestrin::screen
