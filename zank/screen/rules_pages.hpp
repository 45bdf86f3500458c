// The rules pages: two chains of help pages in one page window over the
// table, "ZANK RULES" and "PLAYING ZANK", opened from the INFO menu.  The
// table's timer tasks stand still while a page is shown; "next", "back" and
// "exit" buttons at the bottom right turn the pages (no "back" on a chain's
// first page, no "next" on its last).
#pragma once

#include <span>

#include "toolkit/click_areas.hpp"
#include "toolkit/frames.hpp"
#include "zank/screen/page_texts.hpp"

namespace zank {

// The page window (120, 2)-(500, 347), over the top, centre and bottom
// panels of the table.
inline constexpr std::uint16_t kPageX1 = 120, kPageY1 = 2, kPageX2 = 500, kPageY2 = 347;
// Normal and highlighted text.
inline constexpr std::uint16_t kPageTextColour = 7, kPageHighlightColour = 15;

// Stops the timer tasks, opens the page window as a modal frame and draws
// its background; the frame.
toolkit::Frame* open_page_window();
// Closes it and lets the timer tasks run again.
void close_page_window(toolkit::Frame* f);

// The page's buttons: "next" at (right - 60, bottom - 20) when there is a
// next page, "back" at (right - 110, bottom - 20) when there is a previous
// one, and "exit" at (right - 160, bottom - 20).  Absent ones are null.
struct PageButtons {
    toolkit::ClickArea* next = nullptr;
    toolkit::ClickArea* back = nullptr;
    toolkit::ClickArea* exit = nullptr;
};
PageButtons page_navigation(toolkit::Frame* f, bool next, bool previous);

// Draws the page (background, title and text) into the page window.
void draw_page(toolkit::Frame* f, const PageText& page);

// Shows the chain from its first page until "exit".
void show_pages(std::span<const PageText> chain);
void show_rules_pages();
void show_use_pages();

}  // namespace zank
