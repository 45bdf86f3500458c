// The one PC speaker: timer channel 2 runs at 1193180 / divisor Hz and the
// gate turns the sound on and off.  Tones, the music player and the backing
// store's access click all drive this same state; the SDL audio back end
// synthesises it, the headless back end keeps a log of its changes.
#pragma once

#include <cstdint>

namespace platform {

inline constexpr std::uint32_t kSpeakerClockHz = 1193180;

void speaker_set_divisor(std::uint16_t divisor);
std::uint16_t speaker_divisor();
void speaker_on();
void speaker_off();
bool speaker_is_on();

}  // namespace platform
