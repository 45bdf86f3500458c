// What one seat has seen of a deal, and deals of the cards it has not seen
// that agree with all of it.  Everyone sees the plays, how many cards each
// player holds, the cut card and who led first; the cut card is only a
// count and says nothing of who holds it, and a pass says nothing sure (a
// player may always pass), so the one holder that is known is the leader's
// three of diamonds while it has not been played.
#pragma once

#include <array>

#include "zank/card_bits.hpp"
#include "zank/game.hpp"
#include "zank/search_random.hpp"

namespace zank {

struct SeenDeal {
    int seat = 0;
    CardBits own;                 // the seat's own hand
    CardBits unseen;              // neither in that hand nor played yet
    std::array<int, 4> counts{};  // cards held, seat s at index s - 1
    int diamond_three_holder = 0; // who must hold the unseen three of diamonds; 0 none
};

// What `seat` knows: its hand, every play so far, the hand sizes, the leader.
SeenDeal seen_by(const Game& game, int seat);

// One deal of the unseen cards to the other seats, each getting as many as
// it holds; the seat's own hand stays.  Index s - 1 is seat s.
std::array<CardBits, 4> sample_hands(const SeenDeal& seen, SearchRandom& random);

}  // namespace zank
