// The blinking name plate: a timer task every 18 ticks (about once a
// second) hides and shows the plate of the player to move, with a short
// click each time.  It is stopped while a finished deal is shown and at QUIT.
#pragma once

namespace zank {

void start_blinking_task();
void stop_blinking_task();
// The plate hidden by the blinking is shown again (a new mover, SORT).
void show_hidden_plate();

}  // namespace zank
