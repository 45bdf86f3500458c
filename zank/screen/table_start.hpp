// The card game's table from start-up to QUIT.
#pragma once

#include <string>
#include <vector>

namespace zank {

// After the toolkit has started (the display and its mode are set): music,
// the players and their settings, "/NOMUSIC" among the parameters, the
// clock seed, the table with its buttons, the title window, the settings
// file on a first run, the first deal half a second later, and the event
// loop until QUIT.  Never returns.
[[noreturn]] void run_table(const std::vector<std::string>& parameters);

// Whether a parameter, upper-cased, contains "/NOMUSIC".
bool no_music_switch(const std::vector<std::string>& parameters);

}  // namespace zank
