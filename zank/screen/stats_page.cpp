/*
 * Draws the statistics page and turns its pages. show_stats_page reads the statistics once and
 * opens the shared page window. It then loops: it draws the title page and the rows starting at
 * index first, and puts up "next" and "back" only when rows remain after or before. It then waits
 * for a click. "next" and "back" move first by kStatsRowsPerPage, and "exit" ends the loop and
 * closes the window. draw_rows writes inside a StandardText scope, so the font and colour come
 * back before frame drawing ends.
 */
#include "zank/screen/stats_page.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "graphics/bitmap_font.hpp"
#include "graphics/bitmap_fonts.hpp"
#include "graphics/font_record.hpp"
#include "graphics/graph.hpp"
#include "graphics/modes.hpp"
#include "graphics/text_settings.hpp"
#include "platform/int16.hpp"
#include "toolkit/frames.hpp"
#include "zank/screen/rules_pages.hpp"
#include "zank/screen/standard_text.hpp"
#include "zank/screen/stats_keeper.hpp"
#include "zank/screen/table.hpp"
#include "zank/screen/table_decor.hpp"
#include "zank/screen/table_windows.hpp"

namespace zank {

namespace {

using platform::s16;
using platform::u16;

// A title with an empty body. draw_page lays down the background and heading, and draw_rows writes
// the table over it.
constexpr PageText kStatsTitle{"Statistics", ""};
// The columns: the name from x = 140, the numbers right-aligned on their
// right edges.
constexpr std::int16_t kNameX = 140, kNameWidth = 112;
struct Column {
    std::string_view heading;
    std::int16_t right;
};
// Right edges of the number columns. number_at starts each text at right minus its width, so the
// digits line up under the right end of each heading.
constexpr std::array<Column, 5> kColumns = {{{"Deals", 298}, {"Won", 338}, {"Matches", 400}, {"Total", 442}, {"Best", 482}}};
constexpr std::int16_t kHeadingY = 42, kFirstRowY = 58, kRowStep = 12;
constexpr std::int16_t kNoteY = 286;

// A record is highlighted when any player of the current game has exactly that name.
bool at_table(const std::string& name) {
    const Game& g = table().game;
    return std::any_of(g.players.begin(), g.players.end(), [&](const Player& p) { return p.name == name; });
}

// Text at (x, y) in the colour; a highlighted text on a monochrome screen,
// where both colours show alike, is drawn again a pixel to the right.
void text_at(std::int16_t x, std::int16_t y, std::string_view text, bool highlighted) {
    graphics::SetDrawColour(highlighted ? kPageHighlightColour : kPageTextColour);
    graphics::OutTextBitmap(x, y, text);
    if (highlighted && graphics::monochrome_mode()) graphics::OutTextBitmap(s16(x + 1), y, text);
}

void number_at(const Column& c, std::int16_t y, const std::string& text, bool highlighted) {
    // For example, a 16-pixel-wide "12" in the Deals column starts at x 298 - 16 = 282.
    text_at(s16(c.right - graphics::TextWidth(text)), y, text, highlighted);
}

void draw_rows(toolkit::Frame* f, const PlayerStats& stats, std::size_t first) {
    toolkit::begin_frame_drawing_all(f);
    {
        // The inner block ends StandardText's life before end_frame_drawing, so the font and
        // colour are restored while the frame is still being drawn.
        const StandardText text;
        // With no records, only this line and the note are drawn; there are no headings.
        if (stats.empty()) {
            text_at(kNameX, kFirstRowY, "No deal has been played to its end yet.", false);
        } else {
            text_at(kNameX, kHeadingY, "Name", true);
            for (const Column& c : kColumns) number_at(c, kHeadingY, std::string(c.heading), true);
            // Clamped to the number of records. With 40 names and first = 36, last is 40 and four
            // rows are drawn.
            const std::size_t last = std::min(stats.size(), first + kStatsRowsPerPage);
            for (std::size_t i = first; i < last; ++i) {
                const PlayerRecord& r = stats[i];
                // The row index is taken relative to the page. The 18th row lands at 58 + 17 * 12
                // = 262, above the note at 286.
                const std::int16_t y = s16(kFirstRowY + kRowStep * static_cast<int>(i - first));
                const bool here = at_table(r.name);
                text_at(kNameX, y, fitting_text(r.name, kNameWidth), here);
                const std::array<std::string, 5> numbers = {std::to_string(r.deals), std::to_string(r.won),
                                                            std::to_string(r.matches), std::to_string(r.total),
                                                            std::to_string(r.best)};
                for (std::size_t k = 0; k < kColumns.size(); ++k) number_at(kColumns[k], y, numbers[k], here);
            }
        }
        text_at(kNameX, kNoteY, "Won: deals gone out first.  Best: the most", false);
        text_at(kNameX, s16(kNoteY + kRowStep), "earned in one deal.  The names at the", false);
        text_at(kNameX, s16(kNoteY + 2 * kRowStep), "table are highlighted.", false);
    }
    toolkit::end_frame_drawing();
}

}  // namespace

void show_stats_page() {
    // Read once, so turning pages shows the same figures even if the file changes meanwhile.
    const PlayerStats stats = current_stats();
    toolkit::Frame* f = open_page_window();
    std::size_t first = 0;
    for (;;) {
        draw_page(f, kStatsTitle);
        draw_rows(f, stats, first);
        // "next" appears only when first + 18 is below the count: exactly 18 names give one page,
        // while 19 give a second page holding one row. "back" appears only after the first page.
        const PageButtons b = page_navigation(f, first + kStatsRowsPerPage < stats.size(), first > 0);
        const toolkit::ClickArea* a = wait_for_click(f, b.exit);
        if (a == b.exit) break;
        // An absent button is null, so only the buttons shown can move first, and first stays a
        // multiple of kStatsRowsPerPage.
        if (a == b.next) first += kStatsRowsPerPage;
        if (a == b.back) first -= kStatsRowsPerPage;
    }
    close_page_window(f);
}

}  // namespace zank
