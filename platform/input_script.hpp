// Scripted input for the headless back end: a small text format of host
// events at virtual times, read by tests and by the programs' --script option.
//
//   # a comment; blank lines are ignored
//   <time> <action> [arguments]
//
// <time> is in milliseconds of the program's clock (virtual time headless),
// absolute ("1500") or after the previous line ("+100"), never before the
// previous line's and at most kMaxScriptMs.  Actions:
//   move X Y                      pointer to screen pixel (X, Y)
//   press left|right|middle [X Y] button down (at the current or given point)
//   release left|right|middle [X Y]
//   click left|right [X Y]        press, release 50 ms later
//   down KEY [MOD...]             key pressed
//   repeat KEY [MOD...]           host auto-repeat of a held key
//   up KEY [MOD...]               key released
//   key KEY [MOD...]              down, up 50 ms later
//   snapshot FILE                 the shown page written to FILE as PNG
//   quit                          the window is closed (the program ends as
//                                 when its window is closed)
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

// The latest time a script may name: about 31 years.
inline constexpr std::uint64_t kMaxScriptMs = 1000000000000ull;

struct ScriptEvent {
    std::uint64_t at_us = 0;
    HostEvent event{};
    std::string snapshot;  // not empty: a snapshot to this file, not an event
};

struct ScriptParse {
    std::vector<ScriptEvent> events;  // in time order
    std::string error;                // "line N: ..." when the text is not valid; empty when fine
};

ScriptParse parse_input_script(std::string_view text);
// USB HID usage of a key name (0 when unknown).
int key_usage_by_name(std::string_view name);
// Reads and checks a script file; `error` is "FILE: line N: ..." or says
// why the file could not be read.
bool read_input_script(const std::string& path, std::vector<ScriptEvent>& events, std::string& error);
// Queues the events (snapshots included) for the back end to deliver.
void queue_script(const std::vector<ScriptEvent>& events);
// Both: reads a script file and queues its events (nothing is queued on an
// error).
bool load_input_script(const std::string& path, std::string& error);

}  // namespace platform
