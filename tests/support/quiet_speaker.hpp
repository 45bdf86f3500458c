// Test helper: the headless speaker at time zero, silent, with an empty log
// and no tick handlers.
#pragma once

#include "platform/clock.hpp"
#include "platform/speaker.hpp"
#include "platform/timer_ticks.hpp"

namespace test_support {

inline void quiet_headless_speaker() {
    platform::set_backend(platform::Backend::Headless);
    platform::reset_virtual_clock();
    platform::reset_tick_handlers();
    platform::speaker_off();
    platform::speaker_clear_log();
}

}  // namespace test_support
