// The timer interrupt, cooperatively: handlers (the toolkit's tick routine,
// the music player's user-tick handler in headless runs) are called by the
// pump once for every tick of 1/18.2065 s that has passed since the last call.
#pragma once

#include <cstdint>

namespace platform {

using TickHandler = void (*)();

void add_tick_handler(TickHandler h);     // chained: called in the order added
void remove_tick_handler(TickHandler h);
// Calls the handlers once per tick passed since the last call (a safe point).
void run_due_ticks();
// Ticks handed to the handlers so far.
std::uint64_t ticks_delivered();
// Tests: forget handlers and start counting from the present time.
void reset_tick_handlers();

}  // namespace platform
