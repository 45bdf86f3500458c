// The one-line text entry field: a text edited in place inside a frame, in
// the current bitmap font, black on white, with a blinking caret drawn by
// exclusive-or.  Printable keys insert at the caret, Backspace and Del
// delete, Left and Right move the caret; Enter or any mouse button ends the
// editing.  The caller draws the text before editing starts.
#pragma once

#include <cstdint>
#include <string>

#include "toolkit/frames.hpp"

namespace toolkit {

// Whether typed letters are stored in upper case (player names) or as typed
// (file names, which are case-sensitive).
enum class LetterCase : std::uint8_t { Upper, AsTyped };

// The caret changes every this many milliseconds (about 4 changes a second).
inline constexpr std::uint32_t kCaretBlinkMs = 250;

// Edits `text` in place at (x, y) relative to the frame's corner, keeping it
// to at most max_length characters and left of the frame's right edge less 6
// pixels.  Mouse keys are off while editing, so that the cursor and editing
// keys reach the keyboard buffer; the pointer is shown again at the end if it
// was shown before.
void edit_text_field(Frame* frame, std::int16_t x, std::int16_t y, std::uint8_t max_length, std::string& text,
                     LetterCase letters = LetterCase::Upper);

}  // namespace toolkit
