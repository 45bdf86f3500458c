// Test helper: host input made by hand, fed straight to the keyboard and the
// mouse driver, or queued as an input script.
#pragma once

#include <cstdint>
#include <string>

#include "platform/host_events.hpp"
#include "platform/input_script.hpp"
#include "platform/keyboard_map.hpp"
#include "platform/mouse_driver.hpp"

namespace test_support {

inline platform::HostEvent key_event(platform::HostEventType type, int usage, std::uint16_t mods = 0,
                                     bool repeat = false) {
    platform::HostEvent e;
    e.type = type;
    e.scancode = usage;
    e.mods = mods;
    e.repeat = repeat;
    return e;
}

inline platform::HostEvent mouse_event(platform::HostEventType type, int x, int y, int button = 0) {
    platform::HostEvent e;
    e.type = type;
    e.x = x;
    e.y = y;
    e.button = button;
    return e;
}

// A key event through the keyboard (scan codes to the keyboard routine and
// the BIOS).
inline void key(platform::HostEventType type, int usage, std::uint16_t mods = 0, bool repeat = false) {
    platform::keyboard_host_event(key_event(type, usage, mods, repeat));
}

// A pointer event through the mouse driver.
inline void mouse(platform::HostEventType type, int x, int y, int button = 0) {
    platform::mouse_host_event(mouse_event(type, x, y, button));
}

// Queues a script's events; the answer is the script's error (empty when
// fine).
inline std::string queue_script_text(const std::string& text) {
    const platform::ScriptParse p = platform::parse_input_script(text);
    if (p.error.empty()) {
        platform::queue_script(p.events);
    }
    return p.error;
}

}  // namespace test_support
