/*
 * Tests the tick-driven music player, whose state is global and shared by every test. Tunes are
 * built up as a 1-based table of NoteEntry (divisor, ticks), with a divisor of 0 for silence.
 * Entries come from AddNote, AddCodedNote or a PlayTune record, and each music_tick call plays one
 * tick of the table. MusicControl changes that state: 0 ends looping, 1 loops, 2 resumes, 3 stops
 * and empties, 4 pauses. The cases show that a stored ticks field is one less than the ticks the
 * entry sounds. Install and Uninstall hook the player into the user tick handler chain and the
 * timer tick.
 */
#include "sound/music_player.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/clock.hpp"
#include "platform/delay.hpp"
#include "platform/speaker.hpp"
#include "platform/timer_ticks.hpp"
#include "platform/user_tick.hpp"

namespace {

using sound::MusicControl;
using sound::NoteEntry;

// Every test starts from a reset clock, reset tick handlers, no installed player and an emptied
// table, because all of that state is global.
class MusicTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::set_backend(platform::Backend::Headless);
        platform::reset_virtual_clock();
        platform::reset_tick_handlers();
        sound::UninstallMusic();
        MusicControl(3);
        platform::speaker_clear_log();
    }
    // Stops and unhooks the player so that no handler from this test runs in the next one.
    void TearDown() override {
        MusicControl(3);
        sound::UninstallMusic();
    }

    // Entries are numbered from 1 to count.
    static std::vector<NoteEntry> table() {
        std::vector<NoteEntry> out;
        for (std::int16_t i = 1; i <= sound::music_state().count; ++i) {
            out.push_back(sound::music_entry(i));
        }
        return out;
    }

    // What the speaker plays on each of the next n ticks: its divisor, or 0
    // when it is off.
    static std::vector<int> heard(int n) {
        std::vector<int> out;
        for (int i = 0; i < n; ++i) {
            // The tick is run before the speaker is read, so each value is what that tick set.
            sound::music_tick();
            out.push_back(platform::speaker_is_on() ? platform::speaker_divisor() : 0);
        }
        return out;
    }
};

// The record is laid out as twenty 0xFF bytes, then the claimed note count, little-endian, at
// bytes 20 and 21, then zeros up to byte 36. Each note then takes four bytes: octave, code, and
// milliseconds as a little-endian pair. The claimed count may differ from the notes given.
std::vector<std::uint8_t> tune_record(const std::vector<std::array<std::uint8_t, 4>>& notes, int claimed) {
    std::vector<std::uint8_t> rec(36, 0);
    std::fill(rec.begin(), rec.begin() + 20, 0xFF);
    rec[20] = static_cast<std::uint8_t>(claimed);
    rec[21] = static_cast<std::uint8_t>(claimed >> 8);
    for (const auto& n : notes) {
        rec.insert(rec.end(), n.begin(), n.end());
    }
    return rec;
}

TEST_F(MusicTest, CodedNotesBecomeTableEntries) {
    constexpr std::uint16_t kMiddleC = 4561;  // 1193180 / 261.63 Hz, rounded
    struct Case {
        const char* what;
        std::uint8_t octave, code;
        std::uint16_t ms;
        std::vector<NoteEntry> entries;
    };
    const std::vector<Case> cases = {
        {"46 ms is one tick", 3, 0x10, 46, {{kMiddleC, 0}}},
        {"500 ms is nine ticks", 3, 0x10, 500, {{kMiddleC, 8}}},
        {"articulation 5 splits 220 ms two and two", 3, 0x15, 220, {{kMiddleC, 1}, {0, 1}}},
        {"articulation is taken mod 11", 3, 0x1F, 220, {{kMiddleC, 1}, {0, 1}}},
        {"articulation 10 leaves only the silence", 3, 0x1A, 110, {{0, 1}}},
        {"a 46 ms rest is one silent tick", 3, 0xD0, 46, {{0, 0}}},
        {"a 20 ms rest adds nothing", 3, 0xD0, 20, {}},
        {"a 20 ms note adds nothing", 3, 0x10, 20, {}},
        {"pitch 0 adds nothing", 3, 0x00, 500, {}},
        {"pitch 14 adds nothing", 3, 0xE0, 500, {}},
        {"A of octave 5 is 1760 Hz", 5, 0xA0, 54, {{678, 0}}},
        {"octave 9 acts as octave 1", 9, 0x10, 54, {{18243, 0}}},
        {"B of octave 8 is 15.8 kHz", 8, 0xC0, 54, {{75, 0}}},
    };
    // The table is emptied before each case so that only that case's entries are compared; playing
    // must be true exactly when something was added.
    for (const Case& c : cases) {
        MusicControl(3);
        sound::AddCodedNote(c.octave, c.code, c.ms);
        EXPECT_EQ(table(), c.entries) << c.what;
        EXPECT_EQ(sound::music_state().playing, !c.entries.empty()) << c.what;
    }
}

TEST_F(MusicTest, TableHoldsAtMost5000Entries) {
    for (int i = 0; i < 4999; ++i) {
        sound::AddNote(100, 1);
    }
    // The tone half still fits, its silence does not.
    sound::AddCodedNote(3, 0x15, 220);
    sound::AddNote(200, 3);
    const auto s = sound::music_state();
    EXPECT_EQ(s.count, 5000);
    EXPECT_EQ(sound::music_entry(5000), (NoteEntry{4561, 1}));

    // A tune beyond the table is cut off silently, and still plays.
    MusicControl(3);
    // There are 6000 one-tick notes, but only the first 5000 are kept.
    std::vector<std::array<std::uint8_t, 4>> notes(6000, {3, 0x10, 54, 0});
    sound::PlayTune(tune_record(notes, 6000));
    EXPECT_EQ(sound::music_state().count, 5000);
    EXPECT_TRUE(sound::music_state().playing);
}

// Zero and negative lengths are ignored, and they do not start playback.
TEST_F(MusicTest, NonPositiveTicksAddNothing) {
    sound::AddNote(100, 0);
    sound::AddNote(100, -3);
    EXPECT_EQ(sound::music_state().count, 0);
    EXPECT_FALSE(sound::music_state().playing);
}

TEST_F(MusicTest, HandlerStepsThroughTheTableAndEmptiesIt) {
    sound::AddNote(100, 2);
    sound::AddNote(0, 1);
    sound::AddNote(200, 1);
    // The trace is 100 for two ticks, a silent entry for one, 200 for one, and then the speaker
    // stays off because the table has ended.
    EXPECT_EQ(heard(6), (std::vector<int>{100, 100, 0, 200, 0, 0}));
    const auto s = sound::music_state();
    EXPECT_FALSE(s.playing);
    EXPECT_EQ(s.count, 0);
    EXPECT_EQ(s.position, 0);
}

TEST_F(MusicTest, LoopingRestartsAfterOneSilentTick) {
    sound::AddNote(100, 2);
    sound::AddNote(200, 1);
    MusicControl(1);
    // Each round is four ticks: 100, 100 and 200, then one silent tick before the first entry
    // again.
    EXPECT_EQ(heard(8), (std::vector<int>{100, 100, 200, 0, 100, 100, 200, 0}));
    // Looping off: the tune ends after the round that is playing.
    MusicControl(0);
    // Looping is turned off at the start of a round, so that round still plays in full before
    // playback stops.
    EXPECT_EQ(heard(5), (std::vector<int>{100, 100, 200, 0, 0}));
    EXPECT_FALSE(sound::music_state().playing);
}

TEST_F(MusicTest, ControlCommandsInTheirEdgeCases) {
    // Idle: 1 does not start looping, 4 does not pause, 3 and unknown commands
    // change nothing.
    for (std::int16_t cmd : {1, 4, 3, 5, -1}) {
        MusicControl(cmd);
        const auto s = sound::music_state();
        EXPECT_FALSE(s.looping || s.paused || s.playing) << cmd;
    }

    sound::AddNote(100, 1);
    sound::AddNote(200, 3);
    sound::AddNote(300, 1);
    // After two ticks the 200 entry has sounded one of its three ticks.
    EXPECT_EQ(heard(2), (std::vector<int>{100, 200}));

    // 2 while not paused changes nothing.
    MusicControl(2);
    EXPECT_EQ(sound::music_state().remaining, 2);

    // 4 stops the sound and stands still; a second 4 changes nothing.
    MusicControl(4);
    MusicControl(4);
    auto s = sound::music_state();
    EXPECT_TRUE(s.paused);
    EXPECT_EQ(s.remaining, 0);
    EXPECT_FALSE(platform::speaker_is_on());
    EXPECT_EQ(heard(3), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(sound::music_state().position, 2);

    // 2 goes on with the next entry.
    MusicControl(2);
    // Resuming goes on with entry 3, so the rest of the paused entry is skipped.
    EXPECT_EQ(heard(2), (std::vector<int>{300, 0}));
    EXPECT_FALSE(sound::music_state().playing);

    // 3 while playing silences and empties everything.
    sound::AddNote(100, 5);
    MusicControl(1);
    heard(1);
    MusicControl(4);
    MusicControl(3);
    s = sound::music_state();
    EXPECT_FALSE(s.playing || s.looping || s.paused);
    EXPECT_EQ(s.count, 0);
    EXPECT_EQ(s.position, 0);
    EXPECT_EQ(s.remaining, 0);
    EXPECT_FALSE(platform::speaker_is_on());
}

TEST_F(MusicTest, PlayTuneThenCommand1LoopsTheWholeTune) {
    // The looping set here must be cleared by PlayTune; looping a tune takes a MusicControl(1)
    // after it.
    MusicControl(1);  // looping from an earlier tune does not carry over
    sound::AddNote(500, 1);
    MusicControl(1);
    const auto rec = tune_record({{3, 0x10, 110, 0}, {3, 0xD0, 54, 0}, {4, 0x10, 54, 0}}, 3);
    sound::PlayTune(rec);
    EXPECT_FALSE(sound::music_state().looping);
    MusicControl(3);

    sound::PlayTune(rec);
    MusicControl(1);
    const int c3 = 4561, c4 = 2280;
    // C3 at 110 ms lasts two ticks, the 54 ms rest one and C4 one, and the loop adds its silent
    // tick, making a five-tick cycle.
    EXPECT_EQ(heard(10), (std::vector<int>{c3, c3, 0, c4, 0, c3, c3, 0, c4, 0}));
}

TEST_F(MusicTest, PlayTuneReadsOnlyWhatTheRecordHolds) {
    // Claims three notes but holds two; a record without a header is ignored.
    auto rec = tune_record({{3, 0x10, 54, 0}, {3, 0x30, 54, 0}}, 3);
    sound::PlayTune(rec);
    EXPECT_EQ(sound::music_state().count, 2);
    MusicControl(3);
    // At 30 bytes the record is shorter than the 36-byte header, so nothing is read.
    rec.resize(30);
    sound::PlayTune(rec);
    EXPECT_EQ(sound::music_state().count, 0);
}

int g_previous_calls = 0;
void previous_handler() { ++g_previous_calls; }

TEST_F(MusicTest, InstallChainsThePreviousHandlerAndExitLeavesSilence) {
    g_previous_calls = 0;
    platform::set_user_tick_handler(&previous_handler);
    sound::InstallMusic();
    // The second install must not chain to itself: one run_user_tick calls the earlier handler
    // only once.
    sound::InstallMusic();  // once only: must not chain to itself
    sound::AddNote(100, 50);
    platform::run_user_tick();
    EXPECT_EQ(g_previous_calls, 1);
    EXPECT_TRUE(platform::speaker_is_on());

    // Uninstalling silences the speaker and restores the earlier handler; later ticks leave the
    // speaker off.
    sound::UninstallMusic();
    EXPECT_FALSE(platform::speaker_is_on());
    EXPECT_EQ(platform::user_tick_handler(), &previous_handler);
    platform::run_user_tick();
    EXPECT_FALSE(platform::speaker_is_on());
    EXPECT_EQ(g_previous_calls, 2);
    // This keeps later tests from calling this test's counter.
    platform::set_user_tick_handler(nullptr);
}

TEST_F(MusicTest, PlaysInVirtualTimeOnTheTimerTick) {
    sound::InstallMusic();
    // The reset drops the player's timer hook, so the second install must hook it again and not
    // treat itself as already installed.
    platform::reset_tick_handlers();  // a second install hooks the reset tick source again
    sound::InstallMusic();
    sound::AddNote(100, 2);
    sound::AddNote(200, 1);
    // Virtual time is advanced to the start of tick 10, running tick handlers on the way. The log
    // shows 100 at tick 1, 200 at tick 3 and the speaker off at tick 4.
    platform::delay_us(platform::tick_start_us(10));
    const auto log = platform::speaker_log();
    ASSERT_EQ(log.size(), 3u);
    // The first tick after the notes were added starts them; each entry
    // lasts its ticks, each change at the time of its tick.
    EXPECT_EQ(log[0].divisor, 100);
    EXPECT_EQ(log[0].at_us, platform::tick_start_us(1));
    EXPECT_EQ(log[1].divisor, 200);
    EXPECT_EQ(log[1].at_us, platform::tick_start_us(3));
    EXPECT_FALSE(log[2].on);
    EXPECT_EQ(log[2].at_us, platform::tick_start_us(4));
}

}  // namespace
