// Orders of cards, the finders that pick sets out of a hand, play types with
// their comparable codes, and the test whether one set beats another.
#pragma once

#include <array>
#include <cstdint>

#include "zank/card_bits.hpp"
#include "zank/cards.hpp"

namespace zank {

// Type value in bits 13..15, rank mask below; 0 means "not a play".
using PlayCode = std::uint16_t;

inline constexpr PlayCode kSingleType = 0x0000;
inline constexpr PlayCode kPairType = 0x2000;
inline constexpr PlayCode kTripleType = 0x4000;
inline constexpr PlayCode kStraightType = 0x6000;
inline constexpr PlayCode kFlushType = 0x8000;
inline constexpr PlayCode kFullHouseType = 0xA000;
inline constexpr PlayCode kFourType = 0xC000;
inline constexpr PlayCode kStraightFlushType = 0xE000;
// The type bits of a code.
inline constexpr PlayCode kPlayTypeMask = 0xE000;

// Rank-mask bits used as thresholds.
inline constexpr std::uint16_t kTens = 0x0080;
inline constexpr std::uint16_t kQueens = 0x0200;
inline constexpr std::uint16_t kAces = 0x0800;
inline constexpr std::uint16_t kTwos = 0x1000;

void sort_by_number(CardSet& set);
void sort_by_strength(CardSet& set);
CardSet sorted_by_strength(CardSet set);
// Spades, hearts, clubs, diamonds; each in strength order.
std::array<CardSet, 4> split_by_suit(const CardSet& set);
// Deletes, for each card of b in turn, its first occurrence in a.
void remove_cards(CardSet& a, const CardSet& b);
CardSet without(CardSet a, const CardSet& b);
std::uint16_t rank_mask(const CardSet& set);
std::uint16_t rank_mask(CardBits set);

// Lowest and highest card by strength (0 for an empty set).
Card lowest_card(const CardSet& set);
Card highest_card(const CardSet& set);

// The finders take the hand in any order and give the same answer for the
// same cards.  Those whose answer is always in strength order also come as
// CardBits -> CardBits; the five-card finders keep the order in which the
// set is played (a straight in run order, a full house triple first).
CardSet lowest_group(const CardSet& set);
CardBits lowest_group(CardBits set);
struct GroupCount {
    int count = 0;
    std::uint16_t highest_mask = 0;
};
GroupCount count_groups(const CardSet& set);
GroupCount count_groups(CardBits set);

CardSet find_pair(const CardSet& hand);
CardBits find_pair(CardBits hand);
CardSet find_triple(const CardSet& hand);
CardBits find_triple(CardBits hand);
CardSet find_straight(const CardSet& hand);
CardSet find_straight(CardBits hand);
CardSet find_flush(const CardSet& hand);
CardSet find_flush(CardBits hand);
CardSet find_full_house(const CardSet& hand);
CardSet find_full_house(CardBits hand);
CardSet find_four(const CardSet& hand);
CardBits find_four(CardBits hand);
CardSet find_straight_flush(const CardSet& hand);
CardSet find_straight_flush(CardBits hand);
CardSet find_five(const CardSet& hand);
CardSet find_five(CardBits hand);
CardSet find_triple_or_pair(const CardSet& hand);
CardBits find_triple_or_pair(CardBits hand);
// next_has_one: the player after the one whose hand this is holds one card,
// so a lone single is the highest card instead of the lowest.
CardSet find_small_set(const CardSet& hand, bool next_has_one);
CardBits find_small_set(CardBits hand, bool next_has_one);
CardSet find_best_set(const CardSet& hand, bool next_has_one);
CardSet find_best_set(CardBits hand, bool next_has_one);
void sort_into_sets(CardSet& hand, bool next_has_one);
// 1-based index of the card of b that, added to a, makes the lowest flush or
// straight; 0 when none does.
int best_completing_card(const CardSet& a, const CardSet& b);

PlayCode classify(const CardSet& set);
PlayCode classify(CardBits set);
// Whether candidate c may be played on table play t (an empty c is a pass).
bool beats(const CardSet& t, const CardSet& c);
bool beats(CardBits t, CardBits c);

// A set with its code worked out once, for comparing it with many others.
struct CodedSet {
    CardBits cards;
    PlayCode code = 0;

    CodedSet() = default;
    explicit CodedSet(CardBits set) : cards(set), code(classify(set)) {}
};
bool beats(const CodedSet& t, const CodedSet& c);

// The answer to the user's PLAY: the cards are played, the user passes, or
// the choice is refused with a message (tone 1000 Hz, 2, 50 ms).
struct UserPlayCheck {
    enum class Outcome { Play, Pass, Refused };
    Outcome outcome = Outcome::Play;
    int message = 0;
};
UserPlayCheck check_user_play(const CardSet& table, const CardSet& selected, int passes_left, bool first_play);

// The lines of a message window; message 6 depends on the size of the table
// play.  Empty for an unknown number.
std::array<std::string_view, 5> message_lines(int number, std::size_t table_size);

}  // namespace zank
