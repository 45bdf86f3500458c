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

}  // namespace
