// The input script's events, queued at times of the program's clock.  The
// headless back end stops its waits at them; the SDL back end delivers them
// beside the window's own input, so a script drives a real window too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/host_events.hpp"

namespace platform {

void queue_scripted_event(std::uint64_t at_us, const HostEvent& e);
// At that time the shown page is written to `path` as PNG.
void queue_scripted_snapshot(std::uint64_t at_us, const std::string& path);
void clear_scripted_events();
std::size_t scripted_events_left();
// Time of the next queued event; nothing when the queue is empty.
std::optional<std::uint64_t> next_scripted_event_us();
// Delivers, in order, every queued event whose time is not after `now_us`.
void deliver_scripted_events(std::uint64_t now_us);

}  // namespace platform
