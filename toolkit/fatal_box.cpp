/*
 * Draws a modal box reporting that memory for a screen image could not be allocated, with the
 * backing store and EMS status codes. It then waits for a click, a key, a close request or the end
 * of scripted input, and passes the title to FatalGraphicsError. select_standard_font picks the
 * bitmap font for the active mode.
 */
#include <string>

#include "graphics/bitmap_font.hpp"
#include "graphics/bitmap_fonts.hpp"
#include "graphics/driver.hpp"
#include "graphics/text_settings.hpp"
#include "graphics/graph.hpp"
#include "graphics/modes.hpp"
#include "platform/clock.hpp"
#include "platform/keyboard_map.hpp"
#include "platform/host.hpp"
#include "toolkit/dispatch.hpp"
#include "toolkit/start.hpp"
#include "toolkit/frames.hpp"
#include "toolkit/input.hpp"
#include "vmem/virtual_memory.hpp"
#include "vmem/backing_store.hpp"

namespace toolkit {

// In the CGA mode the compact bold font takes the place of the standard one; every other mode gets
// the standard font.
void select_standard_font() {
    graphics::SetBitmapFont(graphics::active_mode_code() == graphics::kModeCga ? &graphics::CompactBoldFont
                                                                               : &graphics::StandardFont);
}

std::string fatal_memory_statuses() {
    // Both statuses are written as decimal numbers, so store status 3 and EMS status 0 give
    // "VDSKStatus[3],EMSStatus[0]".
    return "VDSKStatus[" + std::to_string(vmem::store_status()) + "],EMSStatus[" + std::to_string(vmem::ems_status()) +
           "]";
}

void fatal_memory_box(std::string_view title) {
    // The pointer stays hidden while the box is drawn and is shown again only once the box is
    // complete.
    hide_pointer();
    graphics::SetFillStyle(1, 15);
    graphics::FillBar(50, 121, 588, 257);
    graphics::SetDrawColour(0);
    graphics::Rectangle(50, 120, 588, 258);
    // After the outline, two lines along the bottom and two down the right edge, each a pixel
    // further out, give the box a two-pixel shadow.
    graphics::Line(51, 259, 590, 259);
    graphics::Line(52, 260, 590, 260);
    graphics::Line(589, 121, 589, 260);
    graphics::Line(590, 122, 590, 260);
    graphics::SetTextJustify(graphics::kJustifyCentre, graphics::kJustifyTop);
    graphics::SetBitmapFont(&graphics::TallFont);
    graphics::SetDrawColour(12);
    // The title is drawn twice, one pixel apart and in two colours, so the second copy sits on a
    // shadow of the first.
    graphics::OutTextBitmap(319, 124, title);
    graphics::SetDrawColour(4);
    graphics::OutTextBitmap(320, 125, title);
    graphics::SetBitmapFont(&graphics::StandardFont);
    graphics::SetDrawColour(0);
    // Lines below the first are spaced by the font height: with h = 10 the second line lands at y
    // 180 and the status line at y 215.
    const int h = graphics::FontHeight();
    graphics::OutTextBitmap(320, 170, "Because of the graphical nature of this Program");
    graphics::OutTextBitmap(320, static_cast<std::int16_t>(120 + h + 50), "this program was unable to allocate the required");
    graphics::OutTextBitmap(320, static_cast<std::int16_t>(120 + 2 * h + 50), "memory for processing a screen image.");
    graphics::OutTextBitmap(320, static_cast<std::int16_t>(120 + 3 * h + 55), "Program Aborting......");
    graphics::OutTextBitmap(320, static_cast<std::int16_t>(120 + 4 * h + 55), fatal_memory_statuses());
    // EXIT is only drawn; the wait below ends on any button anywhere, not only inside it.
    graphics::Rectangle(540, 240, 578, 253);
    graphics::OutTextBitmap(559, 242, "EXIT");
    graphics::SetTextJustify(graphics::kJustifyLeft, graphics::kJustifyTop);
    set_pointer_position(550, 250);
    show_pointer();
    // Keys typed earlier are dropped so they cannot end the wait at once.
    flush_keyboard();
    for (;;) {
        const PointerReading pr = read_pointer();
        if (pr.buttons != 0 || platform::bios_key_available() || key_waiting()) break;
        // A closed window, or a headless run whose script has ended, has
        // nobody left to answer.
        if (take_close_request() || !more_input_can_come()) break;
        wait_for_time(18);
    }
    // The key that ended the wait is dropped too, so nothing after the box reads it.
    flush_keyboard();
    hide_pointer();
    graphics::FatalGraphicsError(title);
}

// Running out of records shows the same box under kMoreMemoryTitle.
void records_exhausted() { fatal_memory_box(kMoreMemoryTitle); }

}  // namespace toolkit
