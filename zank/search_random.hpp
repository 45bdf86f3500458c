// The strong player's own generator (splitmix64), seeded from the position
// it decides on, so that its choices repeat with the game and never draw
// from the deal's generator.
#pragma once

#include <cstdint>

namespace zank {

class SearchRandom {
public:
    explicit SearchRandom(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0..n-1 (n > 0); the tiny bias of the remainder does not matter here.
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }

    // Mixes one more value into a seed.
    static std::uint64_t mix(std::uint64_t seed, std::uint64_t value) {
        SearchRandom r(seed ^ (value + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2)));
        return r.next();
    }

private:
    std::uint64_t state_;
};

}  // namespace zank
