#include "vmem/random.hpp"

#include <chrono>
#include <ctime>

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
    const auto low = static_cast<std::uint32_t>((hours * 256 + minutes) & 0xFFFF);
    const auto high = static_cast<std::uint32_t>((seconds * 256 + hundredths) & 0xFFFF);
    g.state = (high << 16) | low;
}

void randomize_from_clock(Random& g) {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    randomize_from_time(g, local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(ms / 10));
}

}  // namespace vmem
