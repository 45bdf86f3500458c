/*
 * Keeps one global driver record holding the position, the ranges, the button bits, the handler
 * with its mask and the sensitivity. The set functions change that record, and mouse_host_event
 * turns each host pointer event into condition bits, updates the record, then calls the handler
 * with the bits the mask lets through. mouse_reset puts back the defaults but keeps the installed
 * switch and the sensitivity, so a handler must be set again after every reset.
 */
#include "platform/mouse_driver.hpp"

#include <algorithm>

namespace platform {
namespace {

// The defaults put the pointer at 320,100 inside the ranges 0..639 and 0..199. Buttons use bit 0
// for left and bit 1 for right, and a mask of 0 means the handler is never called.
struct MouseDriver {
    bool installed = true;
    std::int16_t x = 320, y = 100;
    std::int16_t min_x = 0, max_x = 639, min_y = 0, max_y = 199;
    std::uint16_t buttons = 0;
    std::uint16_t mask = 0;
    MouseHandler handler = nullptr;
    MouseSensitivity sensitivity{};
};
MouseDriver g_mouse;

// The range is lo..max(lo, hi), so an inverted range collapses to lo rather than breaking
// std::clamp's precondition: v=700 with 0..639 gives 639, and v=3 with lo=10, hi=5 gives 10.
std::int16_t clamp16(int v, std::int16_t lo, std::int16_t hi) {
    return static_cast<std::int16_t>(std::clamp(v, static_cast<int>(lo), static_cast<int>(std::max(lo, hi))));
}

}  // namespace

void set_mouse_driver_installed(bool installed) { g_mouse.installed = installed; }
bool mouse_driver_installed() { return g_mouse.installed; }

// Assigning a fresh record drops the handler, the mask, the ranges, the position and the buttons.
bool mouse_reset() {
    const bool installed = g_mouse.installed;
    const MouseSensitivity keep = g_mouse.sensitivity;
    g_mouse = MouseDriver{};
    g_mouse.installed = installed;
    g_mouse.sensitivity = keep;
    if (installed) {
        host_pointer_take_over();
    }
    return installed;
}

// The point is clamped to the current ranges before the host pointer is warped, so the host and
// the driver agree on it.
void mouse_set_position(std::int16_t x, std::int16_t y) {
    g_mouse.x = clamp16(x, g_mouse.min_x, g_mouse.max_x);
    g_mouse.y = clamp16(y, g_mouse.min_y, g_mouse.max_y);
    warp_host_pointer(g_mouse.x, g_mouse.y);
}

// The arguments may come in either order. The current x is pulled into the new range, but the host
// pointer is not warped.
void mouse_set_range_x(std::int16_t a, std::int16_t b) {
    g_mouse.min_x = std::min(a, b);
    g_mouse.max_x = std::max(a, b);
    g_mouse.x = clamp16(g_mouse.x, g_mouse.min_x, g_mouse.max_x);
}

void mouse_set_range_y(std::int16_t a, std::int16_t b) {
    g_mouse.min_y = std::min(a, b);
    g_mouse.max_y = std::max(a, b);
    g_mouse.y = clamp16(g_mouse.y, g_mouse.min_y, g_mouse.max_y);
}

void mouse_set_handler(std::uint16_t mask, MouseHandler handler) {
    g_mouse.mask = mask;
    g_mouse.handler = handler;
}

MouseSensitivity mouse_get_sensitivity() { return g_mouse.sensitivity; }
void mouse_set_sensitivity(const MouseSensitivity& s) {
    // The driver keeps each value within 0..100.
    g_mouse.sensitivity.horizontal = std::min<std::uint16_t>(s.horizontal, 100);
    g_mouse.sensitivity.vertical = std::min<std::uint16_t>(s.vertical, 100);
    g_mouse.sensitivity.double_speed = std::min<std::uint16_t>(s.double_speed, 100);
}

std::int16_t mouse_x() { return g_mouse.x; }
std::int16_t mouse_y() { return g_mouse.y; }
std::uint16_t mouse_buttons() { return g_mouse.buttons; }

// Without a driver, host events change nothing and no handler is called.
void mouse_host_event(const HostEvent& e) {
    if (!g_mouse.installed) {
        return;
    }
    std::uint16_t cond = 0;
    const std::int16_t nx = clamp16(e.x, g_mouse.min_x, g_mouse.max_x);
    const std::int16_t ny = clamp16(e.y, g_mouse.min_y, g_mouse.max_y);
    // Only motion moves the pointer: a button event happens where the driver
    // already is (the keyboard may have moved it since the host last moved).
    if (e.type == HostEventType::MouseMove && (nx != g_mouse.x || ny != g_mouse.y)) {
        g_mouse.x = nx;
        g_mouse.y = ny;
        cond |= kMouseMoved;
    }
    // Buttons other than 0 and 1 set no bit and raise no condition.
    if (e.type == HostEventType::ButtonDown || e.type == HostEventType::ButtonUp) {
        const bool down = e.type == HostEventType::ButtonDown;
        std::uint16_t bit = 0;
        if (e.button == 0) {
            bit = 1;
            cond |= down ? kLeftPressed : kLeftReleased;
        } else if (e.button == 1) {
            bit = 2;
            cond |= down ? kRightPressed : kRightReleased;
        }
        if (down) {
            g_mouse.buttons |= bit;
        } else {
            g_mouse.buttons &= static_cast<std::uint16_t>(~bit);
        }
    }
    // The mask is applied only after the state is updated. With mask kLeftPressed (2), a plain
    // move gives cond 1 & 2 = 0, so the handler is not called, yet x and y have still moved.
    cond &= g_mouse.mask;
    if (cond != 0 && g_mouse.handler != nullptr) {
        g_mouse.handler(cond, g_mouse.buttons, g_mouse.x, g_mouse.y);
    }
}

}  // namespace platform
