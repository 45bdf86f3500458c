// Making a deal from a game number, and running it turn by turn: plays,
// passes, computer turns, AUTO and SHOW.
#pragma once

#include "zank/card_sets.hpp"
#include "zank/effects.hpp"
#include "zank/game.hpp"
#include "zank/strong_player.hpp"

namespace zank {

Deck build_deck();
// Two passes of 52 draws each.
void shuffle_deck(Deck& deck, vmem::Random& random);

// game number := |(|S div 10|) * 10| + seat of the dealer reference, with S
// the generator state read as signed.
std::int32_t game_number_from_state(std::uint32_t state, int dealer_seat);

// Steps of a new deal up to the moment the first player is to move: the
// game number, shuffle, cut, deal, starter and display re-sort.
void start_deal(Game& game, Effects& fx);
// start_deal, then the computers play until it is a human player's turn.
void deal_game(Game& game, Effects& fx);
// The game-number prompt and SAME: 0 does nothing; otherwise the dealer
// reference becomes the seat of the last digit (1..4, else 1).
void choose_game(Game& game, std::int32_t n, Effects& fx);
// The part of choose_game before the deal: false for 0.
bool set_up_game(Game& game, std::int32_t n);

// The current player plays its chosen cards, or passes when none is chosen.
void make_play(Game& game, Effects& fx);
void pass_turn(Game& game, Effects& fx);
// PLAY: the user's make_play, then the computers answer until it is a human
// player's turn again.  Nothing before a deal or after it has ended.
void user_play(Game& game, Effects& fx);
// What the current seat's computer player chooses: the strong player's play
// for a computer seat whose kind is strong, else the planner's (also for a
// human seat in AUTO and for HELP).  `searched`, when given, tells whether
// the strong player searched (false for the planner and for a play that was
// the only one allowed).  A choice the rules refuse is a fatal fault.
CardSet computer_choice(Game& game, Effects& fx, const StrongSettings& strong = {}, bool* searched = nullptr);
// The current seat plays x, a computer's choice: exactly its cards are
// raised and played (or the seat passes).
void play_choice(Game& game, const CardSet& x, Effects& fx);
// computer_choice, then play_choice, then pending events.
void computer_turn(Game& game, Effects& fx);
// The computer seats take their turns until a human seat is to move or the
// deal ends; between two of their turns the screen may pause
// (Effects::computer_played).
void run_computers(Game& game, Effects& fx);
// Every seat, human or not, played by the planner until the deal is over
// (or a planner fault).  This is one AUTO stretch without mouse polling.
void play_out_deal(Game& game, Effects& fx);
void auto_play(Game& game, Effects& fx);
void toggle_show(Game& game, Effects& fx);
// HELP: the planner's suggestion for the current (user's) hand is raised and
// selected, every other card lowered; a pass is answered with a tone and
// shown (Effects::show_help_pass).
void help_move(Game& game, Effects& fx);

}  // namespace zank
