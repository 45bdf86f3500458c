// The statistics page of the INFO menu: in the page window of the rules
// pages, one row per player name (by name) with the deals played, the deals
// won (out first), the matches won, and the total and best earnings of a
// deal; the names now at the table are highlighted.  A page holds 18 names;
// "next" and "back" turn to the others, "exit" closes it.
#pragma once

#include <cstddef>

namespace zank {

inline constexpr std::size_t kStatsRowsPerPage = 18;

void show_stats_page();

}  // namespace zank
