#include "platform/delay.hpp"

#include <algorithm>

#include "platform/clock.hpp"
#include "platform/host_events.hpp"

namespace platform {
namespace {
// Longest sleep between two pumps of the window.
constexpr std::uint64_t kSliceUs = 10000;
// Below this the host's event wait (millisecond grain) is too coarse: sleep.
constexpr std::uint64_t kFineUs = 2000;
}  // namespace

void delay_us(std::uint64_t us) {
    const std::uint64_t deadline = now_us() + us;
    for (;;) {
        const std::uint64_t now = now_us();
        if (now >= deadline) {
            return;
        }
        const std::uint64_t left = deadline - now;
        if (backend() == Backend::Headless) {
            // Up to the next tick at most, so that every tick is handled at
            // its own virtual time (the speaker log shows the music's timing).
            const std::uint64_t next_tick = tick_start_us(ticks_at(now) + 1);
            wait_host_events(std::min(left, next_tick - now));
        } else if (left > kFineUs) {
            wait_host_events(std::min(left - kFineUs / 2, kSliceUs));
        } else {
            sleep_us(left);
            pump_host_events();
        }
    }
}

}  // namespace platform
