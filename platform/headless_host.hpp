// The headless back end: no window, no audio output, a virtual clock, and
// the input script as the only input.  (The virtual clock's reset is
// reset_virtual_clock in clock.hpp.)
#pragma once

#include "platform/host.hpp"

namespace platform {

Host& headless_host();

}  // namespace platform
