// "Statistics" of the Kestrin menu: the figures of the player name in force
// on a page of the help window's look (the clock stands still while it is
// open, CANCEL closes it), and the boxes that tell the player what became of
// the statistics file when it was found damaged or could not be written.
#pragma once

#include <cstdint>

#include "kestrin/statistics.hpp"
#include "toolkit/click_areas.hpp"
#include "toolkit/frames.hpp"

namespace kestrin::screen {

// The menu entry's procedure: the window zooms out of the entry.
std::uint16_t open_statistics(toolkit::Frame* frame, toolkit::ClickArea* area);

// A damaged file (kept aside or not) and a failed write, each in a red box
// until its OK is clicked; nothing when all went well.
void show_statistics_box(const StatisticsWrite& what);

}  // namespace kestrin::screen
