// The computer player: a fixed decision list over a decomposition of the hand
// into sets.  No search and no randomness.
#pragma once

#include "zank/card_sets.hpp"
#include "zank/effects.hpp"
#include "zank/game.hpp"

namespace zank {

inline constexpr std::string_view kNoLeadError = "Error** Controlling Hand has selected no cards to play";
inline constexpr std::string_view kInvalidPlayError = "Error** Cards selected for playing is not valid.";

// What the current player should play on the table play: a set, or empty for
// a pass.  May set the player's power_hand.  On a planner fault it stores the
// message in game.fatal, reports it through the effects and returns empty.
CardSet plan_move(Game& game, Effects& fx);

// Whether none of the other three players (seen from `seat`) can beat x with
// a set of the same kind.
bool unbeatable(const Game& game, int seat, const CardSet& x);
// Whether the control holder could play out its hand in one play.
bool holder_can_go_out(const Game& game);
// A five-card set that may be spent on an answer.
bool expendable(const CardSet& x, PlayCode c);

}  // namespace zank
