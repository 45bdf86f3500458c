/*
 * Draws the fixed table and the small frames on it: six patterned panels with the two-size title,
 * a name plate per seat, the control marker beside a plate, a PASS box over a seat's hand, and the
 * game number on its button. Plates, the marker and PASS boxes are separate unmovable frames whose
 * pointers the table record holds. Each is painted between begin and end frame drawing. The marker
 * and a seat's PASS box are closed before they are reopened. Bitmap text goes through a scoped
 * helper that puts the previous bitmap font back.
 */
#include "zank/screen/table_decor.hpp"

#include <string>

#include "graphics/bitmap_font.hpp"
#include "graphics/bitmap_fonts.hpp"
#include "graphics/font_record.hpp"
#include "graphics/graph.hpp"
#include "graphics/stroked_font.hpp"
#include "graphics/text_settings.hpp"
#include "platform/int16.hpp"
#include "toolkit/buttons.hpp"
#include "toolkit/panels_labels.hpp"
#include "toolkit/widget_style.hpp"
#include "zank/screen/blinking.hpp"
#include "zank/screen/table.hpp"
#include "zank/screen/table_windows.hpp"

namespace zank {

namespace {

using toolkit::Frame;

using platform::s16;
using platform::u16;

// The font number SetTextStyle gets for the stroked title.
constexpr std::uint16_t kTriplex = 1;

struct PanelRect {
    std::int16_t x1, y1, x2, y2;
};
// Left (seat 3), top (seat 2), deck, centre, bottom (seat 4), right (seat 1).
constexpr PanelRect kPanels[] = {{3, 2, 120, 347},   {120, 2, 500, 120},   {120, 120, 225, 231},
                                 {225, 120, 500, 231}, {120, 231, 500, 347}, {500, 2, 637, 347}};

// The plate size in pixels; the marker shares its height.
constexpr int kPlateWidth = 83, kPlateHeight = 12;

// Text in a bitmap font, with the font and the draw colour put back.
class BitmapText {
public:
    // The current bitmap font is saved before switching, so the destructor can put it back.
    explicit BitmapText(const graphics::FontRecord& font) : font_(graphics::current_bitmap_font()) {
        graphics::SetBitmapFont(&font);
        graphics::SetTextJustify(graphics::kJustifyLeft, graphics::kJustifyTop);
    }
    ~BitmapText() {
        graphics::SetBitmapFont(font_);
        // Justification always returns to left/top, whatever it was before the constructor ran.
        graphics::SetTextJustify(graphics::kJustifyLeft, graphics::kJustifyTop);
    }
    BitmapText(const BitmapText&) = delete;
    BitmapText& operator=(const BitmapText&) = delete;

    void out(int x, int y, std::uint16_t colour, std::string_view text) const {
        graphics::SetDrawColour(colour);
        graphics::OutTextBitmap(s16(x), s16(y), text);
    }

private:
    const graphics::FontRecord* font_;
};

void plate_face(const Player& p) {
    const Point at = plate_corner(p);
    toolkit::draw_box(at.x, at.y, s16(at.x + kPlateWidth - 1), s16(at.y + kPlateHeight - 1));
    const BitmapText text(graphics::SmallFont);
    // The text starts 3 pixels in and may take the plate width less 7; longer names are cut from
    // the end.
    text.out(at.x + 3, at.y + 1, 0, fitting_text(p.name, kPlateWidth - 7));
}

}  // namespace

std::string fitting_text(std::string_view text, int width) {
    std::string out(text);
    while (!out.empty() && graphics::TextWidth(out) > width) out.pop_back();
    return out;
}

void draw_program_title(std::int16_t centre_x, std::int16_t y, std::uint16_t first_size, std::uint16_t last_size,
                        std::uint16_t colour) {
    const graphics::TextSettings saved = graphics::GetTextSettings();
    // The title splits before its last character, so "Zank" becomes "Zan" and "k".
    const std::string_view first = kProgramTitle.substr(0, kProgramTitle.size() - 1);
    const std::string_view last = kProgramTitle.substr(kProgramTitle.size() - 1);
    graphics::SetTextStyle(kTriplex, 0, first_size);
    // Both pieces are measured at their own sizes so the pair centres as one: widths 60 and 20
    // around centre 171 start at 171 − 40 = 131.
    const int first_width = graphics::StrokedTextWidth(first);
    graphics::SetTextStyle(kTriplex, 0, last_size);
    const int last_width = graphics::StrokedTextWidth(last);
    const int left = centre_x - (first_width + last_width) / 2;
    graphics::SetDrawColour(colour);
    graphics::SetTextJustify(graphics::kJustifyLeft, graphics::kJustifyTop);
    graphics::SetTextStyle(kTriplex, 0, first_size);
    graphics::OutText(s16(left), y, first);
    graphics::SetTextStyle(kTriplex, 0, last_size);
    // The last piece starts exactly where the first one ends.
    graphics::OutText(s16(left + first_width), y, last);
    // Font, direction, size and justification return to the saved settings; the draw colour stays
    // as set here.
    graphics::SetTextStyle(saved.font, saved.direction, saved.size);
    graphics::SetTextJustify(saved.horizontal, saved.vertical);
}

void draw_table() {
    Frame* f = table().frame;
    toolkit::begin_frame_drawing_all(f);
    // The panels are drawn in table order: left, top, deck, centre, bottom, right.
    for (const PanelRect& r : kPanels) draw_panel(r.x1, r.y1, r.x2, r.y2);
    // The deck panel is narrower than the title at its window sizes.
    draw_program_title(171, 130, 4, 5, 15);
    toolkit::end_frame_drawing();
}

void draw_name_plate(int seat) {
    Table& t = table();
    const Player& p = t.game.player(seat);
    Frame*& plate = t.plates[seat_index(seat)];
    // A plate that the blinking task has hidden is shown again before the redraw.
    if (t.hidden_plate == seat) show_hidden_plate();
    const Point at = plate_corner(p);
    // Each seat's plate frame is opened only once; later calls repaint that same frame.
    if (plate == nullptr) {
        plate = toolkit::frame_open(u16(at.x), u16(at.y), u16(at.x + kPlateWidth - 1), u16(at.y + kPlateHeight - 1));
        toolkit::frame_set_movable(plate, false);
    }
    toolkit::begin_frame_drawing_all(plate);
    plate_face(p);
    toolkit::end_frame_drawing();
}

void move_control_marker(int seat) {
    Table& t = table();
    // Only one marker exists at a time, so the old one is closed first.
    remove_control_marker();
    const Point at = plate_corner(t.game.player(seat));
    // The marker frame is 13 pixels wide and starts on the plate's last column, so the two share
    // one column of pixels.
    const int x = at.x + kPlateWidth - 1, y = at.y;
    t.marker = toolkit::frame_open(u16(x), u16(y), u16(x + 12), u16(y + kPlateHeight - 1));
    toolkit::frame_set_movable(t.marker, false);
    toolkit::begin_frame_drawing_all(t.marker);
    // The marker box is drawn in colour 1, then the box colour is set to 15 for later boxes.
    toolkit::set_box_colour(1);
    toolkit::draw_box(s16(x), s16(y), s16(x + 12), s16(y + kPlateHeight - 1));
    toolkit::set_box_colour(15);
    const BitmapText text(graphics::SmallFont);
    text.out(x + 2, y + 2, 15, "*");
    toolkit::end_frame_drawing();
}

void remove_control_marker() {
    Table& t = table();
    if (t.marker != nullptr) toolkit::frame_close(t.marker);
    t.marker = nullptr;
}

void show_pass_box(int seat) {
    Table& t = table();
    const Player& p = t.game.player(seat);
    Frame*& box = t.pass_boxes[seat_index(seat)];
    // Reopening replaces the seat's earlier box, and a shown box also clears HELP's mark on that
    // seat.
    if (box != nullptr) toolkit::frame_close(box);
    if (t.help_pass_seat == seat) t.help_pass_seat = 0;
    // The box spans 33..73 by 43..63 pixels from the hand's corner, with the text 2 pixels inside
    // it.
    const int x1 = p.hand_x + 33, y1 = p.hand_y + 43, x2 = p.hand_x + 73, y2 = p.hand_y + 63;
    box = toolkit::frame_open(u16(x1), u16(y1), u16(x2), u16(y2));
    toolkit::frame_set_movable(box, false);
    toolkit::begin_frame_drawing_all(box);
    toolkit::draw_box(s16(x1), s16(y1), s16(x2), s16(y2));
    const BitmapText text(graphics::StandardFont);
    text.out(p.hand_x + 35, p.hand_y + 45, 4, "PASS");
    toolkit::end_frame_drawing();
}

void remove_pass_boxes() {
    Table& t = table();
    for (Frame*& box : t.pass_boxes) {
        if (box != nullptr) toolkit::frame_close(box);
        box = nullptr;
    }
    // With every box gone, no seat remains marked by HELP.
    t.help_pass_seat = 0;
}

void draw_game_number(std::int32_t number) {
    Frame* f = table().frame;
    // Only the button's rectangle of the table frame is repainted, from x 520 to 625.
    toolkit::begin_frame_drawing(f, 520, 304, 625, 319);
    toolkit::draw_text_button_body(520, 304, 105);
    const BitmapText text(graphics::StandardFont);
    // Centring is set after the helper is made; the helper's destructor later resets justification
    // to left/top.
    graphics::SetTextJustify(graphics::kJustifyCentre, graphics::kJustifyTop);
    // A zero draws no digits, so the button stays blank.
    const std::string digits = number == 0 ? std::string() : std::to_string(number);
    text.out(570, 305, 0, digits);
    // The same text drawn again one pixel to the right gives the bold look.
    text.out(571, 305, 0, digits);
    toolkit::end_frame_drawing();
}

}  // namespace zank
