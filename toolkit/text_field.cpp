/*
 * Edits a one-line text in place, redrawing only the pixels each edit changes. edit_text_field
 * loops: a supervisor pass, a mouse button that ends the edit, keys read from the BIOS keyboard
 * buffer, and a caret that blinks on a timer; when idle it sleeps until the next event. Field
 * keeps the caret's character index and its pixel offset in step. It erases the exclusive-or caret
 * before each edit and shows it again after. Insertions and deletions move the pixels right of the
 * caret sideways as a saved frame instead of redrawing the text.
 */
#include "toolkit/text_field.hpp"

#include <algorithm>

#include "graphics/bitmap_font.hpp"
#include "graphics/driver.hpp"
#include "graphics/graph.hpp"
#include "graphics/text_settings.hpp"
#include "platform/clock.hpp"
#include "platform/host_events.hpp"
#include "platform/int16.hpp"
#include "platform/keyboard_map.hpp"
#include "platform/text_entry.hpp"
#include "toolkit/dispatch.hpp"
#include "toolkit/drawing_state.hpp"
#include "toolkit/input.hpp"
#include "toolkit/tasks.hpp"
#include "toolkit/text_width.hpp"

namespace toolkit {
namespace {

using platform::s16;
using platform::u16;

// ASCII codes for Enter and Backspace, and the PC scan codes for Left, Right and Del.
constexpr std::uint8_t kEnterChar = 13, kBackspaceChar = 8;
constexpr std::uint8_t kLeftScan = 75, kRightScan = 77, kDelScan = 83;
// 250 ms becomes 250000 µs, matching platform::now_us.
constexpr std::uint64_t kBlinkUs = std::uint64_t{kCaretBlinkMs} * 1000;

struct Field {
    Frame* frame;
    int x, y;         // relative to the frame's corner
    int line;         // L, the font's line height
    std::string& text;
    std::size_t caret = 0;  // characters before the caret
    // Kept equal to x plus the width of text[0..caret); every caret move adjusts it by the width
    // of the character crossed.
    int caret_offset = 0;   // x + width of those characters
    bool caret_shown = false;

    int left() const { return frame->x1 + x; }
    int top() const { return frame->y1 + y; }
    int caret_x() const { return frame->x1 + caret_offset; }
    int text_end() const { return left() + width_of(text); }  // first column after the text

    void toggle_caret() {
        // The caret runs one column left of the caret position, from one row above the line's top
        // to three rows above its bottom.
        const int cx = caret_x() - 1, y1 = top() - 1, y2 = top() + line - 3;
        // Columns and the top row are clamped at 0 before the unsigned conversion.
        begin_frame_drawing(frame, u16(std::max(cx, 0)), u16(std::max(y1, 0)), u16(std::max(cx, 0)), u16(y2));
        // Exclusive-or drawing is undone by drawing it again, so caret_shown must track the state
        // exactly.
        graphics::SetWriteMode(graphics::kXor);
        graphics::DrawLine(s16(cx), s16(y1), s16(cx), s16(y2), 7);
        graphics::SetWriteMode(graphics::kReplace);
        end_frame_drawing();
        caret_shown = !caret_shown;
    }
    void show_caret() {
        if (!caret_shown) toggle_caret();
    }
    void erase_caret() {
        if (caret_shown) toggle_caret();
    }

    void begin_line_drawing() {
        // Covers the field's line from its left end to the frame's right edge.
        begin_frame_drawing(frame, u16(left()), u16(top()), u16(frame->x2), u16(top() + line - 1));
    }

    void draw_char(int at_x, char c, std::uint16_t colour) {
        graphics::SetDrawColour(colour);
        graphics::OutTextBitmap(s16(at_x), s16(top()), std::string_view(&c, 1));
    }

    void clear(int x1, int x2) {
        if (x1 <= x2) graphics::FillBar(s16(x1), s16(top()), s16(x2), s16(top() + line - 1));
    }

    // Moves the pixels of columns from..to (one line high) by dx and clears
    // the columns they leave: the strip is saved as a frame, moved and popped.
    void move_strip(int from, int to, int dx) {
        // Example: widths 8, frame x1 = 100, x = 10, text "AB", caret 1. Inserting 'C' moves
        // columns 118..125 to 126..133 and clears 118..125 for the new glyph.
        if (from <= to) {
            frame_open(u16(from), u16(top()), u16(to), u16(top() + line - 1));
            if (dx > 0) {
                clear(from, from + dx - 1);
            } else {
                clear(to + dx + 1, to);
            }
            frame_set_rect(stack_top(), u16(from + dx), u16(top()), u16(to + dx), u16(top() + line - 1));
            frame_pop();
        } else if (dx < 0) {
            clear(to + dx + 1, to);
        }
    }

    void insert(char c) {
        const int w = width_of(c);
        // A zero-width character is neither drawn nor stored.
        if (w == 0) return;
        begin_line_drawing();
        if (caret < text.size()) {
            move_strip(caret_x(), text_end() - 1, w);
        }
        draw_char(caret_x(), c, 0);
        end_frame_drawing();
        // The text changes after drawing, because text_end above must measure the old text.
        text.insert(caret, 1, c);
        ++caret;
        caret_offset += w;
    }

    // Deletes the character at index i, which lies at screen column at_x.
    void remove_at(std::size_t i, int at_x) {
        const int w = width_of(text[i]);
        begin_line_drawing();
        // The last character is overdrawn in colour 15, the fill colour set by edit_text_field,
        // instead of being moved over.
        if (i + 1 == text.size()) {
            draw_char(at_x, text[i], 15);
        } else {
            move_strip(at_x + w, text_end() - 1, -w);
        }
        end_frame_drawing();
        text.erase(i, 1);
    }

    void backspace() {
        if (caret > 0) {
            --caret;
            // The offset is moved back first, so remove_at gets the removed character's own
            // column.
            caret_offset -= width_of(text[caret]);
            remove_at(caret, caret_x());
        } else if (!text.empty()) {
            // With the caret at the start, Backspace removes the first character, like Del.
            remove_at(0, caret_x());
        }
    }

    void del() {
        if (caret < text.size()) remove_at(caret, caret_x());
    }

    void left_key() {
        if (caret > 0) {
            --caret;
            caret_offset -= width_of(text[caret]);
        }
    }

    void right_key() {
        if (caret < text.size()) {
            caret_offset += width_of(text[caret]);
            ++caret;
        }
    }
};

// Sleeps until host input, the deadline or the next periodic task.
void wait_until(std::uint64_t deadline) {
    // Close requests and script-over are acted on before any sleep.
    end_wait_if_over();
    const std::uint64_t now = platform::now_us();
    if (now >= deadline) return;
    const std::uint64_t task = platform::tick_start_us(platform::ticks_at(now) + ticks_until_next_firing(18));
    // The wake time is later than now and no later than the deadline, so the wait lasts at least 1
    // µs.
    const std::uint64_t wake = std::min(deadline, std::max(task, now + 1));
    platform::wait_host_events(wake - now);
}


}  // namespace

void edit_text_field(Frame* frame, std::int16_t x, std::int16_t y, std::uint8_t max_length, std::string& text,
                     LetterCase letters) {
    const bool pointer_was_shown = pointer_state().pointer_shown != 0;
    const std::uint8_t mouse_keys_were = mouse_key_settings().mouse_keys;
    SavedDrawingState caller;

    // Held for the whole edit; text entry is wanted from the host until the function returns.
    const platform::TextEntryWanted typing(platform::TextEntry::Text);
    hide_pointer();
    Field f{frame, x, y, graphics::FontHeight(), text};
    // The caret starts after the last character.
    f.caret = text.size();
    f.caret_offset = x + width_of(text);
    graphics::SetFillStyle(1, 15);
    graphics::SetTextJustify(graphics::kJustifyLeft, graphics::kJustifyTop);
    set_mouse_keys(false);
    // Stale keys typed before the edit began are discarded.
    flush_keyboard();
    f.show_caret();

    std::uint64_t next_blink = platform::now_us() + kBlinkUs;
    for (;;) {
        run_supervisor_pass();
        if (read_pointer().buttons != 0) break;
        if (platform::bios_key_available()) {
            f.erase_caret();
            const std::uint16_t word = platform::bios_read_key();
            // The BIOS key word holds the character in its low byte and the scan code in its high
            // byte.
            const auto ch = static_cast<std::uint8_t>(word & 0xFF);
            const auto scan = static_cast<std::uint8_t>(word >> 8);
            if (ch == kEnterChar) break;
            if (ch >= 32 && ch <= 126) {
                char c = static_cast<char>(ch);
                if (letters == LetterCase::Upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
                // Example: with frame->x2 = 300, a character is accepted only while the new text
                // end stays below column 294.
                if (text.size() < max_length && f.text_end() + width_of(c) < frame->x2 - 6) f.insert(c);
            } else if (ch == kBackspaceChar) {
                f.backspace();
            } else if (ch == 0 || ch == 0xE0) {
                if (scan == kLeftScan) f.left_key();
                if (scan == kRightScan) f.right_key();
                if (scan == kDelScan) f.del();
            }
            f.show_caret();
            show_pointer();
            // After a key the caret stays visible for a full blink period.
            next_blink = platform::now_us() + kBlinkUs;
            continue;
        }
        if (platform::now_us() >= next_blink) {
            f.toggle_caret();
            // When late, the next blink is at least half a period away. For example, next_blink
            // 1000000 and now 1600000 give max(1250000, 1725000) = 1725000.
            next_blink = std::max(next_blink + kBlinkUs, platform::now_us() + kBlinkUs / 2);
            continue;
        }
        wait_until(next_blink);
    }

    // The click that ends the edit is consumed here, so the caller does not see it.
    wait_for_buttons_up();
    f.erase_caret();
    set_mouse_keys(mouse_keys_were != 0);
    // Undoes the fill and justification changes made above.
    caller.restore();
    if (pointer_was_shown) {
        show_pointer();
    } else {
        hide_pointer();
    }
}

}  // namespace toolkit
