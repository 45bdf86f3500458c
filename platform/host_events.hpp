// Input from the host, before the toolkit's interrupt-style routines turn it
// into PC scan codes and mouse-driver events.  One pump serves the whole
// program: under SDL it polls the window (the display keeps Alt+Enter, F12
// and window events for itself and forwards the rest here); headless, it
// delivers the scripted events that are due at the virtual time.
#pragma once

#include <cstdint>

namespace platform {

enum class HostEventType : std::uint8_t { KeyDown, KeyUp, MouseMove, ButtonDown, ButtonUp, Quit };

struct HostEvent {
    HostEventType type = HostEventType::MouseMove;
    int scancode = 0;          // keys: USB HID usage code (the values of SDL_Scancode)
    bool repeat = false;       // keys: host auto-repeat
    std::uint16_t mods = 0;    // keys: kModShift | kModCtrl | kModAlt | lock states
    int x = 0, y = 0;          // pointer position in screen pixels (every event)
    int button = 0;            // buttons: 0 left, 1 right, 2 middle
};

inline constexpr std::uint16_t kModShiftLeft = 1, kModShiftRight = 2, kModCtrl = 4, kModAlt = 8,
                               kModScrollLock = 16, kModNumLock = 32, kModCapsLock = 64;

using HostEventSink = void (*)(const HostEvent&);

// The toolkit's input layer installs its sink; events that arrive while none
// is installed are dropped.
void set_host_event_sink(HostEventSink sink);
HostEventSink host_event_sink();

// Delivers every pending host event to the sink.  Safe point of the program:
// also where the clock's tick routine gets its due calls (see the toolkit).
void pump_host_events();

// Sleeps until a host event arrives or max_us pass (headless: advances the
// virtual clock to the next scripted event or by max_us, whichever is first).
void wait_host_events(std::uint64_t max_us);

// Once the program draws its own pointer (a mouse driver is in use), the
// host's cursor is hidden over the window, and moved along whenever the
// program moves the pointer itself (mouse keys, a set position), so that the
// next real motion carries on from there.  No effect without a window.
void host_pointer_take_over();
void warp_host_pointer(int x, int y);

}  // namespace platform
