// The names window of the options: the four players in seat order, each
// with a seat box (highlighted for a seat played by a person) and a name box.
// Clicking a name edits it in place (at most 13 characters) and the name
// plate on the table follows; clicking a seat box switches the seat between
// a person and the computer, and its hand is shown again as such.  At least
// one seat stays a person: switching the last one is refused with a low
// tone.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "toolkit/frames.hpp"

namespace zank {

inline constexpr std::size_t kMaxEditedName = 13;

void open_names_window();

// Switches the seat between a person and the computer and shows its hand
// again (face up and taking clicks, or as the computer's); false, changing
// nothing, for the last seat played by a person.
bool toggle_human_seat(int seat);

// A seat's row as this window draws it, its boxes from y - 3 to y + 12 (the
// computer players window shows the seats alike): the seat box at x = 132
// to 148, highlighted for a person's seat, and the name box at x = 152 to
// 263 with the name as far as it shows (shown_name).
void draw_seat_box(toolkit::Frame* f, int seat, int y);
void draw_name_box(toolkit::Frame* f, int y, std::string_view name);
std::string shown_name(std::string_view name);

}  // namespace zank
