#include "platform/host_events.hpp"

#include <algorithm>
#include <deque>

#include "platform/clock.hpp"
#include "platform/scripted_events.hpp"
#include "platform/timer_ticks.hpp"

namespace platform {
namespace {

HostEventSink g_sink = nullptr;

struct Timed {
    std::uint64_t at_us;
    HostEvent event;
};
std::deque<Timed> g_script;  // kept in time order

void deliver(const HostEvent& e) {
    if (g_sink != nullptr) {
        g_sink(e);
    }
}

void pump_script() {
    const std::uint64_t now = now_us();
    while (!g_script.empty() && g_script.front().at_us <= now) {
        const HostEvent e = g_script.front().event;
        g_script.pop_front();
        deliver(e);
    }
}

}  // namespace

void set_host_event_sink(HostEventSink sink) { g_sink = sink; }
HostEventSink host_event_sink() { return g_sink; }

void queue_scripted_event(std::uint64_t at_us, const HostEvent& e) {
    auto pos = std::upper_bound(g_script.begin(), g_script.end(), at_us,
                                [](std::uint64_t t, const Timed& x) { return t < x.at_us; });
    g_script.insert(pos, Timed{at_us, e});
}

void clear_scripted_events() { g_script.clear(); }
std::size_t scripted_events_left() { return g_script.size(); }

void pump_host_events() {
    if (backend() == Backend::Sdl) {
        pump_sdl_events();
    } else {
        pump_script();
    }
    run_due_ticks();
}

void wait_host_events(std::uint64_t max_us) {
    if (backend() == Backend::Sdl) {
        wait_sdl_events(max_us);
        pump_sdl_events();
        run_due_ticks();
        return;
    }
    // Headless: move the virtual clock tick by tick, so that every tick
    // routine runs at its own time, and stop early at a scripted event.
    const std::uint64_t end = now_us() + max_us;
    for (;;) {
        const std::uint64_t now = now_us();
        std::uint64_t target = std::min(end, tick_start_us(ticks_at(now) + 1));
        if (!g_script.empty()) {
            target = std::min(target, std::max(now, g_script.front().at_us));
        }
        advance_virtual_us(target - now);
        const bool event_due = !g_script.empty() && g_script.front().at_us <= now_us();
        pump_script();
        run_due_ticks();
        if (event_due || now_us() >= end) {
            return;
        }
    }
}

}  // namespace platform
