// Paying up at the end of a deal, the leader and the match goal.
#pragma once

#include <array>

#include "zank/effects.hpp"
#include "zank/game.hpp"

namespace zank {

// What each seat wins (positive) or pays when `winner` has gone out and
// seat s holds counts[s - 1] cards: every pair settles by the difference in
// cards held; a player holding ten or more pays double, thirteen triple (but
// only single to a player who holds ten or more too).  Sums to 0.
std::array<int, 4> deal_payments(const std::array<int, 4>& counts, int winner);

// Pays every player's deal_payments into its earnings and cash_flow; the
// current player is the winner.
// Returns the score sheet with the leader and whether the match is won; the
// totals are not yet cleared.
ScoreSheet settle_deal(Game& game);

// What follows a player going out: settlement, the score sheet, the end of a
// won match (every earnings and cash_flow back to 0) and the log entry.
void finish_deal(Game& game, Effects& fx);

}  // namespace zank
