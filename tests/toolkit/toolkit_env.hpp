// A fresh toolkit for each test, started and stopped by the same routines as
// the programs use: headless EGA screen, allocator over a small arena, input
// started, and no pointer drawing (tests that look at the pointer install
// their own).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/modes.hpp"
#include "platform/clock.hpp"
#include "platform/keyboard_map.hpp"
#include "platform/mouse_driver.hpp"
#include "platform/program_options.hpp"
#include "platform/scripted_events.hpp"
#include "platform/timer_ticks.hpp"
#include "toolkit/dispatch.hpp"
#include "toolkit/frames.hpp"
#include "toolkit/hot_keys.hpp"
#include "toolkit/input.hpp"
#include "toolkit/start.hpp"
#include "toolkit/tasks.hpp"
#include "vmem/allocator.hpp"
#include "vmem/virtual_memory.hpp"

namespace test_env {

inline void stop_toolkit() {
    toolkit::toolkit_stop();
    platform::reset_keyboard();
    platform::clear_scripted_events();
    platform::reset_tick_handlers();
}

inline void start_toolkit(std::uint32_t arena_bytes = 1u << 21) {
    stop_toolkit();
    platform::reset_virtual_clock();
    platform::reset_tick_handlers();
    platform::set_mouse_driver_installed(true);
    platform::set_program_options(platform::ProgramOptions{});
    vmem::virtual_memory_start();
    vmem::set_arena_size(arena_bytes);
    toolkit::toolkit_start([] { graphics::SelectEgaMode(); }, toolkit::kRecordReserve);
    toolkit::set_pointer_driver({});
}

// The DOS-style switches a test runs under.
inline void set_parameters(std::vector<std::string> parameters) {
    platform::ProgramOptions o;
    o.parameters = std::move(parameters);
    platform::set_program_options(o);
}

}  // namespace test_env
