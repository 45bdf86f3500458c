// Background music on the speaker.  A tune is turned into a table of speaker
// settings and durations in timer ticks; the user timer tick handler steps
// through the table, so the program never waits for the music.
#pragma once

#include <cstdint>
#include <span>

namespace sound {

inline constexpr std::int16_t kMaxNotes = 5000;
// Ticks per millisecond of the BIOS timer (18.2065 per second).
inline constexpr double kTicksPerMs = 0.01820648193;

struct NoteEntry {
    std::uint16_t divisor = 0;  // speaker timer divisor; 0 = silence
    std::uint16_t ticks = 0;    // ticks the entry lasts, minus one
    bool operator==(const NoteEntry&) const = default;
};

struct MusicState {
    std::int16_t count = 0;      // entries in the table
    std::int16_t position = 0;   // entry playing now (0 before the first)
    std::uint16_t remaining = 0; // ticks left for the current entry
    bool playing = false;
    bool looping = false;
    bool paused = false;
};

// Hooks the tick handler onto the user timer tick (once; later calls do
// nothing) and arranges for UninstallMusic to run at program exit.
void InstallMusic();
// The exit step: puts the previous tick handler back and silences the
// speaker, whatever the player was doing.
void UninstallMusic();

// Appends one entry lasting `ticks` ticks (nothing when the table is full or
// ticks <= 0) and starts playing.
void AddNote(std::uint16_t divisor, std::int16_t ticks);
// One coded note: octave a (1..8, (a - 1) mod 8 used), code = pitch * 16 +
// articulation, length in ms.  Gives a tone entry and a silence entry.
void AddCodedNote(std::uint8_t octave, std::uint8_t code, std::uint16_t length_ms);
// Appends every note of a tune record (header of 36 bytes, then 4 bytes a
// note), then switches looping off.  A record shorter than its note count
// claims plays the notes it holds.
void PlayTune(std::span<const std::uint8_t> tune);
// The commands of MusicControl, by their numbers.
inline constexpr std::int16_t kMusicLoopOff = 0;  // looping off
inline constexpr std::int16_t kMusicLoopOn = 1;   // looping on (if playing)
inline constexpr std::int16_t kMusicResume = 2;   // go on (if paused)
inline constexpr std::int16_t kMusicStop = 3;     // stop and empty the table (if playing)
inline constexpr std::int16_t kMusicPause = 4;    // pause (if playing and not paused)
// Other numbers do nothing.
void MusicControl(std::int16_t command);

// The handler itself (what every user tick runs).
void music_tick();

// A consistent copy of the player state, and one table entry (1..count).
MusicState music_state();
NoteEntry music_entry(std::int16_t index);

// The conversions of AddCodedNote.
std::uint16_t note_divisor(std::uint8_t octave, std::int32_t pitch);
std::int16_t ms_to_ticks(double fraction, std::uint16_t length_ms);

}  // namespace sound
