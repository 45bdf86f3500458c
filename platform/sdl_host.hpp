// The SDL back end: a real window with keyboard and mouse, an audio device,
// and the host's monotonic clock.  Only the files named sdl_* see SDL.
#pragma once

#include "platform/host.hpp"

namespace platform {

Host& sdl_host();

}  // namespace platform
