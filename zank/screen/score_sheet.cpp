/*
 * Builds the score sheet frame over the table and takes it down again. open_score_sheet first
 * closes any sheet still open, then opens an unmovable frame at (90, 80)-(388, 250) and stores it
 * in the table's score_sheet field, where close_score_sheet finds it. It then draws the border,
 * heading, grid lines, one line per row and the winner line. It restores the caller's font and the
 * justification before drawing ends, then adds the OK button, whose procedure starts a new deal.
 * close_score_sheet may be called with no sheet open; it then only leaves the field null.
 */
#include "zank/screen/score_sheet.hpp"

#include <string>

#include "graphics/bitmap_font.hpp"
#include "graphics/bitmap_fonts.hpp"
#include "graphics/font_record.hpp"
#include "graphics/graph.hpp"
#include "graphics/text_settings.hpp"
#include "platform/int16.hpp"
#include "toolkit/dispatch.hpp"
#include "toolkit/panels_labels.hpp"
#include "zank/screen/table.hpp"
#include "zank/screen/table_commands.hpp"
#include "zank/screen/table_decor.hpp"
#include "zank/screen/table_windows.hpp"

namespace zank {

namespace {

using toolkit::ClickArea;
using toolkit::Frame;

using platform::s16;

// Procedure of the sheet's OK button. A new deal starts only when the press feedback on the area
// returns true. It returns 1 in both cases.
std::uint16_t deal_again(Frame* f, ClickArea* a) {
    if (!toolkit::press_feedback_on_area(f, a)) return 1;
    start_new_deal();
    return 1;
}

// Sets the justification (top-aligned), the colour and the text on every call, so each line stands
// alone. It leaves those settings in place afterwards.
void text_at(int x, int y, std::uint16_t horizontal, std::uint16_t colour, std::string_view text) {
    graphics::SetTextJustify(horizontal, graphics::kJustifyTop);
    graphics::SetDrawColour(colour);
    graphics::OutTextBitmap(s16(x), s16(y), text);
}

}  // namespace

void open_score_sheet(const Game& game, const ScoreSheet& sheet) {
    Table& t = table();
    // Closing first means table().score_sheet always names the only open sheet, so an older frame
    // is never left behind untracked.
    close_score_sheet();
    Frame* f = toolkit::frame_open(90, 80, 388, 250);
    toolkit::frame_set_movable(f, false);
    t.score_sheet = f;
    toolkit::begin_frame_drawing_all(f);
    // Framed as the message windows are: the pattern area inset 5, 10, 8
    // and 10 pixels, the white sheet inset 10, 20, 13 and 20.
    toolkit::draw_box(90, 80, 388, 250);
    draw_pattern_area(95, 90, 380, 240);
    draw_white_box(100, 100, 375, 230);
    // Saved here and put back before end_frame_drawing, so the caller's bitmap font survives the
    // standard-font text of the sheet.
    const graphics::FontRecord* font = graphics::current_bitmap_font();
    graphics::SetBitmapFont(&graphics::StandardFont);
    using graphics::kJustifyLeft;
    using graphics::kJustifyRight;
    text_at(105, 105, kJustifyLeft, 0, "ZANK SCORE SHEET");
    graphics::SetDrawColour(0);
    // Rules across the sheet at y 116 (under the title) and a double line at 187/190 above the
    // winner line. The verticals at x 230 and 300 separate the name, earnings and cash-flow
    // columns from y 116 down to 184.
    for (int y : {116, 187, 190}) graphics::Line(103, s16(y), 370, s16(y));
    for (int x : {230, 300}) graphics::Line(s16(x), 116, s16(x), 184);
    text_at(297, 122, kJustifyRight, 0, "Earnings");
    text_at(367, 122, kJustifyRight, 0, "CashFlow");
    int i = 1;
    for (const ScoreRow& row : sheet.rows) {
        // i starts at 1, so the first row sits at 124 + 12 = 136, below the column headings at
        // 122; the third is at 124 + 36 = 160.
        const int y = 124 + 12 * i;
        // The name is cut to 122 pixels so that it ends before the rule at x 230.
        text_at(105, y, kJustifyLeft, 0, fitting_text(game.player(row.seat).name, 122));
        // Both numbers are right-aligned 6 pixels inside the rules at x 300 and 370, like their
        // headings at 297 and 367.
        text_at(294, y, kJustifyRight, 0, std::to_string(row.earnings));
        text_at(364, y, kJustifyRight, 0, std::to_string(row.cash_flow));
        ++i;
    }
    // Drawn in colour 4 under the double line, only for a won match, with the leader seat's name.
    if (sheet.match_won) text_at(105, 192, kJustifyLeft, 4, "Zank WINNER!!! " + game.player(sheet.leader_seat).name);
    // text_at leaves the last justification set (right for the numbers), so left-top is put back
    // explicitly.
    graphics::SetTextJustify(kJustifyLeft, graphics::kJustifyTop);
    graphics::SetBitmapFont(font);
    toolkit::end_frame_drawing();
    // The button goes in after drawing ends. Its procedure is replaced by deal_again, and the
    // pointer is moved onto it.
    ClickArea* ok = add_ok_button(f, 330, 195);
    ok->procedure = &deal_again;
    point_at(f, ok);
}

void close_score_sheet() {
    Table& t = table();
    if (t.score_sheet != nullptr) toolkit::frame_close(t.score_sheet);
    t.score_sheet = nullptr;
}

}  // namespace zank
