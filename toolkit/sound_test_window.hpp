// The "SOUND TEST" window: a small modal frame in which the user chooses the
// tone length level (1..10, shown as 11 - the tempo divisor) with arrow
// buttons, hears the test sweep at the chosen level by clicking the value,
// and keeps the level with OK or drops it with CANCEL.  It lives with the
// toolkit because it is made of frames and buttons; the settings it changes
// are the sound module's.
#pragma once

#include <cstdint>

namespace toolkit {

// The window's fixed place on the screen.
inline constexpr std::int16_t kSoundWindowX1 = 160, kSoundWindowY1 = 75, kSoundWindowX2 = 310,
                              kSoundWindowY2 = 140;

// Opens the window, runs its own click loop until OK or CANCEL, and answers
// true.  OK stores the divisor of the chosen level; CANCEL leaves it.
bool SoundTestWindow();

}  // namespace toolkit
