// The on/off windows of the options: SPEAKER ("Sound"), GAME LOG and MUSIC.
// Each shows its title and the buttons "ON" and "OFF" side by side, the one
// of the current state pressed; only the other one can be chosen, and
// choosing it switches the setting at once with a short click.  The speaker
// and music windows close with OK; the game log window closes as soon as
// the setting is switched (or with Esc, which leaves it as it was).
#pragma once

namespace zank {

void open_speaker_window();
void open_game_log_window();
void open_music_window();

}  // namespace zank
