#include "zank/card_sets.hpp"

#include <gtest/gtest.h>

#include "card_fixtures.hpp"

namespace zank {
namespace {

using testing::cards;
using testing::names;

TEST(CardTable, FieldsFollowFromTheNumber) {
    const auto& t = card_table();
    EXPECT_EQ(t[42].strength, 1);  // three of diamonds
    EXPECT_EQ(t[3].strength, 4);   // three of spades
    EXPECT_EQ(t[1].strength, 48);  // ace of spades
    EXPECT_EQ(t[2].strength, 52);  // two of spades
    EXPECT_EQ(t[1].name_text(), "ACE OF SPADE");
    EXPECT_EQ(t[36].name_text(), "TEN OF CLUB");
    EXPECT_EQ(t[42].name_text(), "THREE OF DIAMON");
    EXPECT_EQ(t[52].name_text(), "KING OF DIAMOND");
    EXPECT_EQ(t[49].short_text(), "Td");
    EXPECT_EQ(t[25].short_text(), "Qh");
    EXPECT_EQ(t[14].colour, 4);
    EXPECT_EQ(t[27].colour, 0);
    EXPECT_EQ(t[13].pip_value, 10);
    EXPECT_EQ(t[14].count_value, 11);
    EXPECT_EQ(t[15].order, 15);
    // Strength is a total order of all 52 cards.
    std::array<bool, 53> seen{};
    for (int c = 1; c <= 52; ++c) seen[t[static_cast<std::size_t>(c)].strength] = true;
    EXPECT_TRUE(std::all_of(seen.begin() + 1, seen.end(), [](bool b) { return b; }));
}

TEST(CardSets, SortsSplitsAndGroups) {
    CardSet s = cards("2s 3d As 3s Kh");
    sort_by_strength(s);
    EXPECT_EQ(names(s), "3d 3s Kh As 2s");
    sort_by_number(s);
    EXPECT_EQ(names(s), "As 2s 3s Kh 3d");
    const auto suits = split_by_suit(cards("2s 3d As Kh 3s"));
    EXPECT_EQ(names(suits[0]), "3s As 2s");
    EXPECT_EQ(names(suits[3]), "3d");

    CardSet a = cards("3d 4d 3d 5d");
    remove_cards(a, cards("3d 9c"));
    EXPECT_EQ(names(a), "4d 3d 5d");

    EXPECT_EQ(rank_mask(cards("3d Tc 2s")), 0x1081);
    EXPECT_EQ(names(lowest_group(cards("9s 4d Kc 9h 4s 4c"))), "4d 4c 4s");
    EXPECT_TRUE(lowest_group(cards("3d 4d 5d")).empty());
    const GroupCount g = count_groups(cards("9s 4d Kc 9h 4s Ks"));
    EXPECT_EQ(g.count, 3);
    EXPECT_EQ(g.highest_mask, 0x0400);
    EXPECT_EQ(names(find_pair(cards("9s 4d 9h 4s 4c"))), "4d 4c");
    EXPECT_EQ(names(find_triple(cards("9s 4d 9h 4s 9c Ks"))), "9c 9h 9s");
}

TEST(CardSets, StraightFinder) {
    struct Case {
        const char* hand;
        const char* straight;
    };
    const Case cases[] = {
        {"Tc Jd Qh Ks Kh Ac", ""},  // two kings: the ace must follow the first king
        {"Tc Jd Qh Ks Ac", "Tc Jd Qh Ks Ac"},
        {"Ac 2d 3h 4s 5c", "Ac 2d 3h 4s 5c"},
        {"2d 3h 4s 5c 6c", "2d 3h 4s 5c 6c"},
        {"Jc Qd Kh As 2c", ""},
        {"Qc Kd Ah 2s 3c", ""},
        {"9d 6s 8c 7h 5d 5s", "5d 6s 7h 8c 9d"},  // lowest suit of a duplicate rank
        // A six-card run leaves in hand the run card that pairs up: the
        // second window keeps the three for the pair of threes.
        {"3d 3h 4s 5d 6c 7h 8d Kc", "4s 5d 6c 7h 8d"},
        {"3d 4s 5d 6c 7h 8d 8h Kc", "3d 4s 5d 6c 7h"},
    };
    for (const Case& c : cases) EXPECT_EQ(names(find_straight(cards(c.hand))), c.straight) << c.hand;
}

TEST(CardSets, FlushKeepsTheCardThatMakesAStraight) {
    // Six diamonds in a hand of ten: the three of diamonds goes with
    // 4-5-6-7 of other suits, so the flush is made of the other five.
    EXPECT_EQ(names(find_flush(cards("3d 5d 7d 9d Jd Kd 4s 5c 6h 7s"))), "5d 7d 9d Jd Kd");
    // No straight to keep: the lowest five.
    EXPECT_EQ(names(find_flush(cards("3d 5d 7d 9d Jd Kd 4s 9c Qh As"))), "3d 5d 7d 9d Jd");
    // Fewer than nine cards: the lowest five without trying.
    EXPECT_EQ(names(find_flush(cards("3d 5d 7d 9d Jd Kd 4s 5c"))), "3d 5d 7d 9d Jd");
    // Diamonds are tried before spades.
    EXPECT_EQ(names(find_flush(cards("3s 5s 7s 9s Js 4d 6d 8d Td Qd"))), "4d 6d 8d Td Qd");
    EXPECT_TRUE(find_flush(cards("3s 5s 7s 9s 4d 6d 8d Td")).empty());
    EXPECT_EQ(names(find_straight_flush(cards("3s 4s 5s 6s 7s 8s 9d Td Jd Qd Kd"))), "9d Td Jd Qd Kd");
}

TEST(CardSets, FullHouseGivesUpATripleCardToAStraight) {
    // Two triples, no pair, ten cards: one five of the fives makes 4-5-6-7-8
    // with the rest, so the full house is the nines over the other two fives.
    EXPECT_EQ(names(find_full_house(cards("5s 5h 5d 9s 9h 9c 6d 7c 8h 4s"))), "9c 9h 9s 5h 5s");
    // Nine cards or fewer: the higher triple over the lowest two of the other.
    EXPECT_EQ(names(find_full_house(cards("5s 5h 5d 9s 9h 9c 6d 7c 8h"))), "9c 9h 9s 5d 5h");
    // A pair whose removal leaves a straight is preferred over the first.
    EXPECT_EQ(names(find_full_house(cards("Ks Kh Kd 5s 5h Jc Jd 6d 7c 8h 9d"))), "Kd Kh Ks Jd Jc");
    // A triple taken out of four sevens leaves a single: after the threes go,
    // the sevens over the eights are still a full house.
    EXPECT_EQ(names(find_full_house(cards("4c 7s 8h 5c 4d 3d 7c 7h 6s 7d 8d 3c 4h"))), "4d 4c 4h 3d 3c");
    EXPECT_EQ(names(find_full_house(cards("Ks Kh Kd 5s 5h Jc"))), "Kd Kh Ks 5h 5s");
    EXPECT_TRUE(find_full_house(cards("Ks Kh Kd 5s 6h Jc")).empty());
    // best_completing_card: the card giving the lowest flush or straight.
    EXPECT_EQ(best_completing_card(cards("4s 6d 7c 8h"), cards("9c 5d 3h")), 2);
    EXPECT_EQ(best_completing_card(cards("4s 6d 7c 8h"), cards("Kc Jd")), 0);
}

TEST(CardSets, FourOfAKindLeavesOtherHandsWhole) {
    // The odd card is not taken from the straight: with the kings paired it
    // falls back to the lowest of what is left.
    EXPECT_EQ(names(find_four(cards("8s 8h 8c 8d 3d 4s 5h 6c 7d Kd Ks"))), "8d 8c 8h 8s Kd");
    EXPECT_EQ(names(find_four(cards("8s 8h 8c 8d 3d 4s 5h 6c 7d Js Jh 9c"))), "8d 8c 8h 8s 9c");
    EXPECT_EQ(names(find_four(cards("8s 8h 8c 8d Js Jh 9c"))), "8d 8c 8h 8s 9c");
    EXPECT_TRUE(find_four(cards("8s 8h 8c 8d")).empty());
}

TEST(CardSets, SmallSetsAndSuggestedOrder) {
    EXPECT_EQ(names(find_small_set(cards("9s 4d Kc"), false)), "4d");
    EXPECT_EQ(names(find_small_set(cards("9s 4d Kc"), true)), "Kc");
    EXPECT_EQ(names(find_small_set(cards("9s 4d Kc 9h"), true)), "9h 9s");
    // Full house before the straight, then singles lowest first.
    CardSet hand = cards("Kc 4d 9s 9h 3c 4c 5h 6s 7d 2s 9c Ah Jd");
    sort_into_sets(hand, false);
    EXPECT_EQ(names(hand), "9c 9h 9s 4d 4c 3c 5h 6s 7d Jd Kc Ah 2s");
}

TEST(PlayCodes, ClassifyAndBeats) {
    struct Case {
        const char* set;
        PlayCode code;
    };
    const Case codes[] = {
        {"", 0},
        {"3c", 0x0001},
        {"2s 2d", 0x3000},
        {"Ah As Ac", 0x4800},
        {"3d 4d", 0},
        {"8s 8h 8c 8d", 0},
        {"Ac 2d 3h 4s 5c", 0x7807},
        {"Tc Jd Qh Ks Ac", 0x6F80},
        {"Jc Qd Kh As 2c", 0},
        {"2h 2c 2d 3s 3c", 0xB000},
        {"9s 9h 9c 9d 3h", 0xC040},
        {"3h 7h 9h Jh Kh", 0x8000 | 0x0001 | 0x0010 | 0x0040 | 0x0100 | 0x0400},
        {"9d Td Jd Qd Kd", 0xE000 | 0x07C0},
    };
    for (const Case& c : codes) EXPECT_EQ(classify(cards(c.set)), c.code) << c.set;

    struct Beat {
        const char* table;
        const char* candidate;
        bool beats;
    };
    const Beat beat_cases[] = {
        {"Tc Jd Qh Ks Ac", "Ac 2d 3h 4s 5c", true},
        {"Tc Jd Qh Ks Ac", "2d 3h 4s 5c 6c", true},
        {"2d 3h 4s 5c 6c", "Ac 2d 3h 4s 5c", true},
        {"Ac Ad Ah Kc Kd", "2h 2c 2d 3s 3c", true},
        {"Ac Ad Ah Kc Kd", "3h 3c 3d 3s 4c", true},
        {"3h 7h 9h Jh Qh", "3c 4c 5c 6c Kc", true},
        {"3c 7c 9c Jc Kc", "3h 7h 9h Jh Kh", true},
        {"3h 7h 9h Jh Kh", "3c 7c 9c Jc Kc", false},
        {"8d 8c", "8h 8s", true},
        {"8h 8s", "8d 8c", false},
        {"9c", "9h", true},
        {"9h", "9c", false},
        {"9h", "", true},   // a pass
        {"", "", false},    // no passing with the lead
        {"", "8s 8h 8c 8d", false},
        {"", "3d 4d", false},
        {"9h", "Th Ts", false},
        {"9h 9d", "Kc", false},
        {"", "Tc Jd Qh Ks Ac", true},
    };
    for (const Beat& b : beat_cases)
        EXPECT_EQ(beats(cards(b.table), cards(b.candidate)), b.beats) << b.table << " / " << b.candidate;
}

TEST(PlayCodes, UserPlayMessages) {
    using O = UserPlayCheck::Outcome;
    struct Case {
        const char* table;
        const char* selected;
        int passes_left;
        bool first_play;
        O outcome;
        int message;
    };
    const Case cases[] = {
        {"", "", 0, true, O::Refused, 3},
        {"", "", 0, false, O::Refused, 2},
        {"9h", "", 2, false, O::Pass, 0},
        {"9h", "Th", 3, false, O::Play, 0},
        {"", "3d 4d", 0, false, O::Refused, 7},
        {"", "8s 8h 8c 8d", 0, false, O::Refused, 6},
        {"9h", "Th Ts", 3, false, O::Refused, 6},
        {"9h", "9c", 3, false, O::Refused, 5},
        // A first lead without the three of diamonds is the user's choice.
        {"", "9c", 0, true, O::Play, 0},
    };
    for (const Case& c : cases) {
        const UserPlayCheck r = check_user_play(cards(c.table), cards(c.selected), c.passes_left, c.first_play);
        EXPECT_EQ(r.outcome, c.outcome) << c.table << " / " << c.selected;
        EXPECT_EQ(r.message, c.message) << c.table << " / " << c.selected;
    }
    EXPECT_EQ(message_lines(6, 2)[0], "The current play is a pair.");
    EXPECT_EQ(message_lines(7, 0)[3], "to \"INFO\" and click on Play.");
}

}  // namespace
}  // namespace zank
