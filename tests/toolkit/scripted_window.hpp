// Driving a modal window (one that runs its own loop) from a test: the input
// script is queued at times counted from now, a sampler runs on every timer
// tick while the window waits, and a watchdog ends a window that the script
// left open (Esc and a click at the corner of the screen) so that a fault
// fails the test instead of hanging it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "platform/clock.hpp"
#include "platform/input_script.hpp"
#include "platform/scripted_events.hpp"
#include "toolkit/tasks.hpp"

namespace scripted_window {

inline void script_from_now(const std::string& text) {
    const auto p = platform::parse_input_script(text);
    ASSERT_EQ(p.error, "");
    const std::uint64_t now = platform::now_us();
    for (const auto& e : p.events) platform::queue_scripted_event(now + e.at_us, e.event);
}

struct Watch {
    std::uint64_t deadline_us = 0;
    bool fired = false;
    std::function<void()> sampler;
};
inline Watch& watch() {
    static Watch w;
    return w;
}

inline std::uint16_t watch_task(std::uint32_t, std::uint32_t) {
    Watch& w = watch();
    if (w.sampler) w.sampler();
    if (!w.fired && platform::now_us() > w.deadline_us) {
        w.fired = true;
        script_from_now("0 key Escape\n+10 click left 0 0\n");
    }
    return 0;
}

// Arms the watchdog for `seconds` of virtual time from now, with an optional
// sampler called on every tick.
inline void arm(double seconds, std::function<void()> sampler = {}) {
    watch() = {platform::now_us() + static_cast<std::uint64_t>(seconds * 1e6), false, std::move(sampler)};
    toolkit::add_task(1, &watch_task, 0, 0);
}

// Takes the watchdog away; true when it had to end the window.
inline bool disarm() {
    toolkit::remove_task(0, &watch_task);
    const bool fired = watch().fired;
    watch() = {};
    return fired;
}

}  // namespace scripted_window
