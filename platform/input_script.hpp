// Scripted input for the headless back end: a small text format of host
// events at virtual times, read by tests and by the programs' --script option.
//
//   # a comment; blank lines are ignored
//   <time> <action> [arguments]
//
// <time> is in milliseconds of virtual time, absolute ("1500") or after the
// previous line ("+100").  Actions:
//   move X Y                      pointer to screen pixel (X, Y)
//   press left|right|middle [X Y] button down (at the current or given point)
//   release left|right|middle [X Y]
//   click left|right [X Y]        press, release 50 ms later
//   down KEY [MOD...]             key pressed
//   repeat KEY [MOD...]           host auto-repeat of a held key
//   up KEY [MOD...]               key released
//   key KEY [MOD...]              down, up 50 ms later
//   quit                          the window is closed
// KEY is a letter, a digit, F1..F12, or one of Enter Escape Backspace Tab
// Space Minus Equals Up Down Left Right Home End PageUp PageDown Insert Delete
// Pause ScrollLock NumLock CapsLock LShift RShift LCtrl RCtrl LAlt RAlt KP0..KP9
// KPEnter KPPlus KPMinus KPMultiply KPDivide KPPeriod Comma Period Slash
// Semicolon Apostrophe Grave LeftBracket RightBracket Backslash.
// MOD is lshift, rshift, shift (= lshift), ctrl, alt, numlock, capslock,
// scrolllock.  Names are matched without regard to case.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host_events.hpp"

namespace platform {

struct ScriptEvent {
    std::uint64_t at_us = 0;
    HostEvent event{};
};

struct ScriptParse {
    std::vector<ScriptEvent> events;  // in time order
    std::string error;                // "line N: ..." when the text is not valid; empty when fine
};

ScriptParse parse_input_script(std::string_view text);
// USB HID usage of a key name (0 when unknown).
int key_usage_by_name(std::string_view name);
// Reads a script file and queues its events (nothing is queued on an error).
bool load_input_script(const std::string& path, std::string& error);

}  // namespace platform
