// Time for the whole program, from the back end in use (host.hpp): under SDL
// the host's monotonic clock; headless a virtual clock that waits advance
// instantly, so a scripted session is a deterministic function of its input.
#pragma once

#include <cstdint>

#include "platform/host.hpp"

namespace platform {

// Microseconds since the clock started.
std::uint64_t now_us();
std::uint32_t now_ms();

// Waits (SDL: real sleep; headless: advances the virtual clock).
void sleep_us(std::uint64_t us);

// Moves a virtual clock forward (no effect on a real one).
void advance_virtual_us(std::uint64_t us);
// The headless back end's virtual clock back to time zero (tests).
void reset_virtual_clock();

// The PC timer ticks 1193182 / 65536 = 18.2065 times a second.
inline constexpr std::uint32_t kPitHz = 1193182;
inline constexpr std::uint32_t kTickDivisor = 65536;
// Whole ticks elapsed at a given time.
constexpr std::uint64_t ticks_at(std::uint64_t us) {
    return us * kPitHz / (std::uint64_t{kTickDivisor} * 1000000u);
}
// The time at which a given tick begins (rounded up to a whole microsecond).
constexpr std::uint64_t tick_start_us(std::uint64_t tick) {
    return (tick * std::uint64_t{kTickDivisor} * 1000000u + kPitHz - 1) / kPitHz;
}
std::uint64_t bios_ticks();

}  // namespace platform
