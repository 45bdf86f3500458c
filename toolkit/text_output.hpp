// Text output into frames: a frame registered as a text area is written to
// like a small terminal.  Words wrap at the right margin, a carriage return
// (13) starts a new line, and text that reaches the bottom margin scrolls the
// area up by one line.  Characters 28..126 are drawn one by one in the
// current colour and bitmap font, inside drawing brackets, so a covered frame
// is written correctly; every other code is skipped.
//
// Lines are FontHeight() - 2 pixels apart (13 with the standard font).
// Margins and the cursor are relative to the frame's corner (x1, y1).
#pragma once

#include <cstdint>
#include <string_view>

#include "toolkit/frames.hpp"

namespace toolkit {

// One record per frame open for output, in one list, newest first.
struct TextArea {
    TextArea* next = nullptr;
    Frame* frame = nullptr;
    std::int16_t cursor_x = 0, cursor_y = 0;
    std::int16_t margin_left = 0, margin_right = 0;
    std::int16_t margin_top = 0, margin_bottom = 0;
};

inline constexpr std::string_view kNotOpenForOutput = "Error...Frame has not been open for Write Output.";

// Adds a text area for the frame at the head of the list; the cursor starts
// at (left, top).
void open_text_area(Frame* frame, std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom);
// Removes the frame's text area (nothing when it has none).  Closing a frame
// leaves its text area; the program closes it.
void close_text_area(Frame* frame);

// The operations below end the program with kNotOpenForOutput when the frame
// has no text area.
void set_text_margins(Frame* frame, std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom);
std::int16_t text_cursor_x(Frame* frame);
std::int16_t text_cursor_y(Frame* frame);
void set_text_cursor(Frame* frame, std::int16_t x, std::int16_t y);

// Writes the text at the cursor with word wrap; consecutive calls continue
// where the cursor stands.  A space at the end of a line only moves the
// cursor.  Every printable character is drawn: a word wider than the space
// between the margins is broken at the right margin.
void write_text(Frame* frame, std::string_view text);

// The frame's text area, or null.
TextArea* find_text_area(const Frame* frame);
// Tests: forget every text area without freeing (the allocator is restarted).
void forget_text_areas();

}  // namespace toolkit
