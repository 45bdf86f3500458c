// The strong computer player.  It sees what a player at the table sees (its
// own hand, the plays, the hand sizes, who led first) and, at each decision
// with more than one allowed play, deals the cards it cannot see at random
// in ways that agree with all of that, plays every candidate out to the end
// of the deal in each of those deals with the classic planner at every seat,
// settles each with the game's own payments, and keeps the play that earns
// most on average.  Weak candidates are dropped early (the better half goes
// on to twice as many deals each round), so the best two are compared on
// every sampled deal.  Its random choices come from a generator seeded from
// the game number and the position: the same game with the same players
// plays the same way, and the deal's generator is never touched.
#pragma once

#include <cstdint>

#include "zank/card_sets.hpp"
#include "zank/game.hpp"

namespace zank {

struct StrongSettings {
    int samples = 400;        // deals of the unseen cards per decision
    int max_candidates = 16;  // plays searched; the rest are the ones that
                              // leave the hand in the most sets
};
inline constexpr int kMaxStrongSamples = 10000;

struct StrongChoice {
    CardSet play;  // empty: a pass
    bool searched = false;  // false: the only play allowed, chosen at once
};

// The play of the current player of `game` (a deal in progress).
StrongChoice strong_move(const Game& game, const StrongSettings& settings = {});

// The seed of the decision at the current position: the game number, the
// seat, its hand, the table and everything played so far.
std::uint64_t position_seed(const Game& game);

}  // namespace zank
