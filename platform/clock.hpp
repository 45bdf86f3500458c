// Time for the whole program, from the back end in use (host.hpp): under SDL
// the host's monotonic clock; headless a virtual clock that waits advance
// instantly, so a scripted session is a deterministic function of its input.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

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

// The time of day.  A real clock gives the host's local time; a virtual one
// its own time added to the time of day it starts at (noon unless set), so
// that whatever a headless run takes from the clock (the seed of a new
// deal) is the same on every run.
struct TimeOfDay {
    int hours = 0, minutes = 0, seconds = 0, hundredths = 0;
};
TimeOfDay time_of_day();
inline constexpr std::uint32_t kHundredthsPerDay = 24u * 60u * 60u * 100u;
inline constexpr std::uint32_t kDefaultClockStart = 12u * 60u * 60u * 100u;
// The time of day at which the virtual clock starts, in hundredths of a
// second after midnight.
void set_virtual_clock_start(std::uint32_t hundredths);
// "HH:MM", "HH:MM:SS" or "HH:MM:SS.hh" (24-hour) in hundredths of a second
// after midnight; nothing when the text is not such a time.
std::optional<std::uint32_t> parse_time_of_day(std::string_view text);

}  // namespace platform
