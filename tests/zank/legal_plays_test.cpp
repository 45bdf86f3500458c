/*
 * Checks legal_plays against a brute-force list over 100 random hands and tables, with and without
 * a required three of diamonds. Also checks allowed_play on hand-picked cases. by_brute_force
 * tries every subset of 1, 2, 3 or 5 cards, keeps those that beat the table, and adds 0 for a
 * pass. Both lists are compared as sorted card bitmasks.
 */
#include "zank/legal_plays.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "card_fixtures.hpp"
#include "zank/search_random.hpp"

namespace zank {
namespace {

using testing::cards;

// Every subset of 1, 2, 3 or 5 cards that the rules let the hand play.
std::vector<std::uint64_t> by_brute_force(CardBits hand, const CodedSet& table, Card must_hold) {
    std::vector<std::uint64_t> cards_of_hand;
    // r & (~r + 1) isolates the lowest set bit, and r &= r - 1 clears it. For r = 0b1100 this
    // yields 0b0100, then 0b1000.
    for (std::uint64_t r = hand.bits(); r != 0; r &= r - 1) cards_of_hand.push_back(r & (~r + 1));
    std::vector<std::uint64_t> out;
    const std::size_t n = cards_of_hand.size();
    // A hand holds at most 13 cards, so at most 8192 picks, which fits a 32-bit mask.
    for (std::uint32_t pick = 1; pick < (1u << n); ++pick) {
        const int size = count_bits(pick);
        if (size == 4 || size > 5) continue;
        std::uint64_t set = 0;
        for (std::size_t i = 0; i < n; ++i)
            if ((pick >> i) & 1u) set |= cards_of_hand[i];
        // A must_hold of 0 means no card is required.
        if (must_hold != 0 && !CardBits{set}.contains(must_hold)) continue;
        if (beats(table, CodedSet(CardBits{set}))) out.push_back(set);
    }
    // A pass, as mask 0, is allowed only when the table is not empty.
    if (!table.cards.empty()) out.push_back(0);
    std::sort(out.begin(), out.end());
    return out;
}

TEST(LegalPlays, EveryAllowedSetAndNothingElseOnManyHandsAndTables) {
    // The fixed seed makes every round repeatable.
    SearchRandom random(7);
    for (int round = 0; round < 100; ++round) {
        // A hand of 4 to 13 cards and a table play from the other cards.
        std::vector<Card> deck;
        for (int c = 1; c <= 52; ++c) deck.push_back(static_cast<Card>(c));
        // A Fisher–Yates shuffle: below(i + 1) picks a slot from 0 to i to swap with.
        for (int i = 51; i > 0; --i) std::swap(deck[static_cast<std::size_t>(i)], deck[static_cast<std::size_t>(random.below(i + 1))]);
        // Hand sizes cycle from 4 to 13.
        const int size = 4 + round % 10;
        CardBits hand;
        for (int i = 0; i < size; ++i) hand |= CardBits::of(deck[static_cast<std::size_t>(i)]);
        CardBits other;
        for (int i = size; i < size + 13; ++i) other |= CardBits::of(deck[static_cast<std::size_t>(i)]);
        std::vector<CodedSet> others;
        // An empty table and no required card give every lead of the other 13 cards.
        legal_plays(other, CodedSet{}, 0, others);
        std::vector<CodedSet> tables{CodedSet{}};
        // A stride of 1 + size/8 samples about eight tables. For 40 plays the stride is 6, taking
        // indices 0, 6, ..., 36.
        for (std::size_t i = 0; i < others.size(); i += 1 + others.size() / 8) tables.push_back(others[i]);
        for (const CodedSet& table : tables) {
            for (Card must : {Card{0}, kThreeOfDiamonds}) {
                std::vector<CodedSet> got;
                legal_plays(hand, table, must, got);
                std::vector<std::uint64_t> bits;
                for (const CodedSet& p : got) {
                    bits.push_back(p.cards.bits());
                    // Each returned play must also carry its own classification.
                    EXPECT_EQ(p.code, classify(p.cards));
                }
                std::sort(bits.begin(), bits.end());
                EXPECT_EQ(bits, by_brute_force(hand, table, must)) << testing::names(hand.cards());
            }
        }
    }
}

TEST(LegalPlays, AllowedPlay) {
    struct Case {
        const char* table;
        const char* hand;
        const char* play;
        bool allowed;
    };
    const Case cases[] = {
        {"", "3d 4s 4h", "4s 4h", true},
        {"", "3d 4s 4h", "", false},        // no pass on a lead
        {"", "3d 4s 4h", "3d 4s", false},   // not a play
        {"5c", "3d 6s", "", true},          // a pass
        {"5c", "3d 6s", "6s", true},
        {"5c", "3d 6s", "3d", false},       // too low
        {"5c", "3d 6s", "7s", false},       // not in the hand
        {"5c", "3d 6s 6h", "6s 6h", false}, // not the table's size
        {"", "3d 4s", "3d 3d", false},      // the same card twice
    };
    for (const Case& c : cases)
        EXPECT_EQ(allowed_play(cards(c.table), cards(c.hand), cards(c.play)), c.allowed)
            << c.table << " / " << c.hand << " / " << c.play;
}

}  // namespace
}  // namespace zank
