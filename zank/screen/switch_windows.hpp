// The on/off windows of the options: SPEAKER ("Sound"), GAME LOG, MUSIC and
// PACE (its buttons "NORM" and "FAST").  Each shows its title and the
// buttons "ON" and "OFF" side by side, the one of the current state
// pressed; only the other one can be chosen, and choosing it switches the
// setting at once with a short click.  The speaker, music and pace windows
// close with OK; the game log window closes as soon as the setting is
// switched.  Esc closes each as its OK does (the game log's leaves the
// setting as it was).
#pragma once

namespace zank {

void open_speaker_window();
void open_game_log_window();
void open_music_window();
void open_pace_window();

}  // namespace zank
