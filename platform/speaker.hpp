// The one PC speaker: timer channel 2 runs at 1193180 / divisor Hz and the
// gate turns the sound on and off.  Tones, the music player and the backing
// store's access click all drive this same state.
//
// With a real clock the back end's audio output plays it (opened on first
// use; with no output everything goes on silently with the same timing).  Changes made
// by the main program reach the sound one audio buffer later with their
// spacing kept, so even a 1 ms click is heard; changes made by the user tick
// handler, which then runs inside the audio callback, take effect at the exact
// sample.  The headless back end keeps a log of the changes at virtual times,
// which tests read and which can be rendered to a WAV file.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace platform {

inline constexpr std::uint32_t kSpeakerClockHz = 1193180;

void speaker_set_divisor(std::uint16_t divisor);
std::uint16_t speaker_divisor();
void speaker_on();
void speaker_off();
bool speaker_is_on();

// The divisor that comes closest from below to hz (1193180 / hz, truncated),
// kept to 1..65535; 0 for hz <= 0.
std::uint16_t speaker_divisor_for(std::int32_t hz);
// Frequency of a divisor (0 counts as 65536, as on the timer chip).
double speaker_frequency(std::uint16_t divisor);

// Opens the back end's audio output if that was not tried yet; true while an
// output plays (never with a virtual clock).  Closing is an exit step.
bool speaker_open_audio();
void speaker_close_audio();
bool speaker_audio_active();
// True while the device's callback runs (it has run within the last quarter
// second): then it, not the tick chain, counts the user ticks.
bool speaker_audio_keeps_time();
// The output's sample rate while a device plays (0 otherwise).
std::uint32_t speaker_sample_rate();

// Resting.  An output that plays silence still costs the machine (a browser
// page's most of all), so a back end may stop it while nothing sounds: after
// a fill it asks whether the output may rest (the speaker off, the output
// silent for a quarter of a second, no change queued and no sound pending)
// and, having stopped the output, says so; the tick chain then counts the
// user ticks.  Before it gives the program's time away it asks whether the
// output is wanted again (the speaker on, a change queued, a sound pending)
// and, having started it again, says so.  The sound is the same: the first
// buffer after a rest starts at the change that woke it.  An output that
// never rests is untouched by all this.
using SoundPending = bool (*)();
// What keeps the output going while the speaker is silent (the music player
// between its notes); nullptr for nothing.
void set_sound_pending(SoundPending query);
bool speaker_output_may_rest();
void speaker_output_rests();
bool speaker_output_resting();
bool speaker_output_wanted();
void speaker_output_resumes();

// Holds off the audio callback (and so the user tick handler, while that runs
// there) for the lifetime of the lock; does nothing when no device plays.
// The stand-in for disabling interrupts around shared music state.
class SpeakerLock {
public:
    SpeakerLock();
    ~SpeakerLock();
    SpeakerLock(const SpeakerLock&) = delete;
    SpeakerLock& operator=(const SpeakerLock&) = delete;

private:
    bool locked_;
};

// Headless log of what was heard: an entry whenever the sound changes (the
// gate, or the divisor while the gate is open).  Capped; when the cap is
// reached further changes are not recorded and speaker_log_full() says so.
struct SpeakerChange {
    std::uint64_t at_us = 0;
    bool on = false;
    std::uint16_t divisor = 0;
};
std::span<const SpeakerChange> speaker_log();
bool speaker_log_full();
void speaker_clear_log();

// Renders the logged sound between two virtual times into a 16-bit mono WAV
// file with the same synthesis the audio device uses; false if the file
// could not be written.
bool speaker_render_wav(const std::string& path, std::uint64_t from_us, std::uint64_t to_us,
                        std::uint32_t sample_rate = 48000);

}  // namespace platform
