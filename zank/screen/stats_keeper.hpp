// The table's keeping of the players' statistics (zank/player_stats.hpp) in
// their file beside the settings.  Every finished deal is added for the
// four seats' names, except that a deal AUTO played a part of does not
// count for the seats people play (nobody chose those plays); a deal left
// unfinished (a new deal, QUIT) counts for nobody.  The file is read afresh
// for each deal, so that two runs in one folder both count.  A damaged file
// is kept aside as "zank.sta.bad" with a notice and the counting starts
// again; one that cannot be kept aside is never written over.
#pragma once

#include "zank/game.hpp"
#include "zank/player_stats.hpp"

namespace zank {

// At start-up, after the title window: a damaged file is told of.
void check_stats_file();
// The finished deal added and the file written.
void count_finished_deal(const Game& game, const ScoreSheet& sheet);
// The statistics as the file holds them now (none when it is missing or
// damaged).
PlayerStats current_stats();

}  // namespace zank
