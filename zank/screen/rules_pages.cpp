#include "zank/screen/rules_pages.hpp"

#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "graphics/bitmap_font.hpp"
#include "graphics/bitmap_fonts.hpp"
#include "graphics/font_record.hpp"
#include "graphics/graph.hpp"
#include "graphics/modes.hpp"
#include "graphics/stroked_font.hpp"
#include "graphics/text_settings.hpp"
#include "platform/int16.hpp"
#include "toolkit/buttons.hpp"
#include "toolkit/input.hpp"
#include "toolkit/panels_labels.hpp"
#include "toolkit/text_output.hpp"
#include "zank/screen/blinking.hpp"
#include "zank/screen/page_buttons_data.hpp"
#include "zank/screen/table_decor.hpp"
#include "zank/screen/table_windows.hpp"

namespace zank {

namespace {

using toolkit::ClickArea;
using toolkit::Frame;

using platform::s16;

constexpr std::uint16_t kTriplex = 1;
constexpr std::uint16_t kPageTitleSize = 2;
constexpr std::int16_t kTitleTop = 8;
// The text's margins inside the window: 20 pixels left, 30 at the top, and
// to 30 pixels from the right and 5 from the bottom.
constexpr std::int16_t kMarginLeft = 20, kMarginTop = 30;
constexpr std::int16_t kMarginRight = kPageX2 - kPageX1 - 30, kMarginBottom = kPageY2 - kPageY1 - 5;
// An inline command button moves the text on by its width.
constexpr std::int16_t kInlineButtonWidth = 38;

std::int16_t centre_x() { return s16((kPageX1 + kPageX2) / 2); }

void draw_page_background() {
    const std::int16_t x1 = kPageX1 + 5, y1 = kPageY1 + 4, x2 = kPageX2 - 8, y2 = kPageY2 - 4;
    toolkit::draw_box(kPageX1, kPageY1, kPageX2, kPageY2);
    if (!graphics::monochrome_mode()) {
        draw_pattern_area(x1, y1, x2, y2);
        return;
    }
    // The pattern would break up the text on one bit per pixel.
    graphics::SetFillStyle(1, 0);
    graphics::FillBar(x1, y1, x2, y2);
    graphics::SetDrawColour(7);
    graphics::Rectangle(x1, y1, x2, y2);
}

// The page's title; the y below it where the text may start.
int draw_title(std::string_view title) {
    const graphics::TextSettings saved = graphics::GetTextSettings();
    int bottom = 0;
    if (title.empty()) {
        constexpr std::uint16_t kFirstSize = 4, kLastSize = 5;
        graphics::SetTextStyle(kTriplex, 0, kLastSize);
        bottom = kTitleTop + graphics::StrokedTextHeight(kProgramTitle);
        draw_program_title(centre_x(), kTitleTop, kFirstSize, kLastSize, kPageHighlightColour);
    } else {
        graphics::SetTextStyle(kTriplex, 0, kPageTitleSize);
        graphics::SetTextJustify(graphics::kJustifyCentre, graphics::kJustifyTop);
        graphics::SetDrawColour(kPageHighlightColour);
        graphics::OutText(centre_x(), kTitleTop, title);
        bottom = kTitleTop + graphics::StrokedTextHeight(title);
    }
    graphics::SetTextStyle(saved.font, saved.direction, saved.size);
    graphics::SetTextJustify(saved.horizontal, saved.vertical);
    return bottom;
}

void write_run(Frame* f, std::string& run) {
    if (run.empty()) return;
    graphics::SetDrawColour(kPageTextColour);
    toolkit::write_text(f, run);
    run.clear();
}

// Highlighted words.  Both colours show alike on a monochrome screen, so
// there each word is drawn again a pixel to the right, in bold.
void write_highlighted(Frame* f, std::string_view words) {
    graphics::SetDrawColour(kPageHighlightColour);
    if (!graphics::monochrome_mode()) {
        toolkit::write_text(f, words);
        return;
    }
    while (!words.empty()) {
        const std::size_t word_end = std::min(words.find(' '), words.size());
        const std::size_t piece_end = std::min(words.find_first_not_of(' ', word_end), words.size());
        const std::string_view word = words.substr(0, word_end);
        toolkit::write_text(f, words.substr(0, piece_end));
        // Where the word ended up: before the spaces after it.
        const int end = toolkit::text_cursor_x(f) - graphics::TextWidth(words.substr(word_end, piece_end - word_end));
        const int start = end - graphics::TextWidth(word);
        if (!word.empty() && start >= kMarginLeft) {
            const int x = f->x1 + start + 1, y = f->y1 + toolkit::text_cursor_y(f);
            toolkit::begin_frame_drawing(f, static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y),
                                         static_cast<std::uint16_t>(x + end - start),
                                         static_cast<std::uint16_t>(y + graphics::FontHeight() - 1));
            graphics::SetTextJustify(graphics::kJustifyLeft, graphics::kJustifyTop);
            graphics::OutTextBitmap(s16(x), s16(y), word);
            toolkit::end_frame_drawing();
        }
        words.remove_prefix(piece_end);
    }
}

// A command as a small button at the text cursor, on the next line when it
// does not fit on this one.
void write_command_button(Frame* f, std::string_view name) {
    if (toolkit::text_cursor_x(f) + kInlineButtonWidth > kMarginRight) toolkit::write_text(f, "\r");
    const std::int16_t x = toolkit::text_cursor_x(f), y = toolkit::text_cursor_y(f);
    toolkit::draw_label_button(f, s16(f->x1 + x), s16(f->y1 + y), name);
    toolkit::set_text_cursor(f, s16(x + kInlineButtonWidth), y);
}

void write_page_text(Frame* f, std::string_view text) {
    std::string run;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '{' || c == '[') {
            const std::size_t end = text.find(c == '{' ? '}' : ']', i + 1);
            if (end == std::string_view::npos) break;
            write_run(f, run);
            const std::string_view inner = text.substr(i + 1, end - i - 1);
            if (c == '{') {
                write_highlighted(f, inner);
            } else {
                write_command_button(f, inner);
            }
            i = end;
        } else {
            run.push_back(c == '\n' ? '\r' : c);
        }
    }
    write_run(f, run);
}

}  // namespace

Frame* open_page_window() {
    // The blinking stops with the timer tasks: its plate is shown.
    show_hidden_plate();
    toolkit::set_ticks_enabled(false);
    Frame* f = open_modal_window(kPageX1, kPageY1, kPageX2, kPageY2);
    toolkit::begin_frame_drawing_all(f);
    draw_page_background();
    toolkit::end_frame_drawing();
    return f;
}

void close_page_window(Frame* f) {
    toolkit::close_text_area(f);
    close_modal_window(f);
    toolkit::set_ticks_enabled(true);
}

PageButtons page_navigation(Frame* f, bool next, bool previous) {
    PageButtons b;
    const std::int16_t y = s16(kPageY2 - 20);
    // "next" last, so that Enter turns the page (or, on the last page,
    // leaves).
    if (previous)
        b.back = toolkit::add_image_button(f, s16(kPageX2 - 110), y, pictures::page_back, &toolkit::none_procedure);
    b.exit = toolkit::add_image_button(f, s16(kPageX2 - 160), y, pictures::page_exit, &toolkit::none_procedure);
    if (next) b.next = toolkit::add_image_button(f, s16(kPageX2 - 60), y, pictures::page_next, &toolkit::none_procedure);
    return b;
}

void draw_page(Frame* f, const PageText& page) {
    toolkit::remove_click_areas(f, nullptr);
    toolkit::close_text_area(f);
    const std::uint16_t colour = graphics::GetDrawColour();
    const graphics::FontRecord* font = graphics::current_bitmap_font();
    toolkit::begin_frame_drawing_all(f);
    draw_page_background();
    const int title_bottom = draw_title(page.title);
    toolkit::end_frame_drawing();

    graphics::SetBitmapFont(&graphics::StandardFont);
    toolkit::open_text_area(f, kMarginLeft, kMarginTop, kMarginRight, kMarginBottom);
    // The text starts at the top margin, or lower under a tall title.
    const int below_title = title_bottom - kPageY1 + 5;
    if (below_title > kMarginTop) toolkit::set_text_cursor(f, kMarginLeft, s16(below_title));
    write_page_text(f, page.text);
    graphics::SetBitmapFont(font);
    graphics::SetDrawColour(colour);
}

void show_pages(std::span<const PageText> chain) {
    if (chain.empty()) return;
    Frame* f = open_page_window();
    std::size_t i = 0;
    for (;;) {
        draw_page(f, chain[i]);
        const PageButtons b = page_navigation(f, i + 1 < chain.size(), i > 0);
        const ClickArea* a = wait_for_click(f, b.exit);
        if (a == b.exit) break;
        if (a == b.next) ++i;
        if (a == b.back) --i;
    }
    close_page_window(f);
}

void show_rules_pages() { show_pages(rules_page_texts()); }
void show_use_pages() { show_pages(use_page_texts()); }

}  // namespace zank
