// The message window: the lines of message k (1 to 8) centred in a white box,
// with the OK button under the pointer; it waits for the button and closes.
#pragma once

#include <cstddef>

namespace zank {

// Message 6 depends on the size of the table play.
void show_message_window(int number, std::size_t table_size);

// The y of line i (0-based) of message k: 12 pixels apart from 105; the
// third and fourth lines 5 pixels lower in messages 1, 2, 3 and in 6 for an
// empty table.
int message_line_y(int number, std::size_t table_size, int line);

}  // namespace zank
