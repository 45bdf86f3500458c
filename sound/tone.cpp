/*
 * Plays speaker tones by switching the speaker on, waiting in place, then switching it off, with
 * each length cut by the clamped tempo divisor; the sweep is a series of short Tone calls.
 */
#include "sound/tone.hpp"

#include <algorithm>

#include "platform/delay.hpp"
#include "platform/speaker.hpp"
#include "sound/sound_settings.hpp"

namespace sound {

void Tone(std::int16_t f, std::int16_t count, std::int16_t duration_ms) {
    const SoundSettings& s = sound_settings();
    if (!s.sound_on || count <= 0) {
        return;
    }
    // Integer division: 50 ms with divisor 3 waits 16 ms, and 5 ms with divisor 10 waits 0. A
    // negative duration gives a negative wait, which is skipped below.
    const std::int32_t wait_ms = std::int32_t{duration_ms} / std::int32_t{effective_divisor(s.tempo_divisor)};
    const std::uint16_t divisor = platform::speaker_divisor_for(f);
    for (std::int16_t i = 0; i < count; ++i) {
        // A zero divisor skips switching on, so the repetition is only a silent wait.
        if (divisor != 0) {
            platform::speaker_set_divisor(divisor);
            platform::speaker_on();
        }
        if (wait_ms > 0) {
            platform::delay_us(static_cast<std::uint64_t>(wait_ms) * 1000u);
        }
        platform::speaker_off();
    }
}

void ToneSweep(std::int16_t start, std::int16_t end, std::int16_t repeats) {
    for (std::int16_t r = 0; r < repeats; ++r) {
        // Counted wide: a sweep ending near the top of the range would
        // otherwise wrap round to negative frequencies.
        std::int32_t p = start;
        while (p < end) {
            p += 200;
            // p may step past INT16_MAX when end lies near it, so it is clamped before the
            // narrowing cast.
            Tone(static_cast<std::int16_t>(std::min<std::int32_t>(p, INT16_MAX)), 1, 50);
        }
    }
}

}  // namespace sound
