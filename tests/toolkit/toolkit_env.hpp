// A fresh toolkit for each test: headless EGA screen, allocator over a small
// arena, input started with the pointer hidden.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/modes.hpp"
#include "platform/clock.hpp"
#include "platform/command_line.hpp"
#include "platform/keyboard_map.hpp"
#include "platform/mouse_driver.hpp"
#include "platform/scripted_events.hpp"
#include "platform/timer_ticks.hpp"
#include "toolkit/dispatch.hpp"
#include "toolkit/frames.hpp"
#include "toolkit/hot_keys.hpp"
#include "toolkit/input.hpp"
#include "toolkit/tasks.hpp"
#include "vmem/allocator.hpp"
#include "vmem/virtual_memory.hpp"

namespace test_env {

inline void stop_toolkit() {
    // Stores left open would be closed by the exit step, after the expanded
    // memory stand-in is gone.
    vmem::close_backing_stores();
    toolkit::forget_tasks();
    toolkit::input_stop();
    toolkit::forget_hot_keys();
    toolkit::forget_image_stack();
    toolkit::dispatch_settings() = {};
    toolkit::set_pointer_driver({});
    platform::reset_keyboard();
    platform::clear_scripted_events();
    platform::reset_tick_handlers();
}

inline void start_toolkit(std::uint32_t arena_bytes = 1u << 21) {
    stop_toolkit();
    platform::reset_virtual_clock();
    platform::reset_tick_handlers();
    platform::set_mouse_driver_installed(true);
    platform::set_command_line(std::vector<std::string>{});
    vmem::virtual_memory_start();
    vmem::set_arena_size(arena_bytes);
    vmem::allocator_start(20480);
    vmem::set_free_list_reserve(4000);
    vmem::set_out_of_memory_hook([](std::uint32_t size) { return toolkit::toolkit_out_of_memory(size); });
    graphics::SelectEgaMode();
    toolkit::input_start();
    toolkit::set_pointer_limits(0, 0, 639, 349);
}

}  // namespace test_env
