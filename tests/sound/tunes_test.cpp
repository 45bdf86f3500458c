/*
 * Checks the shipped tune records, both their byte layout and the length of the main tune when
 * played. check_record validates the header and each four-byte note, and collects counts used for
 * rough checks of the music's character. The timing test loads the main tune into the music
 * player, sums its ticks and plays one full looped round.
 */
#include "sound/tunes.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <span>

#include "platform/clock.hpp"
#include "platform/timer_ticks.hpp"
#include "sound/music_player.hpp"

namespace {

struct Stats {
    int notes = 0, rests = 0, articulated = 0, short_notes = 0;
    // min_octave starts high so that the first note always lowers it.
    int min_octave = 99, max_octave = 0;
};

// A note's code holds the pitch in its high four bits and the articulation in its low four. Pitch
// 13 is a rest and is left out of the octave and length counts.
Stats check_record(std::span<const std::uint8_t> rec, std::uint16_t header_word) {
    Stats s;
    EXPECT_GE(rec.size(), 36u);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(rec[i], 0xFF) << i;
    }
    // The note count is read from the header itself, then checked against the record's size.
    s.notes = rec[20] | (rec[21] << 8);
    EXPECT_EQ(rec[22] | (rec[23] << 8), header_word);
    for (int i = 24; i < 36; ++i) {
        EXPECT_EQ(rec[i], 0) << i;
    }
    EXPECT_EQ(rec.size(), 36u + 4u * s.notes);
    for (std::size_t i = 36; i + 3 < rec.size(); i += 4) {
        const int octave = rec[i], pitch = rec[i + 1] >> 4, ms = rec[i + 2] | (rec[i + 3] << 8);
        EXPECT_TRUE(octave >= 1 && octave <= 8 && pitch >= 1 && pitch <= 13) << "note at " << i;
        if (pitch == 13) {
            ++s.rests;
            continue;
        }
        s.min_octave = std::min(s.min_octave, octave);
        s.max_octave = std::max(s.max_octave, octave);
        s.articulated += (rec[i + 1] & 15) != 0;
        s.short_notes += ms == 46 || ms == 54;
    }
    return s;
}

TEST(Tunes, RecordsHaveTheirShape) {
    const Stats m = check_record(sound::main_tune(), 1);
    EXPECT_NEAR(m.notes, 1099, 60);
    EXPECT_EQ(m.min_octave, 1);
    EXPECT_EQ(m.max_octave, 5);
    EXPECT_EQ(m.articulated, 0);
    EXPECT_EQ(m.rests, 3);
    EXPECT_GT(m.short_notes, m.notes * 9 / 10);

    const Stats s = check_record(sound::short_tune(), 0);
    EXPECT_EQ(s.notes, 20);
}

TEST(Tunes, MainTunePlaysForAboutAMinuteAndLoops) {
    platform::set_backend(platform::Backend::Headless);
    sound::MusicControl(3);
    sound::PlayTune(sound::main_tune());
    sound::MusicControl(1);
    const std::int16_t count = sound::music_state().count;
    long ticks = 0;
    for (std::int16_t i = 1; i <= count; ++i) {
        // The +1 is needed because a stored ticks field is one less than the ticks the entry
        // sounds.
        ticks += sound::music_entry(i).ticks + 1;
    }
    // Seconds are found from the timer's tick divisor over the timer's input frequency.
    const double seconds = ticks * double{platform::kTickDivisor} / platform::kPitHz;
    EXPECT_GT(seconds, 50.0);
    EXPECT_LT(seconds, 70.0);
    // Round once, then the silent tick, then the first entry again.
    for (long t = 0; t <= ticks; ++t) {
        sound::music_tick();
    }
    EXPECT_EQ(sound::music_state().position, 0);
    sound::music_tick();
    EXPECT_EQ(sound::music_state().position, 1);
    EXPECT_EQ(sound::music_state().count, count);
    sound::MusicControl(3);
}

}  // namespace
