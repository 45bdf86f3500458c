// The options window of the OPTS command: a menu of PLAYERS, PACE, NAMES,
// MOUSE, SOUND, SPEAKER, GOALS, GAME LOG, MUSIC and SAVE, each opening its
// own small window over the table; changes take effect at once and last
// until the program ends unless SAVE writes them to the settings file (and
// the pace to its own file beside it).  The kinds of the computer players
// (PLAYERS) are written to their own file as soon as they change.
#pragma once

#include "zank/settings.hpp"

namespace zank {

void open_options_window();

// The settings as they are now: names and seats, the mouse driver's values,
// the sound settings, the goal, the game log and the music.
Settings current_settings();

}  // namespace zank
