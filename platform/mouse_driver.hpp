// The mouse driver as the toolkit uses it: reset and detect, position and
// ranges, one event handler called with the condition bits of what happened,
// and the sensitivity values, which are kept and handed back as a driver would.
// Host pointer events (already in screen pixels) drive it.
#pragma once

#include <cstdint>

#include "platform/host_events.hpp"

namespace platform {

// Condition bits passed to the event handler.
inline constexpr std::uint16_t kMouseMoved = 1, kLeftPressed = 2, kLeftReleased = 4, kRightPressed = 8,
                               kRightReleased = 16;

using MouseHandler = void (*)(std::uint16_t conditions, std::uint16_t buttons, std::int16_t x, std::int16_t y);

struct MouseSensitivity {
    std::uint16_t horizontal = 50;
    std::uint16_t vertical = 50;
    std::uint16_t double_speed = 50;
};

// Whether a driver is installed at all (tests switch it off).
void set_mouse_driver_installed(bool installed);
bool mouse_driver_installed();

// Function 0: resets the driver state; answers whether a driver is there.
bool mouse_reset();
// Function 4.
void mouse_set_position(std::int16_t x, std::int16_t y);
// Functions 7 and 8.
void mouse_set_range_x(std::int16_t min_x, std::int16_t max_x);
void mouse_set_range_y(std::int16_t min_y, std::int16_t max_y);
// Function 0Ch: the handler is called for the conditions in the mask.
void mouse_set_handler(std::uint16_t mask, MouseHandler handler);
// Functions 1Bh and 1Ah.
MouseSensitivity mouse_get_sensitivity();
void mouse_set_sensitivity(const MouseSensitivity& s);

// Driver's own idea of the position and buttons (bit 0 left, bit 1 right).
std::int16_t mouse_x();
std::int16_t mouse_y();
std::uint16_t mouse_buttons();

// A host pointer event; calls the handler as the driver would.
void mouse_host_event(const HostEvent& e);

}  // namespace platform
