#include "platform/timer_ticks.hpp"

#include <algorithm>
#include <vector>

#include "platform/clock.hpp"

namespace platform {
namespace {
std::vector<TickHandler> g_handlers;
std::uint64_t g_delivered = 0;
std::uint64_t g_base = 0;  // tick count of the clock when counting started
bool g_running = false;
}  // namespace

void add_tick_handler(TickHandler h) {
    if (std::find(g_handlers.begin(), g_handlers.end(), h) == g_handlers.end()) {
        g_handlers.push_back(h);
    }
}

void remove_tick_handler(TickHandler h) {
    g_handlers.erase(std::remove(g_handlers.begin(), g_handlers.end(), h), g_handlers.end());
}

void run_due_ticks() {
    if (g_running) {
        return;  // a handler that pumps must not re-enter the tick chain
    }
    g_running = true;
    const std::uint64_t due = bios_ticks() - g_base;
    while (g_delivered < due) {
        ++g_delivered;
        const auto handlers = g_handlers;  // a handler may remove itself
        for (TickHandler h : handlers) {
            h();
        }
    }
    g_running = false;
}

std::uint64_t ticks_delivered() { return g_delivered; }

void reset_tick_handlers() {
    g_handlers.clear();
    g_delivered = 0;
    g_base = bios_ticks();
}

}  // namespace platform
