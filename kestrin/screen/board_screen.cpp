/*
 * Holds the one screen record, made on first use, and the drawing and waiting helpers the screen's
 * commands share. The text helpers change the graphics state only for their own drawing:
 * write_text reads the font, colour and justification first and puts them back afterwards, while
 * stroked_label resets the style to the bitmap font and left-top justification. The waiting
 * helpers loop on toolkit input until a mouse button is down, or pump input before reading the
 * keyboard buffer.
 */
#include "kestrin/screen/board_screen.hpp"

#include "graphics/bitmap_font.hpp"
#include "graphics/driver.hpp"
#include "graphics/stroked_font.hpp"
#include "kestrin/screen/main_screen.hpp"
#include "platform/host.hpp"
#include "platform/int16.hpp"
#include "platform/keyboard_map.hpp"
#include "toolkit/dispatch.hpp"
#include "toolkit/input.hpp"
#include "toolkit/panels_labels.hpp"

namespace kestrin::screen {

namespace {

using platform::s16;

// Maps each of the three alignments to the library's horizontal and vertical justification pair.
void justify(Align align) {
    switch (align) {
    case Align::LeftTop:
        graphics::SetTextJustify(graphics::kJustifyLeft, graphics::kJustifyTop);
        break;
    case Align::CentreTop:
        graphics::SetTextJustify(graphics::kJustifyCentre, graphics::kJustifyTop);
        break;
    case Align::CentreCentre:
        graphics::SetTextJustify(graphics::kJustifyCentre, graphics::kJustifyCentre);
        break;
    }
}

}  // namespace

// A function-local static, built on the first call and shared by every caller, so the game and all
// frame pointers live in one place.
BoardScreen& board_screen() {
    static BoardScreen screen;
    return screen;
}

int position_of_frame(const toolkit::Frame* f) {
    // Without this check a null frame would match the first tile slot not yet opened.
    if (f == nullptr) return 0;
    const BoardScreen& s = board_screen();
    // Slot 0 of the tiles array is never looked at, so positions run from 1 and 0 can mean "no
    // tile".
    for (int p = 1; p <= kPositions; ++p) {
        if (s.tiles[static_cast<std::size_t>(p)] == f) return p;
    }
    return 0;
}

// ---- drawing ----

void write_text(int x, int y, std::uint16_t colour, std::string_view text, const graphics::FontRecord& font,
                Align align) {
    // Read before anything is changed, so the restore below leaves the caller's font, colour and
    // justification as they were.
    const graphics::FontRecord* previous_font = graphics::current_bitmap_font();
    const std::uint16_t previous_colour = graphics::GetDrawColour();
    const graphics::TextSettings previous = graphics::GetTextSettings();
    graphics::SetBitmapFont(&font);
    graphics::SetDrawColour(colour);
    justify(align);
    graphics::OutTextBitmap(s16(x), s16(y), text);
    graphics::SetTextJustify(previous.horizontal, previous.vertical);
    graphics::SetDrawColour(previous_colour);
    graphics::SetBitmapFont(previous_font);
}

void stroked_label(int x, int y, std::uint16_t size, std::uint16_t colour, std::string_view text) {
    graphics::SetTextStyle(kTripFont, 0, size);
    justify(Align::CentreTop);
    toolkit::draw_label(s16(x), s16(y), colour, text);
    // Fixed values, not the ones in force before: a caller that had another style or justification
    // finds them replaced.
    graphics::SetTextStyle(0, 0, 1);
    justify(Align::LeftTop);
}

void draw_box_over(const toolkit::Frame* f) {
    toolkit::draw_box(s16(f->x1), s16(f->y1), s16(f->x2), s16(f->y2));
}

// ---- waiting for the mouse ----

PointerShownOnMove::PointerShownOnMove() {
    // The spot where the wait began; poll compares against it rather than the last reading, so any
    // move away from it shows the pointer.
    const toolkit::PointerReading pr = toolkit::peek_pointer();
    x_ = pr.x;
    y_ = pr.y;
}

void PointerShownOnMove::poll() {
    // Once the pointer is visible there is nothing left to do.
    if (toolkit::pointer_state().pointer_shown != 0) return;
    const toolkit::PointerReading pr = toolkit::peek_pointer();
    if (pr.x != x_ || pr.y != y_) toolkit::show_pointer();
}


std::uint16_t wait_until_button() {
    for (;;) {
        const std::uint16_t buttons = toolkit::read_pointer().buttons;
        // Returns the first nonzero button mask; between readings the loop waits for input instead
        // of spinning.
        if (buttons != 0) return buttons;
        toolkit::wait_for_input(1);
    }
}

// ---- keys ----

bool key_in_buffer() {
    // Pending input is handled first, and only then is the keyboard buffer asked.
    toolkit::pump_input();
    return platform::bios_key_available();
}

std::uint16_t read_buffered_key() {
    toolkit::pump_input();
    return platform::bios_read_key();
}

}  // namespace kestrin::screen
