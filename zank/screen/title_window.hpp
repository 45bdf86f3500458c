// The title window: the program's title, its name, version and what it is,
// and the OK button under the pointer.  Shown at start-up and from the INFO
// menu's "PROGRAM INFO".
#pragma once

namespace zank {

// Opens the window and waits until its button is pressed.
void show_title_window();

}  // namespace zank
