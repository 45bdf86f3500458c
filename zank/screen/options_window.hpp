// The options window of the OPTS command: names, seats, mouse, sound, goal,
// game log, music, and saving the settings.
#pragma once

namespace zank {

void open_options_window();

}  // namespace zank
