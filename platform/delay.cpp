#include "platform/delay.hpp"

#include <algorithm>

#include "platform/clock.hpp"
#include "platform/host_events.hpp"

namespace platform {
namespace {
// Longest sleep between two pumps of a window.
constexpr std::uint64_t kSliceUs = 10000;
}  // namespace

void delay_us(std::uint64_t us) {
    const std::uint64_t deadline = now_us() + us;
    for (;;) {
        const std::uint64_t now = now_us();
        if (now >= deadline) {
            return;
        }
        const std::uint64_t left = deadline - now;
        // Below the grain of the host's event wait, a plain sleep.  (Exact
        // waits, as the virtual clock's, stop at every tick and scripted
        // event on their own.)
        const std::uint64_t grain = host().wait_grain_us();
        if (grain == 0) {
            wait_host_events(left);
        } else if (left > grain) {
            wait_host_events(std::min(left - grain / 2, kSliceUs));
        } else {
            sleep_us(left);
            pump_host_events();
        }
    }
}

}  // namespace platform
