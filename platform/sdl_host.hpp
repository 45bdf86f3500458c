// The SDL back end: a real window with keyboard and mouse, an audio device,
// and the host's monotonic clock.  Only the files named sdl_* see SDL; they
// make the window module (window_module.hpp), whose entry point this is.
#pragma once

#include "platform/host.hpp"

extern "C" __attribute__((visibility("default"))) platform::Host* zk_window_host(int interface_version);
