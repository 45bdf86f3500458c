// The user timer tick: one handler, called 18.2065 times a second, that a
// program hooks to do background work (the music player).  Installing returns
// the handler that was there before, which the new one calls in turn.
//
// While an audio device plays, the tick is counted in output samples and the
// handler runs inside the audio callback, so what it does to the speaker keeps
// exact time however busy the main program is.  Otherwise (headless, no
// audio device, or one that has stopped calling back) it runs on the
// cooperative tick chain of timer_ticks.hpp.
#pragma once

#include "platform/timer_ticks.hpp"

namespace platform {

// Returns the previous handler (nullptr if none).  With a real clock this
// also opens the audio output, so the tick moves there from the start.
TickHandler set_user_tick_handler(TickHandler h);
TickHandler user_tick_handler();
// Calls the installed handler once (the tick sources call this).
void run_user_tick();

}  // namespace platform
