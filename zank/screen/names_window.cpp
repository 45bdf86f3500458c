/*
 * Shows the names window of the options: four rows, each with a seat box and a name box, and an OK
 * button. The loop polls the pointer and acts on a press and release inside the same area. A name
 * area runs the in-place editor, and a seat area runs toggle_human_seat and redraws the box.
 * toggle_human_seat flips a player's human flag and resets their cards' selected and shown flags,
 * laying the hand out again during a live deal. Escape or a completed OK press closes the window.
 */
#include "zank/screen/names_window.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "graphics/bitmap_font.hpp"
#include "graphics/bitmap_fonts.hpp"
#include "graphics/font_record.hpp"
#include "graphics/graph.hpp"
#include "graphics/text_settings.hpp"
#include "platform/int16.hpp"
#include "sound/tone.hpp"
#include "toolkit/dispatch.hpp"
#include "toolkit/escape_key.hpp"
#include "toolkit/input.hpp"
#include "toolkit/tasks.hpp"
#include "toolkit/text_field.hpp"
#include "zank/screen/card_frames.hpp"
#include "zank/screen/standard_text.hpp"
#include "zank/screen/table.hpp"
#include "zank/screen/table_decor.hpp"
#include "zank/screen/table_windows.hpp"

namespace zank {

namespace {

using toolkit::ClickArea;
using toolkit::Frame;

using platform::s16;
using platform::u16;

// The drawing uses absolute screen coordinates; click areas are given relative to kX1, kY1.
constexpr std::int16_t kX1 = 120, kY1 = 120, kX2 = 275, kY2 = 231;
constexpr std::int16_t kSeatX1 = 132, kSeatX2 = 148, kNameX1 = 152, kNameX2 = 263;
// A highlighted seat box: white on blue.
constexpr std::uint16_t kHumanSeatColour = 1;

// Row i (seat i) lies at y = 120 + 15 i; its boxes from y - 3 to y + 12.
int row_y(int seat) { return kY1 + 15 * seat; }


}  // namespace

void draw_seat_box(Frame* f, int seat, int y) {
    const bool human = table().game.player(seat).human;
    // Drawing is clipped to the seat box, y - 3 to y + 12.
    toolkit::begin_frame_drawing(f, u16(kSeatX1), u16(y - 3), u16(kSeatX2), u16(y + 12));
    const StandardText text;
    // Colour 1 is the fill for a person's seat and 15 for the computer's; the number is drawn in
    // 15 or 0 to match.
    graphics::SetFillStyle(1, human ? kHumanSeatColour : 15);
    graphics::FillBar(kSeatX1, s16(y - 3), kSeatX2, s16(y + 12));
    graphics::SetDrawColour(0);
    graphics::Rectangle(kSeatX1, s16(y - 3), kSeatX2, s16(y + 12));
    graphics::SetDrawColour(human ? 15 : 0);
    graphics::OutTextBitmap(s16(kSeatX1 + 4), s16(y - 2), std::to_string(seat));
    toolkit::end_frame_drawing();
}

// The name as far as the box shows it (and the editor keeps it).
std::string shown_name(std::string_view name) {
    const StandardText text;
    // The name is cut to kMaxEditedName characters first, then to the box's width less 4 pixels on
    // each side: 263 - 4 - 156 = 103 pixels.
    return fitting_text(name.substr(0, kMaxEditedName), kNameX2 - 4 - (kNameX1 + 4));
}

void draw_name_box(Frame* f, int y, std::string_view name) {
    toolkit::begin_frame_drawing(f, u16(kNameX1), u16(y - 3), u16(kNameX2), u16(y + 12));
    const StandardText text;
    graphics::SetFillStyle(1, 15);
    graphics::FillBar(kNameX1, s16(y - 3), kNameX2, s16(y + 12));
    graphics::SetDrawColour(0);
    graphics::Rectangle(kNameX1, s16(y - 3), kNameX2, s16(y + 12));
    graphics::OutTextBitmap(s16(kNameX1 + 4), s16(y - 2), name);
    toolkit::end_frame_drawing();
}

namespace {

void edit_name(Frame* f, int seat) {
    Table& t = table();
    Player& p = t.game.player(seat);
    // Editing starts from the shown name, so a stored name that was longer than the box is cut
    // when saved.
    std::string name = shown_name(p.name);
    draw_name_box(f, row_y(seat), name);
    {
        const StandardText text;
        // The editor takes coordinates relative to the frame, hence the subtraction of f->x1 and
        // f->y1.
        toolkit::edit_text_field(f, s16(kNameX1 + 4 - f->x1), s16(row_y(seat) - 2 - f->y1),
                                 static_cast<std::uint8_t>(kMaxEditedName), name);
    }
    p.name = name;
    draw_name_box(f, row_y(seat), name);
    // The table's name plate is redrawn only when that seat has one.
    if (t.plates[seat_index(seat)] != nullptr) draw_name_plate(seat);
}

void wait_for_release() {
    while (toolkit::read_pointer().buttons != 0) toolkit::wait_for_input(1);
}

// The area under the pointer when it is over the window, else null.
ClickArea* area_under_pointer(Frame* f) {
    const toolkit::PointerReading pr = toolkit::read_pointer();
    // The frame_at test keeps an area of another window from counting.
    return toolkit::frame_at(pr.x, pr.y) == f ? toolkit::area_at(f, pr.x, pr.y) : nullptr;
}

}  // namespace

bool toggle_human_seat(int seat) {
    Game& g = table().game;
    Player& p = g.player(seat);
    int humans = 0;
    for (const Player& q : g.players) humans += q.human ? 1 : 0;
    // The last person's seat is never switched to the computer; a low tone answers and nothing
    // changes.
    if (p.human && humans == 1) {
        sound::Tone(600, 2, 25);
        return false;
    }
    p.human = !p.human;
    // Each card loses its selection and is shown face up for a person, or for anyone when
    // show_hands is set.
    for (Card c : p.hand) {
        g.selected[c] = false;
        g.shown[c] = p.human || g.show_hands;
    }
    // A finished deal stays as it ended.
    if (g.deal_active && !g.deal_over && !p.hand.empty()) {
        lay_out_hand(seat);
        tuck_below_windows();
    }
    return true;
}

void open_names_window() {
    Frame* f = open_modal_window(kX1, kY1, kX2, kY2);
    toolkit::begin_frame_drawing_all(f);
    draw_panel(kX1, kY1, kX2, kY2);
    toolkit::end_frame_drawing();
    // Slot 0 is unused and stays null; seats 1..4 use slots 1..4.
    std::array<ClickArea*, 5> seat_areas{}, name_areas{};
    for (int seat = 1; seat <= 4; ++seat) {
        const int y = row_y(seat);
        draw_seat_box(f, seat, row_y(seat));
        draw_name_box(f, row_y(seat), shown_name(table().game.player(seat).name));
        seat_areas[static_cast<std::size_t>(seat)] = toolkit::define_click_area(
            f, u16(kSeatX1 - kX1), u16(y - 3 - kY1), u16(kSeatX2 - kX1), u16(y + 12 - kY1), true,
            &toolkit::none_procedure, false);
        name_areas[static_cast<std::size_t>(seat)] = toolkit::define_click_area(
            f, u16(kNameX1 - kX1), u16(y - 3 - kY1), u16(kNameX2 - kX1), u16(y + 12 - kY1), true,
            &toolkit::none_procedure, false);
    }
    // Last, so that Enter clicks it.
    ClickArea* ok = add_ok_button(f, 220, 210);

    for (;;) {
        toolkit::run_supervisor_pass();
        if (toolkit::take_escape()) break;
        const toolkit::PointerReading pr = toolkit::read_pointer();
        // Only a left-button press inside this window counts; anything else just waits one step.
        if (pr.buttons != toolkit::kLeftButton || toolkit::frame_at(pr.x, pr.y) != f) {
            toolkit::wait_for_input(1);
            continue;
        }
        ClickArea* pressed = toolkit::area_at(f, pr.x, pr.y);
        if (pressed == ok) {
            // OK closes the window only when press_feedback_on_area answers true; a press released
            // off OK leaves the loop running.
            if (toolkit::press_feedback_on_area(f, ok)) break;
            continue;
        }
        wait_for_release();
        ClickArea* released = area_under_pointer(f);
        for (int seat = 1; seat <= 4; ++seat) {
            const std::size_t i = static_cast<std::size_t>(seat);
            // A name is edited only when the button is released in the same area where it was
            // pressed.
            if (pressed == name_areas[i] && released == pressed) edit_name(f, seat);
            if (pressed != seat_areas[i]) continue;
            if (released == pressed) {
                if (toggle_human_seat(seat)) draw_seat_box(f, seat, row_y(seat));
            } else if (std::find(seat_areas.begin() + 1, seat_areas.end(), released) != seat_areas.end()) {
                sound::Tone(1000, 20, 10);
            }
        }
    }
    close_modal_window(f);
}

}  // namespace zank
