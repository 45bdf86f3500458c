// The way out: QUIT stops the blinking, tiles the screen with card backs and
// ends the program.  Closing the window does the same, and so does the end of
// a headless input script once the program waits with nothing left to do.
#pragma once

namespace zank {

[[noreturn]] void quit_table();

// A headless run whose script has run out, with no key and no button left
// to act on.
bool input_over();
// quit_table when input_over.
void quit_if_input_over();

}  // namespace zank
