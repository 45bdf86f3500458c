/*
 * Tests Tone and ToneSweep, which sound the speaker for set lengths and advance the virtual clock
 * while they wait. sounded() turns the speaker log into stretches of sound, so a test can compare
 * what was heard, when, and for how long. The tempo divisor in sound_settings divides each length,
 * and switching sound off skips the whole call. The wait must keep tick handlers and host events
 * running.
 */
#include "sound/tone.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/clock.hpp"
#include "platform/host_events.hpp"
#include "platform/scripted_events.hpp"
#include "platform/speaker.hpp"
#include "platform/timer_ticks.hpp"
#include "sound/sound_settings.hpp"
#include "support/quiet_speaker.hpp"

namespace {

// A sounding stretch of the speaker log: frequency divisor, start and length
// in virtual microseconds.
struct Sounded {
    std::uint16_t divisor;
    std::uint64_t at_us, length_us;
    // The defaulted equality lets whole vectors be compared with EXPECT_EQ.
    bool operator==(const Sounded&) const = default;
};

std::vector<Sounded> sounded() {
    std::vector<Sounded> out;
    const auto log = platform::speaker_log();
    for (std::size_t i = 0; i < log.size(); ++i) {
        if (log[i].on) {
            // A stretch lasts until the next log entry; if the speaker was left on, the last
            // stretch runs until now.
            const std::uint64_t end = i + 1 < log.size() ? log[i + 1].at_us : platform::now_us();
            out.push_back({log[i].divisor, log[i].at_us, end - log[i].at_us});
        }
    }
    return out;
}

class ToneTest : public ::testing::Test {
protected:
    void SetUp() override {
        test_support::quiet_headless_speaker();
        // Defaults are restored so that no tempo divisor or sound switch carries over from another
        // test.
        sound::sound_settings() = {};
    }
};

TEST_F(ToneTest, LengthIsDividedByTheTempoDivisorWithTruncation) {
    struct Case {
        std::int16_t f, count, ms;
        std::uint16_t divisor;
        std::vector<Sounded> expected;
        std::uint64_t total_us;
    };
    // In the first case, 4000 Hz gives divisor 298, and 50 ms divided by 3 is 16 ms after
    // truncation, so 16000 µs.
    const std::vector<Case> cases = {
        {4000, 1, 50, 3, {{298, 0, 16000}}, 16000},
        {4000, 1, 50, 1, {{298, 0, 50000}}, 50000},
        {1000, 1, 50, 7, {{1193, 0, 7000}}, 7000},
        // Repetitions follow each other without a pause.
        {1000, 3, 10, 1, {{1193, 0, 10000}, {1193, 10000, 10000}, {1193, 20000, 10000}}, 30000},
        // Shorter than the divisor: a blip of no length.
        {10000, 1, 5, 10, {{119, 0, 0}}, 0},
        // A divisor outside 1..10 in the settings is kept to that range.
        {1000, 1, 50, 0, {{1193, 0, 50000}}, 50000},
        {1000, 1, 50, 40, {{1193, 0, 5000}}, 5000},
        // Nothing at all for no repetitions.
        {1000, 0, 50, 1, {}, 0},
        {1000, -2, 50, 1, {}, 0},
        // No frequency: the time passes in silence.
        {0, 2, 20, 1, {}, 40000},
    };
    for (const Case& c : cases) {
        // The clock and the log are reset for each case so that start times and the total count
        // from zero.
        platform::reset_virtual_clock();
        platform::speaker_clear_log();
        sound::sound_settings().tempo_divisor = c.divisor;
        sound::Tone(c.f, c.count, c.ms);
        EXPECT_EQ(sounded(), c.expected) << c.f << " Hz x" << c.count << ", " << c.ms << " ms / " << c.divisor;
        EXPECT_EQ(platform::now_us(), c.total_us) << c.f << " Hz x" << c.count;
        // The speaker is off after every call, even after a zero-length blip.
        EXPECT_FALSE(platform::speaker_is_on());
    }
}

TEST_F(ToneTest, SweepRisesIn200HzSteps) {
    sound::sound_settings().tempo_divisor = 6;
    // Each sweep starts one 200 Hz step above its start frequency; a count of 2 plays the whole
    // sweep twice.
    sound::ToneSweep(1000, 1500, 2);
    std::vector<int> divisors;
    for (const Sounded& s : sounded()) {
        divisors.push_back(s.divisor);
        EXPECT_EQ(s.length_us, 8000u);
    }
    // 1200, 1400 and 1600 Hz (1193180 / f, truncated).
    EXPECT_EQ(divisors, (std::vector<int>{994, 852, 745, 994, 852, 745}));

    platform::speaker_clear_log();
    sound::ToneSweep(1500, 1500, 3);
    sound::ToneSweep(1000, 1500, 0);
    // A sweep whose start equals its end, or one with a count of 0, makes no sound.
    EXPECT_TRUE(platform::speaker_log().empty());

    // Near the top of the range the steps stop at the highest frequency.
    sound::ToneSweep(32700, 32767, 1);
    ASSERT_EQ(sounded().size(), 1u);
    EXPECT_EQ(sounded()[0].divisor, platform::speaker_divisor_for(32767));
}

TEST_F(ToneTest, SoundOffIsSilentAndTakesNoTime) {
    sound::sound_settings().sound_on = false;
    sound::Tone(4000, 3, 50);
    sound::ToneSweep(1000, 1500, 4);
    EXPECT_TRUE(platform::speaker_log().empty());
    // With sound off, no time passes at all.
    EXPECT_EQ(platform::now_us(), 0u);
}

int g_ticks = 0;
void count_tick() { ++g_ticks; }
int g_events = 0;
void count_event(const platform::HostEvent&) { ++g_events; }

TEST_F(ToneTest, WaitingKeepsTheProgramAlive) {
    g_ticks = 0;
    g_events = 0;
    platform::add_tick_handler(&count_tick);
    platform::set_host_event_sink(&count_event);
    // The event falls at 120 ms, inside the 500 ms tone, so it must be delivered while the tone
    // waits.
    platform::queue_scripted_event(120000, platform::HostEvent{});
    sound::Tone(440, 1, 500);
    EXPECT_EQ(g_events, 1);
    EXPECT_EQ(g_ticks, 9);  // 500 ms of 54.9 ms ticks
    EXPECT_EQ(platform::now_us(), 500000u);
    platform::set_host_event_sink(nullptr);
}

TEST(SoundSettings, LevelAndDivisorMirrorEachOther) {
    // For divisors 1 to 10, level and divisor add up to 11; out-of-range values are first kept to
    // 1..10, so 0 counts as 1 and 11 as 10.
    EXPECT_EQ(sound::tone_length_level(1), 10);
    EXPECT_EQ(sound::tone_length_level(10), 1);
    EXPECT_EQ(sound::tone_length_level(0), 10);
    EXPECT_EQ(sound::divisor_for_level(5), 6);
    EXPECT_EQ(sound::divisor_for_level(0), 10);
    EXPECT_EQ(sound::divisor_for_level(11), 1);
}

}  // namespace
