// A set of board places 0..191 as three 64-bit words: place p is bit p % 64
// of word p / 64.  The searches keep the tiles present, the free tiles and
// the places of each kind this way.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

namespace kestrin {

struct PositionSet {
    std::array<std::uint64_t, 3> words{};

    static constexpr std::uint64_t bit(int p) { return std::uint64_t{1} << (p & 63); }

    constexpr bool has(int p) const { return (words[static_cast<std::size_t>(p >> 6)] & bit(p)) != 0; }
    constexpr void add(int p) { words[static_cast<std::size_t>(p >> 6)] |= bit(p); }
    constexpr void remove(int p) { words[static_cast<std::size_t>(p >> 6)] &= ~bit(p); }
    constexpr void flip(int p) { words[static_cast<std::size_t>(p >> 6)] ^= bit(p); }
    constexpr bool empty() const { return (words[0] | words[1] | words[2]) == 0; }
    constexpr int count() const {
        return std::popcount(words[0]) + std::popcount(words[1]) + std::popcount(words[2]);
    }
    // The lowest place, or -1 for an empty set.
    constexpr int lowest() const {
        for (int w = 0; w < 3; ++w) {
            if (words[static_cast<std::size_t>(w)] != 0) {
                return 64 * w + std::countr_zero(words[static_cast<std::size_t>(w)]);
            }
        }
        return -1;
    }

    constexpr PositionSet& operator&=(const PositionSet& o) {
        for (std::size_t w = 0; w < 3; ++w) words[w] &= o.words[w];
        return *this;
    }
    constexpr PositionSet& operator|=(const PositionSet& o) {
        for (std::size_t w = 0; w < 3; ++w) words[w] |= o.words[w];
        return *this;
    }
    friend constexpr PositionSet operator&(PositionSet a, const PositionSet& b) { return a &= b; }
    friend constexpr PositionSet operator|(PositionSet a, const PositionSet& b) { return a |= b; }
    friend constexpr bool operator==(const PositionSet&, const PositionSet&) = default;

    // Calls f(p) for every place, lowest first.
    template <typename F>
    constexpr void for_each(F&& f) const {
        for (int w = 0; w < 3; ++w) {
            std::uint64_t x = words[static_cast<std::size_t>(w)];
            while (x != 0) {
                f(64 * w + std::countr_zero(x));
                x &= x - 1;
            }
        }
    }
};

}  // namespace kestrin
