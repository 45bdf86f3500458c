// The speaker's sound as samples: a square wave of 1193180 / divisor Hz that
// the speaker gate turns on and off.  A naive square wave sampled at 48 kHz
// turns the 10-15 kHz clicks of the games into loud low-frequency aliases, so
// every edge is drawn as a band-limited step (a windowed-sinc step response,
// looked up in a table), and the gate fades over a millisecond instead of
// switching, so tones start and stop without a pop.  The output is delayed by
// kHalfWidth samples (a third of a millisecond at 48 kHz).
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace platform {

class SquareWave {
public:
    static constexpr int kHalfWidth = 16;  // samples each side of an edge
    static constexpr float kAmplitude = 0.25f;

    explicit SquareWave(std::uint32_t sample_rate);

    // The speaker as the hardware would have it; divisor 0 counts as 65536.
    void set(bool on, std::uint16_t divisor);
    // Appends the next samples (-1..1).
    void render(std::span<float> out);
    std::uint32_t sample_rate() const { return rate_; }

private:
    float next_sample();
    void restart();

    std::uint32_t rate_;
    bool on_ = false;
    bool audible_ = false;      // the frequency lies below half the sample rate
    double half_period_ = 0.0;  // samples, of the last audible frequency
    double to_edge_ = 0.0;      // samples until the next edge
    float level_ = kAmplitude;  // the wave's settled level after every edge so far
    float gain_ = 0.0f;
    float gain_step_;
    bool idle_ = true;          // silent and faded out: nothing to compute
    std::array<float, 2 * kHalfWidth> pending_{};  // edge corrections still to come
    unsigned head_ = 0;
};

}  // namespace platform
