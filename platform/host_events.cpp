/*
 * Routes host events to one sink, remembers a quit, and turns a pending stop signal into a quit
 * event. pump_host_events and wait_host_events both go through the current host, then deliver a
 * stop signal; pumping also runs the due timer ticks. pump_host_events_shared polls a real clock's
 * host at most once per millisecond and only runs ticks in between; a wait also counts as a poll.
 */
#include "platform/host_events.hpp"

#include "platform/host.hpp"
#include "platform/stop_signals.hpp"
#include "platform/timer_ticks.hpp"

namespace platform {
namespace {
HostEventSink g_sink = nullptr;
bool g_quit = false;
// When a real host was last polled (pump_host_events_shared).
constexpr std::uint64_t kNever = ~std::uint64_t{0};
constexpr std::uint64_t kPollShareUs = 1000;
std::uint64_t g_polled_us = kNever;

// A stop signal reaches the program as the window's close, once someone
// listens.
void deliver_stop_signal() {
    // take_stop_signal is not called while no sink is set.
    if (g_sink != nullptr && take_stop_signal()) {
        HostEvent quit;
        quit.type = HostEventType::Quit;
        deliver_host_event(quit);
    }
}
}  // namespace

void set_host_event_sink(HostEventSink sink) { g_sink = sink; }
HostEventSink host_event_sink() { return g_sink; }

void deliver_host_event(const HostEvent& e) {
    if (e.type == HostEventType::Quit) {
        // The quit flag is set even with no sink, so quit_requested still reports it.
        g_quit = true;
    }
    if (g_sink != nullptr) {
        g_sink(e);
    }
}

void pump_host_events() {
    host().pump_events();
    deliver_stop_signal();
    run_due_ticks();
}

void pump_host_events_shared() {
    Host& h = host();
    // With virtual time every call pumps, since waits there take no real time.
    if (!h.virtual_time()) {
        const std::uint64_t now = h.now_us();
        // kNever marks that no poll happened yet. For example, after a poll at 5000 us, a call at
        // 5600 only runs ticks, and one at 6000 pumps again.
        if (g_polled_us != kNever && now - g_polled_us < kPollShareUs) {
            run_due_ticks();
            return;
        }
        g_polled_us = now;
    }
    pump_host_events();
}

void wait_host_events(std::uint64_t max_us) {
    Host& h = host();
    h.wait_events(max_us);
    deliver_stop_signal();
    // Records the wait as a poll, so a shared pump right after it skips the host.
    g_polled_us = h.now_us();
}

bool quit_requested() { return g_quit; }
void set_quit_requested(bool requested) { g_quit = requested; }

void host_pointer_take_over() { host().pointer_take_over(); }
void warp_host_pointer(int x, int y) { host().warp_pointer(x, y); }

}  // namespace platform
