/*
 * ask_game_number is the click procedure of the game number box. It hides the box, zooms out to
 * kPromptRect and opens a prompt with a label, an OK button and cells seeded from the generator
 * state. Each key is passed to game_number_key: an accepted key redraws the cells and a refused
 * one beeps. OK also beeps while the number is out of range. On a valid OK the prompt closes, the
 * zoom runs back, the box reappears and the number goes to accept_game_number.
 */
#include "kestrin/screen/game_number_prompt.hpp"

#include "graphics/bitmap_font.hpp"
#include "graphics/bitmap_fonts.hpp"
#include "kestrin/entries.hpp"
#include "kestrin/screen/board_effects.hpp"
#include "kestrin/screen/board_screen.hpp"
#include "platform/int16.hpp"
#include "platform/text_entry.hpp"
#include "toolkit/buttons.hpp"
#include "toolkit/dispatch.hpp"
#include "toolkit/input.hpp"
#include "toolkit/panels_labels.hpp"
#include "toolkit/popups.hpp"

namespace kestrin::screen {

namespace {

using platform::s16;
using platform::u16;

// Cell i starts at 411 + 13*i and spans 13 pixels, so the cells touch. For example, cell 2 spans
// 437..449, and every cell spans y 270..285.
constexpr int kFirstCellX = 411, kCellY = 270, kCellStep = 13;

void draw_cells(toolkit::Frame* prompt, const GameNumberEntry& entry) {
    toolkit::begin_frame_drawing_all(prompt);
    for (std::size_t i = 0; i < entry.text.size(); ++i) {
        const int x = kFirstCellX + kCellStep * static_cast<int>(i);
        toolkit::draw_box(s16(x), kCellY, s16(x + 12), kCellY + 15);
        // The one-character array is viewed with an explicit length of 1, so no terminator is
        // needed.
        const char c[1] = {entry.text[i]};
        // x+6 and y+7 are the centre of the 13-by-16 cell box, matching the CentreCentre
        // alignment.
        write_text(x + 6, kCellY + 7, 0, std::string_view(c, 1), graphics::StandardFont, Align::CentreCentre);
    }
    toolkit::end_frame_drawing();
}

}  // namespace

std::uint16_t ask_game_number(toolkit::Frame* box, toolkit::ClickArea*) {
    toolkit::wait_for_buttons_up(1);
    toolkit::hide_pointer();
    toolkit::frame_hide(box);
    // The box's rectangle is kept so that the implode at the end returns to the same spot the
    // explode started from.
    const ScreenRect from = toolkit::frame_rect(box);
    const ScreenRect& r = kPromptRect;
    toolkit::explode_effect(from, r);
    toolkit::Frame* prompt = toolkit::frame_open(u16(r.x1), u16(r.y1), u16(r.x2), u16(r.y2));
    draw_box_over(prompt);
    {
        // The caller's font is saved and put back, and the justification is reset to left-top
        // after the label is drawn.
        const graphics::FontRecord* font = graphics::current_bitmap_font();
        graphics::SetBitmapFont(&graphics::StandardFont);
        graphics::SetTextJustify(graphics::kJustifyCentre, graphics::kJustifyTop);
        toolkit::draw_label(480, 255, 7, "Enter Game Number");
        graphics::SetTextJustify(graphics::kJustifyLeft, graphics::kJustifyTop);
        graphics::SetBitmapFont(font);
    }
    toolkit::ClickArea* ok = toolkit::add_label_button(prompt, 414, 304, "OK", &toolkit::none_procedure);
    Game& g = game();
    // The entry starts from the generator state, reinterpreted as a signed 32-bit value.
    GameNumberEntry entry = game_number_entry(static_cast<std::int32_t>(g.random->state));
    draw_cells(prompt, entry);
    PointerShownOnMove pointer;
    {
        // Digit entry is requested only while this block runs, that is, for the life of the input
        // loop.
        const platform::TextEntryWanted typing(platform::TextEntry::Digits);
        for (;;) {
            if (toolkit::poll_click(prompt) == ok) {
                // A number out of range is refused; the prompt stays open.
                if (!game_number_out_of_range(entry)) break;
                board_effects().tone(4000, 1, 50);
            }
            pointer.poll();
            // Without a key waiting, the loop goes straight back to polling OK and the pointer.
            if (!key_in_buffer()) continue;
            const std::uint16_t key = read_buffered_key();
            const auto ch = static_cast<char>(key & 0xFF);
            // Under the PC keyboard convention, a low byte of 0 or 0xE0 marks an extended key. For
            // example, 0x4B00 gives ch 0, so '\0' is passed with extended set to true.
            const bool extended = ch == 0 || static_cast<std::uint8_t>(ch) == 0xE0;
            if (game_number_key(entry, extended ? '\0' : ch, extended)) {
                draw_cells(prompt, entry);
            } else {
                board_effects().tone(4000, 1, 50);
            }
        }
    }
    toolkit::hide_pointer();
    toolkit::frame_close(prompt);
    // The zoom runs back from the prompt rectangle to the box, mirroring the explode that opened
    // the prompt.
    toolkit::implode_effect(from, r);
    toolkit::frame_show_at(box, box->x1, box->y1);
    toolkit::show_pointer();
    // The number is handed on only after the screen is restored; accept_game_number receives the
    // value read from the entry.
    accept_game_number(g, read_game_number(entry));
    return 1;
}

}  // namespace kestrin::screen
