// "How to Play Kestrin": the five help pages in the help window.  While the
// window is open the clock stands still and nothing else on the screen
// reacts; its buttons turn the pages (LAST, NEXT) and close it (CANCEL).
// Other pages of the same look (the statistics) use the same window.
#pragma once

#include <cstdint>
#include <string_view>

#include "toolkit/click_areas.hpp"
#include "toolkit/frames.hpp"

namespace kestrin::screen {

inline constexpr int kHelpPageCount = 5;

// The menu entry's procedure (the menu frame and the entry's area): the
// window zooms out of the entry and shows page 1.
std::uint16_t open_help(toolkit::Frame* frame, toolkit::ClickArea* area);
// Draws page n (1..5) into the open help window with its buttons.
void show_help_page(int n);
// The page shown, 0 while the window is closed.
int help_page_shown();

// ---- the window for pages of their own ----

// The page number of the statistics page, after the help pages.
inline constexpr int kStatisticsPage = kHelpPageCount + 1;
// Opens the window from the menu entry as the help opens it; null when it
// is open already.
toolkit::Frame* open_page_window(toolkit::Frame* frame, toolkit::ClickArea* area);
// Wipes the open window for page n and writes its title; the text cursor is
// at the start of the text, the italic font and the text colour are set.
// The caller holds a toolkit::SavedDrawingState while it draws the page.
toolkit::Frame* begin_page(int n, std::string_view title);
// The buttons along the bottom: LAST and NEXT when asked, CANCEL always.
void add_page_buttons(bool last, bool next);

}  // namespace kestrin::screen
