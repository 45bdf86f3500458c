/*
 * Shows the PLAYERS window, with one row per seat and, for each computer seat, a Row holding its
 * two kind buttons. show_kind redraws a row so the seat's stored kind appears pressed and
 * inactive, leaving the other button as the one that reacts. The poll loop maps a click back to
 * its seat through the rows, and set_kind stores the new kind in the game and writes all four
 * kinds to their file at once. A seat a person plays gets a box in place of the buttons, and its
 * Row stays null, which the loop uses to skip it.
 */
#include "zank/screen/players_window.hpp"

#include <array>
#include <string>

#include "graphics/bitmap_font.hpp"
#include "graphics/bitmap_fonts.hpp"
#include "graphics/font_record.hpp"
#include "graphics/graph.hpp"
#include "graphics/text_settings.hpp"
#include "platform/int16.hpp"
#include "platform/keyboard_map.hpp"
#include "sound/tone.hpp"
#include "toolkit/buttons.hpp"
#include "toolkit/dispatch.hpp"
#include "toolkit/escape_key.hpp"
#include "toolkit/panels_labels.hpp"
#include "zank/player_kinds_file.hpp"
#include "zank/screen/message_window.hpp"
#include "zank/screen/names_window.hpp"
#include "zank/screen/standard_text.hpp"
#include "zank/screen/table.hpp"
#include "zank/screen/table_windows.hpp"

namespace zank {

namespace {

using toolkit::ClickArea;
using toolkit::Frame;

using platform::s16;
using platform::u16;

constexpr std::int16_t kX1 = 120, kY1 = 110, kX2 = 402, kY2 = 245;
constexpr std::int16_t kTitleY = kY1 + 7;
constexpr std::int16_t kOkX = kX2 - 55, kOkY = kY2 - 21;
// The kind buttons of a row, and the box that stands in their place for a
// person's seat.
constexpr std::int16_t kClassicX = 268, kStrongX = 330, kKindWidth = 60;
constexpr std::string_view kClassicLabel = "CLASSIC", kStrongLabel = "STRONG";

// Seat s's row: its boxes from y - 3 to y + 12, 20 pixels apart.
int row_y(int seat) { return kY1 + 7 + 20 * seat; }

// Both stay null for a seat a person plays; the loop tests classic alone to tell.
struct Row {
    ClickArea* classic = nullptr;
    ClickArea* strong = nullptr;
};

// Both buttons drawn afresh, the one of the seat's kind held down (its face
// inverted) and the other the only one that can be chosen.
void show_kind(Frame* f, int seat, const Row& row) {
    // The kind is read from the game each time, so the row shows what set_kind last stored.
    const PlayerKind kind = table().game.kinds[seat_index(seat)];
    const std::int16_t y = s16(row_y(seat) - 2);
    toolkit::draw_text_button(f, kClassicX, y, kKindWidth, kClassicLabel);
    toolkit::draw_text_button(f, kStrongX, y, kKindWidth, kStrongLabel);
    ClickArea* current = kind == PlayerKind::strong ? row.strong : row.classic;
    ClickArea* other = kind == PlayerKind::strong ? row.classic : row.strong;
    // Inverting the stored kind's button shows it held; making it inactive means a second click on
    // it is not taken.
    toolkit::invert_click_areas(f, current, nullptr);
    current->active = 0;
    other->active = 1;
}

void draw_person_box(Frame* f, int seat) {
    const int y = row_y(seat);
    // The box spans from CLASSIC's left edge to STRONG's right edge: 268 to 330 + 60 = 390.
    const std::int16_t x1 = kClassicX, x2 = s16(kStrongX + kKindWidth);
    toolkit::begin_frame_drawing(f, u16(x1), u16(y - 3), u16(x2), u16(y + 12));
    {
        const StandardText text;
        draw_white_box(x1, s16(y - 3), x2, s16(y + 12));
        graphics::SetTextJustify(graphics::kJustifyCentre, graphics::kJustifyTop);
        graphics::SetDrawColour(0);
        graphics::OutTextBitmap(s16((x1 + x2) / 2), s16(y - 2), "a person plays");
        // Puts back the left-and-top justification that the window was drawn with.
        graphics::SetTextJustify(graphics::kJustifyLeft, graphics::kJustifyTop);
    }
    toolkit::end_frame_drawing();
}

void set_kind(int seat, PlayerKind kind) {
    Table& t = table();
    Game& g = t.game;
    // The kind changes in the game first, so the seat plays the new way even when the file cannot
    // be written.
    g.kinds[seat_index(seat)] = kind;
    // When the kinds file is marked stuck, no write is tried, and the notice names the file
    // instead.
    if (t.player_kinds_stuck) {
        const std::string damaged = std::string(kPlayerKindsFile) + " is damaged and could";
        const std::array<std::string_view, 3> lines = {"The computer players were not saved:", damaged,
                                                       "not be kept aside."};
        show_notice_window(lines);
        return;
    }
    // All four kinds are written, not only this seat's; a nonzero code is reported with the file's
    // name.
    if (const std::int16_t rc = write_player_kinds_file(std::string(kPlayerKindsFile), g.kinds); rc != 0)
        show_write_failure_window("The computer players were not saved", kPlayerKindsFile, rc);
}

}  // namespace

void open_players_window() {
    Frame* f = open_modal_window(kX1, kY1, kX2, kY2);
    toolkit::begin_frame_drawing_all(f);
    draw_panel(kX1, kY1, kX2, kY2);
    graphics::SetTextJustify(graphics::kJustifyCentre, graphics::kJustifyTop);
    toolkit::draw_outlined_text(s16((kX1 + kX2) / 2), kTitleY, "Computer Players");
    graphics::SetTextJustify(graphics::kJustifyLeft, graphics::kJustifyTop);
    toolkit::end_frame_drawing();

    // Rows are indexed by seat_index(seat), while the loops count seats from 1 to 4.
    std::array<Row, 4> rows{};
    for (int seat = 1; seat <= 4; ++seat) {
        const Player& p = table().game.player(seat);
        draw_seat_box(f, seat, row_y(seat));
        draw_name_box(f, row_y(seat), shown_name(p.name));
        if (p.human) {
            draw_person_box(f, seat);
            continue;
        }
        Row& row = rows[seat_index(seat)];
        const std::int16_t y = s16(row_y(seat) - 2);
        row.classic = toolkit::add_text_button(f, kClassicX, y, kKindWidth, kClassicLabel, &toolkit::none_procedure);
        row.strong = toolkit::add_text_button(f, kStrongX, y, kKindWidth, kStrongLabel, &toolkit::none_procedure);
        show_kind(f, seat, row);
    }
    // Last, so that Enter clicks it.
    ClickArea* ok = add_ok_button(f, kOkX, kOkY);
    while (platform::bios_key_available()) platform::bios_read_key();

    for (;;) {
        // poll_click can return null when nothing was clicked; the seat loop is then skipped and
        // only Escape is checked.
        ClickArea* a = toolkit::poll_click(f);
        if (a != nullptr && a == ok) break;
        for (int seat = 1; seat <= 4 && a != nullptr; ++seat) {
            const Row& row = rows[seat_index(seat)];
            // Skips a seat without buttons, and a click on another row's buttons.
            if (row.classic == nullptr || (a != row.classic && a != row.strong)) continue;
            const PlayerKind kind = a == row.strong ? PlayerKind::strong : PlayerKind::classic;
            // A click on the kind already stored changes nothing: no tone and no write.
            if (kind == table().game.kinds[seat_index(seat)]) continue;
            sound::Tone(1500, 1, 1);
            set_kind(seat, kind);
            // Redrawn after set_kind, so show_kind picks up the new kind.
            show_kind(f, seat, row);
        }
        if (toolkit::take_escape()) break;
    }
    close_modal_window(f);
}

}  // namespace zank
