// The 52 cards, what the game knows about each of them, and the small
// fixed-capacity card sets that hold hands, plays and the deck.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zank {

// 1..13 spades ace..king, 14..26 hearts, 27..39 clubs, 40..52 diamonds;
// 0 stands for the back of a card.
using Card = std::uint8_t;

inline constexpr Card kTwoOfSpades = 2;
inline constexpr Card kTwoOfHearts = 15;
inline constexpr Card kTwoOfClubs = 28;
inline constexpr Card kThreeOfDiamonds = 42;
inline constexpr Card kKingOfDiamonds = 52;

enum Suit : std::uint8_t { kSpades = 1, kHearts = 2, kClubs = 3, kDiamonds = 4 };

struct CardInfo {
    std::uint8_t suit = 0;
    std::array<char, 16> name{};  // "ACE OF SPADE", cut to 15 characters
    std::uint8_t name_length = 0;
    std::array<char, 2> short_name{};  // "As", "Td"
    std::uint16_t colour = 0;          // 0 black, 4 red
    std::uint8_t rank = 0;             // 1 ace, 2..10, 11 jack, 12 queen, 13 king
    std::uint8_t pip_value = 0;
    std::uint8_t strength = 0;  // 1 (three of diamonds) .. 52 (two of spades)
    std::uint8_t order = 0;     // 3..13, 14 ace, 15 two
    std::uint8_t count_value = 0;

    std::string_view name_text() const { return {name.data(), name_length}; }
    std::string_view short_text() const { return {short_name.data(), 2}; }
};

// The built-in table, index 0..52 (entry 0 is the back).
const std::array<CardInfo, 53>& card_table();

constexpr int suit_of(Card c) { return (c - 1) / 13 + 1; }
constexpr int rank_of(Card c) { return (c - 1) % 13 + 1; }
constexpr int order_of(Card c) {
    const int r = rank_of(c);
    return r == 1 ? 14 : r == 2 ? 15 : r;
}
// Diamonds 1, clubs 2, hearts 3, spades 4.
constexpr int suit_place(Card c) { return 5 - suit_of(c); }
constexpr int strength_of(Card c) { return (order_of(c) - 3) * 4 + suit_place(c); }

std::string_view short_name(Card c);

// A set of at most Capacity cards, order preserved.  Adding beyond the
// capacity is ignored (hands never come near it).
template <std::size_t Capacity>
class CardList {
public:
    CardList() = default;
    CardList(std::initializer_list<Card> cards) {
        for (Card c : cards) push_back(c);
    }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    static constexpr std::size_t capacity() { return Capacity; }
    Card operator[](std::size_t i) const { return cards_[i]; }
    Card& operator[](std::size_t i) { return cards_[i]; }
    Card front() const { return cards_[0]; }
    Card back() const { return cards_[size_ - 1]; }
    const Card* begin() const { return cards_.data(); }
    const Card* end() const { return cards_.data() + size_; }
    Card* begin() { return cards_.data(); }
    Card* end() { return cards_.data() + size_; }

    void clear() { size_ = 0; }
    // Refused (false, nothing changed) when the list is full.
    bool push_back(Card c) {
        if (size_ >= Capacity) return false;
        cards_[size_++] = c;
        return true;
    }
    template <std::size_t N>
    void append(const CardList<N>& other) {
        for (Card c : other) push_back(c);
    }
    void erase_at(std::size_t i) {
        if (i >= size_) return;
        std::copy(cards_.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                  cards_.begin() + static_cast<std::ptrdiff_t>(size_),
                  cards_.begin() + static_cast<std::ptrdiff_t>(i));
        --size_;
    }
    // Deletes the first occurrence of c; false when c is absent.
    bool remove(Card c) {
        for (std::size_t i = 0; i < size_; ++i) {
            if (cards_[i] == c) {
                erase_at(i);
                return true;
            }
        }
        return false;
    }
    bool contains(Card c) const { return std::find(begin(), end(), c) != end(); }

    friend bool operator==(const CardList& a, const CardList& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    std::uint8_t size_ = 0;
    std::array<Card, Capacity> cards_{};
};

// Hands, plays and sets being built: at most 26 cards.
using CardSet = CardList<26>;
// The deck during the shuffle.
using Deck = CardList<52>;

}  // namespace zank
