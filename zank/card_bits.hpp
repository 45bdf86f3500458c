// A set of distinct cards as one bit per card, bit (strength - 1).  Reading
// the bits from the lowest up gives the cards in strength order, so a set held
// this way is always sorted; the four cards of one order value share a nibble
// (threes in bits 0..3, twos in bits 48..51), and within a nibble the suits
// run diamonds, clubs, hearts, spades.  The finders and the planner work on
// this form; CardSet keeps the order in which a set is shown or played.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "zank/cards.hpp"

namespace zank {

// Set bits of a word.  std::popcount becomes a library call on processors
// without a population-count instruction (the default x86-64 target), which
// costs more than these few operations.
constexpr int count_bits(std::uint64_t x) {
    x = x - ((x >> 1) & 0x5555555555555555ull);
    x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return static_cast<int>((x * 0x0101010101010101ull) >> 56);
}

namespace card_bits_detail {

constexpr std::array<std::uint8_t, 53> make_bit_of_card() {
    std::array<std::uint8_t, 53> t{};
    for (int c = 1; c <= 52; ++c) t[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(strength_of(static_cast<Card>(c)) - 1);
    return t;
}

constexpr std::array<Card, 64> make_card_of_bit() {
    std::array<Card, 64> t{};
    for (int c = 1; c <= 52; ++c) t[static_cast<std::size_t>(strength_of(static_cast<Card>(c)) - 1)] = static_cast<Card>(c);
    return t;
}

inline constexpr std::array<std::uint8_t, 53> kBitOfCard = make_bit_of_card();
inline constexpr std::array<Card, 64> kCardOfBit = make_card_of_bit();

// Bit 0 of every nibble that holds a card.
inline constexpr std::uint64_t kNibbleLowBits = 0x0001111111111111ull;

}  // namespace card_bits_detail

class CardBits {
public:
    constexpr CardBits() = default;
    constexpr explicit CardBits(std::uint64_t bits) : bits_(bits) {}
    template <std::size_t N>
    constexpr explicit CardBits(const CardList<N>& cards) {
        for (Card c : cards) bits_ |= bit_of(c);
    }

    static constexpr std::uint64_t bit_of(Card c) {
        return std::uint64_t{1} << card_bits_detail::kBitOfCard[c];
    }
    static constexpr CardBits of(Card c) { return c == 0 ? CardBits{} : CardBits{bit_of(c)}; }
    // All cards of one suit (1 spades .. 4 diamonds).
    static constexpr CardBits suit(int s) {
        return CardBits{card_bits_detail::kNibbleLowBits << (4 - s)};
    }

    constexpr std::uint64_t bits() const { return bits_; }
    constexpr int size() const { return count_bits(bits_); }
    constexpr bool empty() const { return bits_ == 0; }
    constexpr bool contains(Card c) const { return c != 0 && (bits_ & bit_of(c)) != 0; }
    constexpr bool contains(CardBits other) const { return (bits_ & other.bits_) == other.bits_; }
    // Lowest and highest card by strength; 0 for an empty set.
    constexpr Card lowest() const {
        return bits_ == 0 ? Card{0} : card_bits_detail::kCardOfBit[static_cast<std::size_t>(std::countr_zero(bits_))];
    }
    constexpr Card highest() const {
        return bits_ == 0 ? Card{0} : card_bits_detail::kCardOfBit[static_cast<std::size_t>(63 - std::countl_zero(bits_))];
    }
    // The first n cards in strength order.
    constexpr CardBits lowest_n(int n) const {
        std::uint64_t rest = bits_;
        std::uint64_t out = 0;
        for (int i = 0; i < n && rest != 0; ++i) {
            out |= rest & (~rest + 1);
            rest &= rest - 1;
        }
        return CardBits{out};
    }

    // The cards in strength order.
    CardSet cards() const {
        CardSet out;
        append_to(out);
        return out;
    }
    void append_to(CardSet& out) const {
        for (std::uint64_t rest = bits_; rest != 0; rest &= rest - 1)
            out.push_back(card_bits_detail::kCardOfBit[static_cast<std::size_t>(std::countr_zero(rest))]);
    }

    constexpr CardBits operator|(CardBits o) const { return CardBits{bits_ | o.bits_}; }
    constexpr CardBits operator&(CardBits o) const { return CardBits{bits_ & o.bits_}; }
    // The cards of this set that are not in o.
    constexpr CardBits operator-(CardBits o) const { return CardBits{bits_ & ~o.bits_}; }
    constexpr CardBits& operator|=(CardBits o) { bits_ |= o.bits_; return *this; }
    constexpr CardBits& operator-=(CardBits o) { bits_ &= ~o.bits_; return *this; }
    friend constexpr bool operator==(CardBits, CardBits) = default;

private:
    std::uint64_t bits_ = 0;
};

}  // namespace zank
