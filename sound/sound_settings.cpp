/*
 * Holds the one shared SoundSettings and converts between the stored tempo divisor and the user's
 * tone length level, each clamped to 1..10.
 */
#include "sound/sound_settings.hpp"

#include <algorithm>

namespace sound {

SoundSettings& sound_settings() {
    static SoundSettings settings;
    return settings;
}

std::uint16_t effective_divisor(std::uint16_t divisor) { return std::clamp(divisor, kMinDivisor, kMaxDivisor); }

std::int16_t tone_length_level(std::uint16_t divisor) {
    return static_cast<std::int16_t>(11 - effective_divisor(divisor));
}

std::uint16_t divisor_for_level(std::int32_t level) {
    // Out-of-range levels clamp first: level 0 gives divisor 10, level 15 gives divisor 1.
    return static_cast<std::uint16_t>(11 - std::clamp<std::int32_t>(level, 1, 10));
}

}  // namespace sound
