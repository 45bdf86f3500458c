/*
 * Plays queued tunes on the speaker from the user tick: notes are appended to a table, and
 * music_tick, chained in front of the earlier tick handler, steps through them. Each entry holds a
 * divisor, zero for silence, and how many further ticks it lasts. The table and MusicState are
 * shared with the tick, so the note and control functions take the SpeakerLock. InstallMusic must
 * run before notes sound; UninstallMusic restores the earlier handler.
 */
#include "sound/music_player.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "platform/exit_steps.hpp"
#include "platform/speaker.hpp"
#include "platform/user_tick.hpp"

namespace sound {
namespace {

// Entry 0 is never used: positions count from 1.
std::array<NoteEntry, kMaxNotes + 1> g_table{};
// position is the entry now sounding (0 before the first), count the last filled one, remaining
// the ticks left on it.
MusicState g_state;

bool g_installed = false;
platform::TickHandler g_previous = nullptr;

void exit_step() { UninstallMusic(); }

// Music keeps the audio output going between its notes (platform/speaker.hpp).
bool music_pending() { return g_state.playing && !g_state.paused; }

}  // namespace

void music_tick() {
    MusicState& s = g_state;
    if (s.playing && !s.paused) {
        if (s.remaining != 0) {
            --s.remaining;
        } else {
            ++s.position;
            // Past the last entry: silence, and either start over from entry 1 on the next tick or
            // empty the queue.
            if (s.position > s.count) {
                platform::speaker_off();
                s.position = 0;
                if (!s.looping) {
                    s.playing = false;
                    s.count = 0;
                }
            } else {
                // A stored ticks of n-1 makes the entry last n ticks: this tick plus n-1 countdown
                // ticks.
                const NoteEntry& e = g_table[static_cast<std::size_t>(s.position)];
                s.remaining = e.ticks;
                if (e.divisor == 0) {
                    platform::speaker_off();
                } else {
                    platform::speaker_set_divisor(e.divisor);
                    platform::speaker_on();
                }
            }
        }
    }
    // The earlier handler runs on every tick, playing or not.
    if (g_previous != nullptr) {
        g_previous();
    }
}

void InstallMusic() {
    if (g_installed) {
        // Once only; but hook the tick source again in case it was reset.
        if (platform::user_tick_handler() == &music_tick) {
            platform::set_user_tick_handler(&music_tick);
        }
        return;
    }
    // The previous handler is known before ours can run (under SDL the
    // audio callback may call it as soon as it is installed).
    g_previous = platform::user_tick_handler();
    const platform::TickHandler replaced = platform::set_user_tick_handler(&music_tick);
    // Another handler was set between the two calls; it is the one to chain, swapped under the
    // lock because the tick may already run.
    if (replaced != g_previous) {
        platform::SpeakerLock lock;
        g_previous = replaced;
    }
    g_installed = true;
    platform::set_sound_pending(&music_pending);
    platform::set_exit_step(platform::ExitStep::Music, &exit_step);
}

void UninstallMusic() {
    platform::SpeakerLock lock;
    if (g_installed) {
        platform::set_user_tick_handler(g_previous);
        g_previous = nullptr;
        g_installed = false;
        platform::set_sound_pending(nullptr);
    }
    platform::speaker_off();
}

void AddNote(std::uint16_t divisor, std::int16_t ticks) {
    platform::SpeakerLock lock;
    // A full table or a length of zero or less drops the note without a word.
    if (g_state.count < kMaxNotes && ticks > 0) {
        ++g_state.count;
        g_table[static_cast<std::size_t>(g_state.count)] = {divisor, static_cast<std::uint16_t>(ticks - 1)};
        g_state.playing = true;
    }
}

std::uint16_t note_divisor(std::uint8_t octave, std::int32_t pitch) {
    // C of octave 1 is 65.41 Hz; octave 3 holds middle C.  Octave 0 is not a
    // valid code; it comes out an octave below octave 1.
    const int shift = (static_cast<int>(octave) - 1) % 8;
    const double f = std::pow(2.0, (pitch - 1) / 12.0) * 65.40639132 * std::pow(2.0, shift);
    return static_cast<std::uint16_t>(std::lround(platform::kSpeakerClockHz / f));
}

std::int16_t ms_to_ticks(double fraction, std::uint16_t length_ms) {
    return static_cast<std::int16_t>(std::lround(fraction * length_ms * kTicksPerMs));
}

void AddCodedNote(std::uint8_t octave, std::uint8_t code, std::uint16_t length_ms) {
    const int pitch = code / 16;
    // The low nibble 0..15 folds to 0..10 tenths of rest: code 0x35 is pitch 3, half sounding and
    // half rest; articulation 0 makes a zero-tick rest, which AddNote drops. Pitch 13 is a whole
    // rest; 0, 14 and 15 add nothing.
    const int articulation = (code % 16) % 11;
    if (pitch >= 1 && pitch <= 12) {
        AddNote(note_divisor(octave, pitch), ms_to_ticks((10 - articulation) / 10.0, length_ms));
        AddNote(0, ms_to_ticks(articulation / 10.0, length_ms));
    } else if (pitch == 13) {
        AddNote(0, ms_to_ticks(1.0, length_ms));
    }
}

void PlayTune(std::span<const std::uint8_t> tune) {
    constexpr std::size_t kHeader = 36;
    if (tune.size() >= kHeader) {
        // The note count sits little-endian at bytes 20-21 and is capped by the notes present: a
        // 44-byte tune claiming 5 plays 2.
        const std::size_t claimed = tune[20] | (std::size_t{tune[21]} << 8);
        const std::size_t n = std::min(claimed, (tune.size() - kHeader) / 4);
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint8_t* note = tune.data() + kHeader + 4 * i;
            AddCodedNote(note[0], note[1], static_cast<std::uint16_t>(note[2] | (note[3] << 8)));
        }
    }
    platform::SpeakerLock lock;
    g_state.looping = false;
}

void MusicControl(std::int16_t command) {
    platform::SpeakerLock lock;
    MusicState& s = g_state;
    switch (command) {
    case kMusicLoopOff:
        s.looping = false;
        break;
    case kMusicLoopOn:
        if (s.playing) {
            s.looping = true;
        }
        break;
    case kMusicResume:
        if (s.paused) {
            s.paused = false;
        }
        break;
    case kMusicStop:
        if (s.playing) {
            platform::speaker_off();
            s = MusicState{};
        }
        break;
    case kMusicPause:
        if (s.playing && !s.paused) {
            platform::speaker_off();
            s.paused = true;
            // With remaining 0, resuming moves straight on to the next entry.
            s.remaining = 0;
        }
        break;
    default:
        break;
    }
}

MusicState music_state() {
    platform::SpeakerLock lock;
    return g_state;
}

NoteEntry music_entry(std::int16_t index) {
    platform::SpeakerLock lock;
    // Entries past count, or any entry once stopped, read as all zero.
    if (index < 1 || index > g_state.count) {
        return {};
    }
    return g_table[static_cast<std::size_t>(index)];
}

}  // namespace sound
