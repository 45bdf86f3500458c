// Waiting that keeps the program alive: the window is pumped and the timer
// tick routines get their calls while the time passes, and nothing spins.
// Headless, the virtual clock jumps, stopping at every tick and at every
// scripted event on the way.
#pragma once

#include <cstdint>

namespace platform {

void delay_us(std::uint64_t us);

}  // namespace platform
