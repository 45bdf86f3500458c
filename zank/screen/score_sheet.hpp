// The score sheet of a finished deal: each player's earnings and running
// total, the winner line of a won match, and a button that deals again.  It
// stays open over the table until its button is used or a new deal starts.
#pragma once

#include "zank/game.hpp"

namespace zank {

void open_score_sheet(const Game& game, const ScoreSheet& sheet);
void close_score_sheet();

}  // namespace zank
