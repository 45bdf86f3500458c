#include "toolkit/text_output.hpp"

#include <algorithm>
#include <cstddef>

#include "graphics/bitmap_font.hpp"
#include "graphics/driver.hpp"
#include "graphics/graph.hpp"
#include "graphics/modes.hpp"
#include "platform/int16.hpp"
#include "toolkit/records.hpp"

namespace toolkit {
namespace {

TextArea* g_areas = nullptr;

constexpr char kCarriageReturn = 13;

using platform::u16;
using platform::s16;

TextArea& area_or_fatal(const Frame* frame) {
    TextArea* a = find_text_area(frame);
    if (a == nullptr) {
        graphics::FatalGraphicsError(kNotOpenForOutput);
    }
    return *a;
}

bool printable(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= graphics::kFirstFontChar && u <= graphics::kLastFontChar;
}

bool is_break(char c) { return c == ' ' || c == kCarriageReturn; }

int width_of(char c) { return printable(c) ? graphics::CharWidth(static_cast<std::uint8_t>(c)) : 0; }

// Lines are the font's line height less 2 apart.
int line_step() { return graphics::FontHeight() - 2; }

// Moves the lines inside the margins one step up: the lines below the first
// are saved in a frame, the last line is cleared with the current fill, and
// the saved frame is popped one step higher.
void scroll(const TextArea& a) {
    const Frame& f = *a.frame;
    const int step = line_step();
    const int left = f.x1 + a.margin_left, top = f.y1 + a.margin_top;
    const int right = f.x1 + a.margin_right, bottom = f.y1 + a.margin_bottom;
    begin_frame_drawing(a.frame, u16(left), u16(top), u16(right), u16(bottom));
    if (bottom - top < step) {
        // Not even one line to keep: the area is only cleared.
        graphics::FillBar(s16(left), s16(top), s16(right), s16(bottom));
    } else {
        Frame* saved = frame_open(u16(left), u16(top + step), u16(right), u16(bottom));
        graphics::FillBar(s16(left), s16(bottom - step), s16(right), s16(bottom));
        frame_set_rect(saved, u16(left), u16(top), u16(right), u16(bottom - step));
        frame_pop();
    }
    end_frame_drawing();
}

void new_line(TextArea& a) {
    const int step = line_step();
    a.cursor_x = a.margin_left;
    a.cursor_y = s16(a.cursor_y + step);
    if (a.margin_bottom < a.cursor_y + step) {
        scroll(a);
        a.cursor_y = s16(a.cursor_y - step);
    }
}

// A drawing bracket over the cursor's line from the cursor to the right
// margin, or further when the characters `from`.. on this line reach past it.
void begin_line(const TextArea& a, std::string_view text, std::size_t from, std::size_t last) {
    int end = a.cursor_x;
    for (std::size_t k = from; k <= last && text[k] != kCarriageReturn; ++k) {
        end += width_of(text[k]);
    }
    const Frame& f = *a.frame;
    const int right = std::max<int>(a.margin_right, end - 1);
    begin_frame_drawing(a.frame, u16(f.x1 + a.cursor_x), u16(f.y1 + a.cursor_y), u16(f.x1 + right),
                        u16(f.y1 + a.cursor_y + line_step()));
}

// Draws the characters first..last at the cursor; a carriage return starts
// a new line.
void draw_run(TextArea& a, std::string_view text, std::size_t first, std::size_t last, std::uint16_t colour) {
    begin_line(a, text, first, last);
    for (std::size_t k = first; k <= last; ++k) {
        const char c = text[k];
        if (c == kCarriageReturn) {
            end_frame_drawing();
            new_line(a);
            begin_line(a, text, k + 1, last);
        } else if (printable(c)) {
            graphics::DrawGlyph(static_cast<std::uint8_t>(c), s16(a.frame->x1 + a.cursor_x),
                                s16(a.frame->y1 + a.cursor_y), colour);
            a.cursor_x = s16(a.cursor_x + width_of(c));
        }
    }
    end_frame_drawing();
}

}  // namespace

TextArea* find_text_area(const Frame* frame) {
    for (TextArea* a = g_areas; a != nullptr; a = a->next) {
        if (a->frame == frame) return a;
    }
    return nullptr;
}

void forget_text_areas() { g_areas = nullptr; }

void open_text_area(Frame* frame, std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom) {
    auto* a = make_record<TextArea>();
    a->frame = frame;
    a->margin_left = left;
    a->margin_top = top;
    a->margin_right = right;
    a->margin_bottom = bottom;
    a->cursor_x = left;
    a->cursor_y = top;
    a->next = g_areas;
    g_areas = a;
}

void close_text_area(Frame* frame) {
    for (TextArea** link = &g_areas; *link != nullptr; link = &(*link)->next) {
        if ((*link)->frame == frame) {
            TextArea* gone = *link;
            *link = gone->next;
            free_record(gone);
            return;
        }
    }
}

void set_text_margins(Frame* frame, std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom) {
    TextArea& a = area_or_fatal(frame);
    a.margin_left = left;
    a.margin_top = top;
    a.margin_right = right;
    a.margin_bottom = bottom;
}

std::int16_t text_cursor_x(Frame* frame) { return area_or_fatal(frame).cursor_x; }
std::int16_t text_cursor_y(Frame* frame) { return area_or_fatal(frame).cursor_y; }

void set_text_cursor(Frame* frame, std::int16_t x, std::int16_t y) {
    TextArea& a = area_or_fatal(frame);
    a.cursor_x = x;
    a.cursor_y = y;
}

// Each pass takes one run of the text from index i: as many characters as
// fit before the right margin, cut back to the last space or carriage
// return so that words stay whole.  A run that ends at the text's end, a
// lone space or carriage return, and the last character are drawn too.
// When nothing fits, the word moves to a new line; a word that does not fit
// even there (wider than the margins) is drawn up to the right margin and
// continues on the next line, so no character is ever left out.
void write_text(Frame* frame, std::string_view text) {
    TextArea& a = area_or_fatal(frame);
    const std::uint16_t colour = graphics::GetDrawColour();
    const auto n = static_cast<std::ptrdiff_t>(text.size());
    const auto at = [&](std::ptrdiff_t k) { return text[static_cast<std::size_t>(k)]; };
    std::ptrdiff_t i = 0;
    while (i < n) {
        // Scan: up to the first character that passes the right margin, or
        // a carriage return, which ends the line anyway.
        int w = a.cursor_x;
        std::ptrdiff_t e = i - 1;
        for (std::ptrdiff_t k = i; k < n && w <= a.margin_right; ++k) {
            w += width_of(at(k));
            e = k;
            if (at(k) == kCarriageReturn) break;
        }
        const bool over = w > a.margin_right;
        const std::ptrdiff_t scanned = e;
        if (over && e >= i && !is_break(at(e))) --e;
        while (e > i && !is_break(at(e)) && e != n - 1) --e;

        const bool whole_run = e > i || (e == i && !(over && scanned == i) && (is_break(at(i)) || i == n - 1));
        if (whole_run) {
            draw_run(a, text, static_cast<std::size_t>(i), static_cast<std::size_t>(e), colour);
            i = e + 1;
        } else if (a.cursor_x <= a.margin_left && !is_break(at(i))) {
            // A word wider than the margins: what fits (at least one
            // character) on this line, the rest on the next.
            const std::ptrdiff_t last = std::max(i, over ? scanned - 1 : scanned);
            draw_run(a, text, static_cast<std::size_t>(i), static_cast<std::size_t>(last), colour);
            i = last + 1;
        } else {
            // Nothing fits before the break: the word goes to the next line,
            // without the spaces in front of it; line ends there count.
            new_line(a);
            for (; i < n && is_break(at(i)); ++i) {
                if (at(i) == kCarriageReturn) new_line(a);
            }
        }
    }
}

}  // namespace toolkit
