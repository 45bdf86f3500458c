// The message window: the lines of message k (1 to 8) centred in a white box,
// with the OK button under the pointer; it waits for the button and closes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zank {

// Message 6 depends on the size of the table play.
void show_message_window(int number, std::size_t table_size);

// A window of the same look with lines of the program's own (at most five,
// 12 pixels apart from y = 105), such as where a printout went.
void show_notice_window(std::span<const std::string_view> lines);

// The width a line of these windows may take, in pixels of their font.
inline constexpr int kMessageLineWidth = 270;

// A long text (a file's full path) as lines that fit the window, broken
// after a "/" or a blank where one is near; when more than max_lines would
// be needed, the beginning gives way to "..." so that the end (the folder
// and the file's name) stays.
std::vector<std::string> fit_message_text(std::string_view text, std::size_t max_lines);

// A file the player relies on could not be written: what was lost (a line
// such as "The settings were not saved"), the file's name, and why (a
// result code of platform/io_codes.hpp).
void show_write_failure_window(std::string_view what, std::string_view file, std::int16_t code);

// A damaged file that the program leaves unused ("The statistics file"
// and its name): kept aside as "NAME.bad" when it can be, and told in a
// notice that ends with what follows, as it was kept aside or was not (two
// lines each at most).  Whether it was kept aside: one that was not is
// never written over.
bool keep_damaged_file_aside(std::string_view what, std::string_view file,
                             std::span<const std::string_view> follows_kept,
                             std::span<const std::string_view> follows_left);

// The y of line i (0-based) of message k: 12 pixels apart from 105; the
// third and fourth lines 5 pixels lower in messages 1, 2, 3 and in 6 for an
// empty table.
int message_line_y(int number, std::size_t table_size, int line);

}  // namespace zank
