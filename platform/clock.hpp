// Time for the whole program.  Under the SDL back end this is the host's
// monotonic clock; under the headless back end it is a virtual clock that
// waits advance instantly, so a scripted session is a deterministic function
// of its input.
#pragma once

#include <cstdint>

namespace platform {

enum class Backend { Sdl, Headless };

// Chosen once at start-up (the programs' --headless switch, tests).  The
// default is Headless so that tests and tools never open a window by accident.
void set_backend(Backend b);
Backend backend();

// Microseconds since the clock started.
std::uint64_t now_us();
std::uint32_t now_ms();

// Waits (SDL: real sleep; headless: advances the virtual clock).
void sleep_us(std::uint64_t us);

// Headless only: moves the virtual clock forward (no effect under SDL).
void advance_virtual_us(std::uint64_t us);
// Headless only: back to time zero (tests).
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
