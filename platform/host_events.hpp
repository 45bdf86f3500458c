// Input from the host, before the toolkit's interrupt-style routines turn it
// into PC scan codes and mouse-driver events.  One pump serves the whole
// program: the back end in use (host.hpp) delivers its window's events and
// the input script's events that are due to the one sink.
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

// Used by the back ends: hands one event to the sink.  A Quit event also
// sets quit_requested.
void deliver_host_event(const HostEvent& e);

// Delivers every pending host event to the sink, then runs the due timer
// ticks.  The safe point of the program.
void pump_host_events();

// The same, where a real host is polled at most once a millisecond: the
// several safe points of one event step share one poll of the window (it
// costs system calls).  A virtual clock stands still between safe points, so
// there every call pumps: events queued at the same instant are all seen.
void pump_host_events_shared();

// Sleeps until a host event arrives or max_us pass (headless: advances the
// virtual clock to the next scripted event or by max_us, whichever is
// first), then pumps.
void wait_host_events(std::uint64_t max_us);

// Set when the host asked the program to end (window closed, the input
// script's quit, SIGTERM or SIGHUP: stop_signals.hpp).
bool quit_requested();
void set_quit_requested(bool requested);

// Once the program draws its own pointer (a mouse driver is in use), the
// host's cursor is hidden over the window, and moved along whenever the
// program moves the pointer itself (mouse keys, a set position), so that the
// next real motion carries on from there.  No effect without a window.
void host_pointer_take_over();
void warp_host_pointer(int x, int y);

}  // namespace platform
