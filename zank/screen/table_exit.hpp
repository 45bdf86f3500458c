// The way out: QUIT stops the blinking, tiles the screen with card backs and
// ends the program.  Closing the window does the same, and so does the end of
// a headless input script once the program waits with nothing left to do.
#pragma once

namespace zank {

[[noreturn]] void quit_table();

}  // namespace zank
