// The one pseudo-random generator of the system: a 32-bit linear congruential
// generator shared by the card deal, the tile deal and the allocator's
// start-up (which draws its guard byte from it).
#pragma once

#include <cstdint>

namespace vmem {

struct Random {
    std::uint32_t state = 0;
};

// The process-wide generator that the games and the allocator share.
Random& global_random();

// state := state * 134775813 + 1 (mod 2^32).
void next_random(Random& g);
// Advances the state, then returns the upper 16 bits of the new state mod n
// (0 when n is 0; the state still advances).
std::uint16_t random_below(Random& g, std::uint16_t n);
// Low 16 bits := hours * 256 + minutes, high 16 bits := seconds * 256 +
// hundredths, from a time of day (randomize_from_clock in clock_seed.hpp
// reads the platform's).
void randomize_from_time(Random& g, int hours, int minutes, int seconds, int hundredths);

}  // namespace vmem
