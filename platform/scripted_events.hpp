// The headless back end's input: host events queued at virtual times.  The
// toolkit's script reader (and tests) fill this queue; pump_host_events
// delivers each event once the virtual clock has reached its time.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/host_events.hpp"

namespace platform {

void queue_scripted_event(std::uint64_t at_us, const HostEvent& e);
void clear_scripted_events();
std::size_t scripted_events_left();

// SDL back end hooks, defined by the window code.
void pump_sdl_events();
bool wait_sdl_events(std::uint64_t max_us);

}  // namespace platform
