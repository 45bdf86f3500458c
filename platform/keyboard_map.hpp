// The PC keyboard as the toolkit sees it: host keys become set-1 make and
// release codes, the BIOS keeps its shift-flag byte and its keyboard buffer of
// (character, scan code) words.  The keyboard routine the toolkit installs
// (the stand-in for the keyboard interrupt vector) sees every scan code first;
// what it does not consume goes on to the BIOS part here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/host_events.hpp"

namespace platform {

// BIOS shift-flag bits.
inline constexpr std::uint8_t kShiftRight = 1, kShiftLeft = 2, kShiftCtrl = 4, kShiftAlt = 8,
                              kShiftScrollLock = 16, kShiftNumLock = 32, kShiftCapsLock = 64,
                              kShiftInsert = 128;

// Set-1 make codes the toolkit's mouse keys use (the grey keys send the same
// codes with the E0 prefix); a release code is the make code | kScanRelease.
inline constexpr std::uint8_t kScanTab = 15, kScanEnter = 28, kScanHome = 71, kScanUp = 72, kScanPageUp = 73,
                              kScanLeft = 75, kScanRight = 77, kScanEnd = 79, kScanDown = 80, kScanPageDown = 81;
inline constexpr std::uint8_t kScanRelease = 0x80;

struct Set1Code {
    std::uint8_t code = 0;   // make code (1..88); 0: the key has no code
    bool extended = false;   // sent with the E0 prefix (grey cursor keys, right Ctrl, ...)
};

// Set-1 make code of a host key (USB HID usage, the values of SDL_Scancode).
Set1Code set1_code(int hid_usage);

// The word the BIOS would put in its buffer for a make code under the given
// shift flags; nothing for keys that only change the flags or give no word.
std::optional<std::uint16_t> bios_key_word(std::uint8_t make_code, bool extended, std::uint8_t shift_flags);

// The keyboard routine: called with every scan code (release codes have bit 7
// set); answers true when it consumed the code, false to pass it to the BIOS.
using KeyboardRoutine = bool (*)(std::uint8_t scan_code);
void set_keyboard_routine(KeyboardRoutine routine);
// The Ctrl-Break routine, raised by the BIOS part for Ctrl+Pause (and
// Ctrl+Scroll Lock, as on the PC keyboard).
using BreakRoutine = void (*)();
void set_break_routine(BreakRoutine routine);

// A host key event: shift flags follow the host's modifier state, then the
// scan code goes to the keyboard routine and, unless consumed, to the BIOS.
// Host auto-repeat becomes repeated make codes.
void keyboard_host_event(const HostEvent& e);
// One scan code through the keyboard routine and the BIOS (tests).
void keyboard_scan_code(std::uint8_t scan_code, bool extended = false);

// BIOS state.
std::uint8_t bios_shift_flags();
void set_bios_shift_flags(std::uint8_t flags);
bool bios_key_available();
// How many words wait in the buffer.
std::size_t bios_keys_waiting();
// Takes the oldest word of the buffer (0 when empty).
std::uint16_t bios_read_key();
// Puts a word at the end of the buffer (15 words fit; a full buffer drops it).
bool bios_store_key(std::uint16_t word);
// Empties the buffer, forgets the flags and the routines (tests).
void reset_keyboard();

}  // namespace platform
