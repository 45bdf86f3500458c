// The SDL back end's audio output (used by sdl_host.cpp only): the default
// device, 16-bit mono, filled by the speaker's routine.
#pragma once

#include <cstdint>

#include "platform/host.hpp"

namespace platform {

// The sample rate, 0 when there is no device (said in one line).
std::uint32_t sdl_open_audio(AudioFill fill);
void sdl_close_audio();
void sdl_lock_audio();
void sdl_unlock_audio();

}  // namespace platform
