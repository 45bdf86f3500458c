// Escape in windows that take no typing: a window that waits for its OK (or
// EXIT, or CANCEL) reads the keyboard buffer and closes on Escape as on that
// button.
#pragma once

#include <cstdint>

namespace toolkit {

// Escape's scan code, in the high byte of the buffer's key words.
inline constexpr std::uint8_t kScanEscape = 1;

// Whether a BIOS key word is Escape.
bool is_escape(std::uint16_t key_word);

// Reads every key waiting in the BIOS buffer (a window that takes no typing
// has no use for the others); true when one of them was Escape.
bool take_escape();

}  // namespace toolkit
