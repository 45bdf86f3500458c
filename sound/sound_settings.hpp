// The two sound settings every program keeps (and stores in its settings
// file): sound on or off, and the tempo divisor 1..10 that divides every
// tone's length.  The user sees the divisor as the tone length level
// 11 - divisor: 10 plays tones at full length, 1 at a tenth.
#pragma once

#include <cstdint>

namespace sound {

struct SoundSettings {
    bool sound_on = true;
    std::uint16_t tempo_divisor = 1;
};

SoundSettings& sound_settings();

inline constexpr std::uint16_t kMinDivisor = 1;
inline constexpr std::uint16_t kMaxDivisor = 10;

// The divisor kept to 1..10 (a settings file may hold anything).
std::uint16_t effective_divisor(std::uint16_t divisor);
// Level and divisor, each kept to 1..10.
std::int16_t tone_length_level(std::uint16_t divisor);
std::uint16_t divisor_for_level(std::int32_t level);

}  // namespace sound
