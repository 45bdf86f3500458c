// Cards on the table: each card shown is a movable 91 x 100 frame of its
// own, face up (the outline, then the face one pixel inside it) or face down
// (a copy of the deck's back).  Hands are laid out by the slot rule, later
// cards over earlier ones; selected cards lie toward the centre.
#pragma once

#include "toolkit/frames.hpp"
#include "zank/cards.hpp"
#include "zank/screen/table.hpp"

namespace zank {

// The card outline, then the back picture, both at (x, y) (the deck, and
// QUIT's tiles).
void draw_card_back(std::int16_t x, std::int16_t y);

// A new frame on top of the stack at `at` showing the card.
toolkit::Frame* open_card_frame(Card c, Point at, bool face_up);
// Draws the face into the card's existing frame (it may be covered).
void turn_face_up(toolkit::Frame* f, Card c);

// The deck at the deck position: opened if needed, then the back drawn (and
// its image kept for the face-down cards) or, for a card, that card's face
// drawn over the outline without the one-pixel offset.
void draw_deck(Card face);
void remove_deck();

// Card c of `seat` goes from the deck to its slot (`travelling`) or is
// simply placed there.
void deal_card_frame(int seat, Card c, int slot, bool face_up, bool travelling);

// Takes every frame of the seat's hand off the screen.
void close_hand(int seat);
// Lays the seat's hand out again in its order (selected cards raised, the
// cards face up where their shown flag is set); a human seat's cards take
// clicks and drags.
void lay_out_hand(int seat);
// Every card of the hand moves to its slot (raised when selected), keeping
// the stacking order.
void close_up_hand(int seat);

// A card of a hand toward the centre or back into its slot.
void raise_card_frame(int seat, Card c, bool turn_over);
void lower_card_frame(int seat, Card c);

// The table play: the hand frames of its cards close and the cards appear in
// the centre, card i of n at x = 263 + 20 i - 10 n, y = 125, under the hands.
void show_centre_play(const CardSet& sorted_play);
void clear_centre();

}  // namespace zank
