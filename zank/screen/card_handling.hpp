// The user's hand: a left click selects a card (it moves toward the centre)
// or puts a selected one back; a right-button drag reorders the hand.
#pragma once

#include "toolkit/frames.hpp"
#include "zank/cards.hpp"

namespace zank {

// A human seat's card takes clicks and drags.
void attach_card_handlers(toolkit::Frame* f, Card c);

// The slot a dropped card takes: the card under the probe point of the
// dropped rectangle (left or top corner (x, y)), seen from the card's
// starting corner.  For a horizontal hand: (x + 21 if it moved left, else
// x + 2, y + 75); for a vertical one: (x + 75, y + 16 if it moved up, else
// y + 2).
struct ProbePoint {
    std::int16_t x = 0, y = 0;
};
ProbePoint drop_probe(bool horizontal, std::int16_t from_x, std::int16_t from_y, std::int16_t x, std::int16_t y);

// The hand with card `moved` taken out and put in at the slot of `target`:
// the cards between shift one slot toward the vacated one.
CardSet reorder_hand(const CardSet& hand, Card moved, Card target);

}  // namespace zank
