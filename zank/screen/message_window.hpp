// The message window: the lines of message k (1 to 8) centred in a white box,
// with the OK button under the pointer; it waits for the button and closes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace zank {

// Message 6 depends on the size of the table play.
void show_message_window(int number, std::size_t table_size);

// A window of the same look with lines of the program's own (at most five,
// 12 pixels apart from y = 105), such as where a printout went.
void show_notice_window(std::span<const std::string_view> lines);

// A file the player relies on could not be written: what was lost (a line
// such as "The settings were not saved"), the file's name, and why (a
// result code of platform/io_codes.hpp).
void show_write_failure_window(std::string_view what, std::string_view file, std::int16_t code);

// The y of line i (0-based) of message k: 12 pixels apart from 105; the
// third and fourth lines 5 pixels lower in messages 1, 2, 3 and in 6 for an
// empty table.
int message_line_y(int number, std::size_t table_size, int line);

}  // namespace zank
