/*
 * Holds the process-wide generator: each draw first steps the recurrence, then reads the high half
 * of the new state.
 */
#include "vmem/random.hpp"

namespace vmem {

Random& global_random() {
    static Random g;
    return g;
}

void next_random(Random& g) {
    g.state = g.state * 134775813u + 1u;
}

std::uint16_t random_below(Random& g, std::uint16_t n) {
    next_random(g);
    const auto h = static_cast<std::uint16_t>(g.state >> 16);
    return n == 0 ? 0 : static_cast<std::uint16_t>(h % n);
}

void randomize_from_time(Random& g, int hours, int minutes, int seconds, int hundredths) {
    // Each pair is masked to 16 bits, so e.g. 13:45 gives low = 13 * 256 + 45 = 3373.
    const auto low = static_cast<std::uint32_t>((hours * 256 + minutes) & 0xFFFF);
    const auto high = static_cast<std::uint32_t>((seconds * 256 + hundredths) & 0xFFFF);
    g.state = (high << 16) | low;
}

}  // namespace vmem
