// The SDL back end's audio output (used by sdl_host.cpp only): the default
// device, 16-bit mono at 48 kHz, filled by the speaker's routine.
#pragma once

#include <cstdint>

#include "platform/host.hpp"

namespace platform {

// The sample rate, 0 when there is no audio (said in one line).  The device
// itself is opened in the background and calls `fill` once it plays; one
// that cannot be opened says so in one line and never calls it.
std::uint32_t sdl_open_audio(AudioFill fill);
void sdl_close_audio();
void sdl_lock_audio();
void sdl_unlock_audio();

}  // namespace platform
