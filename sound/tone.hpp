// Speaker tones: every acoustic signal of the programs goes through Tone, so
// the sound settings govern them all.
#pragma once

#include <cstdint>

namespace sound {

// Sounds f Hz count times, each time for duration_ms divided by the tempo
// divisor (truncating), with no pause between the repetitions.  Silent and
// immediate with sound off or count <= 0.  The window stays alive while it
// waits.  f <= 0 keeps the speaker quiet for the same time.
void Tone(std::int16_t f, std::int16_t count, std::int16_t duration_ms);

// The rising test sweep: repeats times, start + 200, start + 400, ... Hz up to
// the first step not below end, 50 ms each before the divisor.
void ToneSweep(std::int16_t start, std::int16_t end, std::int16_t repeats);

}  // namespace sound
