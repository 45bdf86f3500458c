// The computer players window of the options (PLAYERS): the four seats in
// order, each with its seat box and name as the names window shows them and,
// for a seat the computer plays, the buttons "CLASSIC" and "STRONG" side by
// side, the one of the seat's kind pressed.  Choosing the other one switches
// the seat's kind at once (it plays that way from its next turn) and writes
// the four kinds to their file beside the settings.  A seat played by a
// person has no buttons: its kind waits until it is a computer seat again.
// OK or Escape closes the window.
#pragma once

namespace zank {

void open_players_window();

}  // namespace zank
