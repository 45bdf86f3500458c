#include "platform/speaker.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

#include "platform/clock.hpp"
#include "platform/delay.hpp"
#include "platform/square_wave.hpp"
#include "platform/timer_ticks.hpp"
#include "platform/user_tick.hpp"
#include "support/quiet_speaker.hpp"

namespace {

constexpr std::uint32_t kRate = 48000;

std::vector<float> render(platform::SquareWave& w, double seconds) {
    std::vector<float> out(static_cast<std::size_t>(seconds * w.sample_rate()));
    w.render(out);
    return out;
}

// Amplitude of one frequency in a signal (Goertzel).
double amplitude_at(const std::vector<float>& x, double hz, double rate) {
    const double k = 2.0 * std::cos(2.0 * std::numbers::pi * hz / rate);
    double s1 = 0.0, s2 = 0.0;
    for (float v : x) {
        const double s0 = v + k * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    const double power = s1 * s1 + s2 * s2 - k * s1 * s2;
    return 2.0 * std::sqrt(std::max(0.0, power)) / static_cast<double>(x.size());
}

TEST(SquareWave, HighClicksDoNotAliasIntoAudibleTones) {
    // Divisor 80 is 14915 Hz: its 3rd, 5th and 7th harmonics lie above half
    // the sample rate and would fold back to 3256, 21426 and 8405 Hz.
    platform::SquareWave w(kRate);
    w.set(true, 80);
    render(w, 0.01);
    const auto x = render(w, 0.2);
    const double f = platform::speaker_frequency(80);
    const double fundamental = amplitude_at(x, f, kRate);
    EXPECT_GT(fundamental, 0.2);
    for (int h : {3, 5, 7}) {
        double alias = std::fmod(h * f, kRate);
        if (alias > kRate / 2.0) {
            alias = kRate - alias;
        }
        EXPECT_LT(amplitude_at(x, alias, kRate), fundamental * 1e-3) << "harmonic " << h << " at " << alias << " Hz";
    }
}

TEST(SquareWave, LowToneKeepsItsHarmonics) {
    platform::SquareWave w(kRate);
    w.set(true, platform::speaker_divisor_for(440));
    render(w, 0.01);
    const auto x = render(w, 0.5);
    const double f = platform::speaker_frequency(platform::speaker_divisor_for(440));
    const double a1 = amplitude_at(x, f, kRate);
    EXPECT_NEAR(a1, 4.0 / std::numbers::pi * platform::SquareWave::kAmplitude, 0.01);
    EXPECT_NEAR(amplitude_at(x, 3 * f, kRate), a1 / 3.0, 0.01);
    EXPECT_LT(amplitude_at(x, 2 * f, kRate), 0.005);  // a square wave has no even harmonics
}

TEST(SquareWave, StartAndStopFadeWithoutAJump) {
    platform::SquareWave w(kRate);
    w.set(true, platform::speaker_divisor_for(100));  // edges 5 ms apart
    const auto on = render(w, 0.004);
    EXPECT_LT(std::abs(on[0]), 0.01f);
    float step = 0.0f;
    for (std::size_t i = 1; i < on.size(); ++i) {
        step = std::max(step, std::abs(on[i] - on[i - 1]));
    }
    EXPECT_LT(step, 0.01f);
    EXPECT_NEAR(std::abs(on.back()), platform::SquareWave::kAmplitude, 0.02f);

    w.set(false, platform::speaker_divisor_for(100));
    const auto off = render(w, 0.003);
    EXPECT_LT(std::abs(off[0] - on.back()), 0.01f);
    EXPECT_EQ(off.back(), 0.0f);

    // A frequency above half the sample rate is not heard at all.
    w.set(true, 2);
    for (float v : render(w, 0.01)) {
        ASSERT_EQ(v, 0.0f);
    }
}

class SpeakerTest : public ::testing::Test {
protected:
    void SetUp() override { test_support::quiet_headless_speaker(); }
};

TEST_F(SpeakerTest, LogRecordsWhatIsHeard) {
    platform::speaker_set_divisor(1000);  // gate closed: nothing to hear
    platform::advance_virtual_us(10);
    platform::speaker_on();
    platform::speaker_on();
    platform::speaker_set_divisor(1000);
    platform::advance_virtual_us(10);
    platform::speaker_set_divisor(500);
    platform::advance_virtual_us(10);
    platform::speaker_off();
    platform::speaker_off();
    const auto log = platform::speaker_log();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_TRUE(log[0].on && log[0].divisor == 1000 && log[0].at_us == 10);
    EXPECT_TRUE(log[1].on && log[1].divisor == 500 && log[1].at_us == 20);
    EXPECT_TRUE(!log[2].on && log[2].at_us == 30);
}

std::vector<std::int16_t> read_wav_samples(const std::string& path, std::uint32_t* rate) {
    std::ifstream f(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (bytes.size() < 44 || std::string(bytes.begin(), bytes.begin() + 4) != "RIFF") {
        return {};
    }
    auto u32 = [&](std::size_t o) {
        return bytes[o] | (bytes[o + 1] << 8) | (bytes[o + 2] << 16) | (std::uint32_t{bytes[o + 3]} << 24);
    };
    *rate = u32(24);
    EXPECT_EQ(u32(40), bytes.size() - 44);
    EXPECT_EQ(u32(4), bytes.size() - 8);
    std::vector<std::int16_t> out;
    for (std::size_t i = 44; i + 1 < bytes.size(); i += 2) {
        out.push_back(static_cast<std::int16_t>(bytes[i] | (bytes[i + 1] << 8)));
    }
    return out;
}

TEST_F(SpeakerTest, RendersTheLogToWav) {
    platform::advance_virtual_us(50000);
    platform::speaker_set_divisor(platform::speaker_divisor_for(1000));
    platform::speaker_on();
    platform::advance_virtual_us(100000);
    platform::speaker_off();
    const std::string path = ::testing::TempDir() + "speaker_test_" + std::to_string(::getpid()) + ".wav";
    ASSERT_TRUE(platform::speaker_render_wav(path, 0, 200000, 8000));
    std::uint32_t rate = 0;
    const auto s = read_wav_samples(path, &rate);
    std::remove(path.c_str());
    EXPECT_EQ(rate, 8000u);
    ASSERT_EQ(s.size(), 1600u);
    auto peak = [&](std::size_t from, std::size_t to) {
        int p = 0;
        for (std::size_t i = from; i < to; ++i) {
            p = std::max(p, std::abs(int{s[i]}));
        }
        return p;
    };
    EXPECT_EQ(peak(0, 400), 0);        // before the tone
    EXPECT_GT(peak(450, 1200), 6000);  // the tone
    EXPECT_EQ(peak(1250, 1600), 0);    // after it has faded

    EXPECT_FALSE(platform::speaker_render_wav("/nonexistent-dir/x.wav", 0, 1000));
}

// The SDL back end without a usable audio device: everything goes on, silent,
// and the user tick stays on the cooperative tick chain.
int g_user_ticks = 0;
void count_user_tick() { ++g_user_ticks; }

TEST_F(SpeakerTest, NoAudioDeviceRunsSilently) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    platform::set_backend(platform::Backend::Sdl);
    EXPECT_FALSE(platform::speaker_open_audio());
    g_user_ticks = 0;
    platform::set_user_tick_handler(&count_user_tick);
    platform::speaker_set_divisor(1000);
    platform::speaker_on();
    EXPECT_TRUE(platform::speaker_is_on());
    EXPECT_FALSE(platform::speaker_audio_active());
    platform::delay_us(120000);  // real time: a little over two ticks
    platform::speaker_off();
    EXPECT_GE(g_user_ticks, 2);
    platform::set_user_tick_handler(nullptr);
    platform::set_backend(platform::Backend::Headless);
}

// With a device (SDL's file-writing driver), the callback plays the tone and
// counts the user ticks itself.
TEST_F(SpeakerTest, AudioDevicePlaysTheSpeaker) {
    const std::string path = ::testing::TempDir() + "speaker_test_" + std::to_string(::getpid()) + ".raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
    platform::set_backend(platform::Backend::Sdl);
    g_user_ticks = 0;
    platform::set_user_tick_handler(&count_user_tick);
    if (!platform::speaker_audio_active()) {
        platform::set_backend(platform::Backend::Headless);
        GTEST_SKIP() << "SDL has no disk audio driver here";
    }
    const std::uint32_t rate = platform::speaker_sample_rate();
    platform::speaker_set_divisor(platform::speaker_divisor_for(1000));
    platform::speaker_on();
    platform::delay_us(250000);
    platform::speaker_off();
    platform::delay_us(50000);
    platform::set_user_tick_handler(nullptr);
    platform::speaker_close_audio();
    platform::set_backend(platform::Backend::Headless);
    EXPECT_GE(g_user_ticks, 2);

    std::ifstream f(path, std::ios::binary);
    std::vector<char> raw((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    std::remove(path.c_str());
    std::vector<float> x;
    for (std::size_t i = 0; i + 1 < raw.size(); i += 2) {
        x.push_back(static_cast<std::int16_t>((raw[i] & 0xFF) | (raw[i + 1] << 8)) / 32768.0f);
    }
    ASSERT_GT(x.size(), rate / 10);
    EXPECT_GT(amplitude_at(x, platform::speaker_frequency(platform::speaker_divisor_for(1000)), rate), 0.05);
}

// An audio output the test drives: a clock the test sets and a fill routine
// the test calls, buffer by buffer, as a browser page's output would.
class DrivenOutputHost final : public platform::Host {
public:
    platform::Backend kind() const override { return platform::Backend::Headless; }
    bool start(std::string&) override { return true; }
    std::uint64_t now_us() override { return now; }
    void sleep_us(std::uint64_t us) override { now += us; }
    bool virtual_time() const override { return false; }
    void advance_us(std::uint64_t) override {}
    std::uint64_t wait_grain_us() const override { return 0; }
    bool open_window(int, int) override { return true; }
    void close_window() override {}
    bool window_open() const override { return false; }
    void show_frame(std::span<const std::uint32_t>, const platform::FrameRect&) override {}
    void pump_events() override {}
    void wait_events(std::uint64_t) override {}
    bool input_exhausted() const override { return true; }
    void pointer_take_over() override {}
    void warp_pointer(int, int) override {}
    void text_entry(platform::TextEntry) override {}
    std::uint32_t open_audio(platform::AudioFill f) override {
        fill = f;
        return kRate;
    }
    void close_audio() override { fill = nullptr; }
    void lock_audio() override {}
    void unlock_audio() override {}

    std::uint64_t now = 1000000;
    platform::AudioFill fill = nullptr;
};

constexpr int kBuffer = 2048;
constexpr std::uint64_t kBufferUs = std::uint64_t{kBuffer} * 1000000u / kRate;

class RestingOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        test_support::quiet_headless_speaker();
        platform::speaker_close_audio();  // an earlier test may have tried one
        platform::use_host_for_tests(host);
        platform::reset_tick_handlers();
        g_user_ticks = 0;
        platform::set_user_tick_handler(&count_user_tick);
        ASSERT_TRUE(platform::speaker_audio_active());
    }
    void TearDown() override {
        platform::set_user_tick_handler(nullptr);
        platform::speaker_off();
        platform::speaker_close_audio();
        platform::set_backend(platform::Backend::Headless);
    }
    // One buffer a buffer's time after the last, as the output asks for it
    // (none while it rests: silence); the samples played are kept, and the
    // output rests when it may.
    void play_buffer() {
        host.now += kBufferUs;
        std::vector<std::int16_t> b(kBuffer);
        if (!platform::speaker_output_resting()) host.fill(b);
        played.insert(played.end(), b.begin(), b.end());
        platform::run_due_ticks();
        if (platform::speaker_output_may_rest()) platform::speaker_output_rests();
    }
    // The tick chain while the output rests, every 10 ms.
    void wait_resting(std::uint64_t us) {
        for (std::uint64_t end = host.now + us; host.now < end;) {
            host.now += 10000;
            platform::run_due_ticks();
        }
    }
    // A tone of `us` as the program plays it; the output, resting, is woken
    // before the program gives its time away.
    void tone(std::uint64_t us) {
        platform::speaker_set_divisor(platform::speaker_divisor_for(1000));
        platform::speaker_on();
        if (platform::speaker_output_resting() && platform::speaker_output_wanted()) {
            platform::speaker_output_resumes();
        }
        host.now += us;
        platform::speaker_off();
    }
    // Samples from the first sound on, up to the last.
    std::size_t sounding() const {
        std::size_t first = played.size(), last = 0;
        for (std::size_t i = 0; i < played.size(); ++i) {
            if (played[i] != 0) {
                first = std::min(first, i);
                last = i;
            }
        }
        return first < played.size() ? last - first + 1 : 0;
    }

    DrivenOutputHost host;
    std::vector<std::int16_t> played;
};

TEST_F(RestingOutputTest, RestsAfterAQuarterSecondOfSilenceAndTheChainCountsTicksMeanwhile) {
    platform::speaker_set_divisor(platform::speaker_divisor_for(1000));
    platform::speaker_on();
    for (int i = 0; i < 40; ++i) play_buffer();
    EXPECT_FALSE(platform::speaker_output_resting());  // the speaker is on
    platform::speaker_off();
    for (int i = 0; i < 5 && !platform::speaker_output_resting(); ++i) play_buffer();
    EXPECT_FALSE(platform::speaker_output_resting());  // under a quarter of a second
    for (int i = 0; i < 3 && !platform::speaker_output_resting(); ++i) play_buffer();
    ASSERT_TRUE(platform::speaker_output_resting());
    EXPECT_FALSE(platform::speaker_audio_keeps_time());
    EXPECT_FALSE(platform::speaker_output_wanted());
    // Resting, the ticks keep coming from the chain.
    const int before = g_user_ticks;
    wait_resting(1000000);
    EXPECT_NEAR(g_user_ticks - before, 18, 1);
}

TEST_F(RestingOutputTest, SoundPendingKeepsTheOutputGoing) {
    static bool pending = true;
    platform::set_sound_pending([] { return pending; });
    for (int i = 0; i < 60; ++i) play_buffer();
    EXPECT_FALSE(platform::speaker_output_resting());
    EXPECT_TRUE(platform::speaker_output_wanted());
    pending = false;
    for (int i = 0; i < 30; ++i) play_buffer();
    EXPECT_TRUE(platform::speaker_output_resting());
    platform::set_sound_pending(nullptr);
}

// The output comes back late (a browser takes its time): the tone that
// woke it keeps its length, and no user tick is counted twice.
TEST_F(RestingOutputTest, TheToneThatWakesTheOutputKeepsItsLengthAndTicksAreCountedOnce) {
    // The tone as the wave plays it: 50 ms, then its fade.
    platform::SquareWave wave(kRate);
    wave.set(true, platform::speaker_divisor_for(1000));
    std::vector<float> reference = render(wave, 0.05);
    wave.set(false, platform::speaker_divisor_for(1000));
    const std::vector<float> fade = render(wave, 0.01);
    reference.insert(reference.end(), fade.begin(), fade.end());
    std::size_t tone_samples = 0;
    for (std::size_t i = 0; i < reference.size(); ++i) {
        if (std::lround(reference[i] * 32767.0f) != 0) tone_samples = i + 1;
    }
    const std::uint64_t start = host.now;
    for (int i = 0; i < 30; ++i) play_buffer();
    ASSERT_TRUE(platform::speaker_output_resting());
    wait_resting(3000000);
    played.clear();
    for (const std::uint64_t late : {std::uint64_t{10000}, std::uint64_t{500000}}) {
        tone(50000);
        wait_resting(late);  // the chain still counts
        for (int i = 0; i < 40; ++i) play_buffer();
        EXPECT_NEAR(static_cast<double>(sounding()), static_cast<double>(tone_samples), 2.0) << late;
        ASSERT_TRUE(platform::speaker_output_resting()) << late;
        played.clear();
    }
    const std::uint64_t ticks = platform::ticks_at(host.now) - platform::ticks_at(start);
    // (The output stays behind the clock by up to half a second after its
    // second start: the ticks of that stretch are still to come.)
    EXPECT_LE(g_user_ticks, static_cast<int>(ticks) + 1);
    EXPECT_GE(g_user_ticks, static_cast<int>(ticks) - 12);
}

// Music that wakes the output: its ticks run on the chain until the output
// is back and then in the output, each once, so the note keeps its length.
int g_music_ticks = -1;  // -1: no music; else ticks since it started
void note_of_five_ticks() {
    if (g_music_ticks < 0) return;
    ++g_music_ticks;
    if (g_music_ticks == 1) platform::speaker_on();
    if (g_music_ticks == 6) {
        platform::speaker_off();
        g_music_ticks = -1;
    }
}

TEST_F(RestingOutputTest, MusicThatWakesTheOutputKeepsItsTicks) {
    platform::set_user_tick_handler(&note_of_five_ticks);
    platform::set_sound_pending([] { return g_music_ticks >= 0; });
    platform::speaker_set_divisor(platform::speaker_divisor_for(1000));
    for (int i = 0; i < 30; ++i) play_buffer();
    ASSERT_TRUE(platform::speaker_output_resting());
    wait_resting(1000000);
    played.clear();
    g_music_ticks = 0;
    ASSERT_TRUE(platform::speaker_output_wanted());
    platform::speaker_output_resumes();
    wait_resting(150000);  // the output comes back late; the chain steps the music
    for (int i = 0; i < 40; ++i) play_buffer();
    const double five_ticks = 5.0 * 65536 / 1193182 * kRate;
    // (Ticks fall on the output's samples from its return on: up to one
    // tick off where the chain hands them over.)
    EXPECT_NEAR(static_cast<double>(sounding()), five_ticks, five_ticks / 5);
    platform::set_sound_pending(nullptr);
}

}  // namespace
