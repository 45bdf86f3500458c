// Every play a hand may make: the sets of its cards that beat the table
// play, and the pass where one is allowed.
#pragma once

#include <vector>

#include "zank/card_sets.hpp"

namespace zank {

// Appends to `out` (cleared first) every set of `hand` that may be played
// on `table`: singles, pairs, triples and five-card hands that beat it, in
// that order, each kind from its lowest; then the pass (an empty set) when
// the table is not empty.  A `must_hold` card other than 0 must be in every
// play (the three of diamonds of the deal's first lead).
void legal_plays(CardBits hand, const CodedSet& table, Card must_hold, std::vector<CodedSet>& out);

// Whether x may be played from `hand` on `table`: distinct cards of the
// hand that beat the table, or a pass on a table that is not empty.  The
// check of every computer player's answer.
bool allowed_play(const CardSet& table, const CardSet& hand, const CardSet& x);

}  // namespace zank
