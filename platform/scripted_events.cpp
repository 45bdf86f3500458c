/*
 * Keeps timed entries in one deque sorted by time, each holding either a host event or a snapshot
 * path. The queue functions insert in order, and deliver_scripted_events pops every entry that is
 * due from the front, passing events to deliver_host_event or writing the shown page as PNG.
 */
#include "platform/scripted_events.hpp"

#include <algorithm>
#include <cstdio>
#include <deque>

#include "platform/display.hpp"
#include "platform/exit_steps.hpp"

namespace platform {
namespace {

struct Timed {
    std::uint64_t at_us;
    HostEvent event;
    std::string snapshot;  // not empty: write the shown page there instead
};
std::deque<Timed> g_script;  // kept in time order

// upper_bound places a new entry after any with the same time, so entries queued for one moment
// are delivered in the order they were queued.
void insert(Timed t) {
    auto pos = std::upper_bound(g_script.begin(), g_script.end(), t.at_us,
                                [](std::uint64_t at, const Timed& x) { return at < x.at_us; });
    g_script.insert(pos, std::move(t));
}

}  // namespace

void queue_scripted_event(std::uint64_t at_us, const HostEvent& e) { insert(Timed{at_us, e, {}}); }

void queue_scripted_snapshot(std::uint64_t at_us, const std::string& path) {
    insert(Timed{at_us, HostEvent{}, path});
}

void clear_scripted_events() { g_script.clear(); }
std::size_t scripted_events_left() { return g_script.size(); }

std::optional<std::uint64_t> next_scripted_event_us() {
    if (g_script.empty()) {
        return std::nullopt;
    }
    return g_script.front().at_us;
}

void deliver_scripted_events(std::uint64_t now_us) {
    while (!g_script.empty() && g_script.front().at_us <= now_us) {
        // The entry leaves the queue before it is handled, so an event that queues new entries
        // already due has them delivered by the same loop.
        const Timed t = std::move(g_script.front());
        g_script.pop_front();
        if (t.snapshot.empty()) {
            deliver_host_event(t.event);
        } else if (!display_write_png(t.snapshot)) {
            std::fprintf(stderr, "%s: could not write %s\n", display_title().c_str(), t.snapshot.c_str());
            set_exit_failure();
        }
    }
}

}  // namespace platform
