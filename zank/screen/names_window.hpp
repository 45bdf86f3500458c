// The names window of the options: the four players in seat order, each
// with a seat box (highlighted for a seat played by a person) and a name box.
// Clicking a name edits it in place (at most 13 characters) and the name
// plate on the table follows; clicking a seat box switches the seat between
// a person and the computer, and its hand is shown again as such.  At least
// one seat stays a person: switching the last one is refused with a low
// tone.
#pragma once

#include <cstddef>

namespace zank {

inline constexpr std::size_t kMaxEditedName = 13;

void open_names_window();

// Switches the seat between a person and the computer and shows its hand
// again (face up and taking clicks, or as the computer's); false, changing
// nothing, for the last seat played by a person.
bool toggle_human_seat(int seat);

}  // namespace zank
