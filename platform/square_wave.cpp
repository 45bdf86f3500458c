#include "platform/square_wave.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/speaker.hpp"

namespace platform {
namespace {

constexpr int kSteps = 64;  // table entries per sample
constexpr int kSpan = 2 * SquareWave::kHalfWidth;
// Cut-off as a fraction of the sample rate: 19.2 kHz at 48 kHz.  The window's
// transition band then ends near half the sample rate, so what folds back
// from above it is far down.
constexpr double kCutoff = 0.40;

// residual[j] = (step response - 1) at j / kSteps samples after the start of
// the kernel; the step itself sits at kHalfWidth samples.
const std::vector<float>& residual_table() {
    static const std::vector<float> table = [] {
        constexpr int kFine = 16;  // integration steps per table entry
        const int n = kSpan * kSteps;
        std::vector<double> step(n + 1, 0.0);
        double sum = 0.0;
        double prev = 0.0;
        auto kernel = [](double t) {  // t in samples from the centre
            const double x = 2.0 * kCutoff * t;
            const double sinc = std::abs(x) < 1e-12 ? 1.0 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
            const double w = 0.42 + 0.5 * std::cos(std::numbers::pi * t / SquareWave::kHalfWidth) +
                             0.08 * std::cos(2.0 * std::numbers::pi * t / SquareWave::kHalfWidth);
            return 2.0 * kCutoff * sinc * w;
        };
        prev = kernel(-SquareWave::kHalfWidth);
        const double dt = 1.0 / (kSteps * kFine);
        for (int j = 1; j <= n; ++j) {
            for (int k = 1; k <= kFine; ++k) {
                const double t = -SquareWave::kHalfWidth + ((j - 1) * kFine + k) * dt;
                const double cur = kernel(t);
                sum += 0.5 * (prev + cur) * dt;
                prev = cur;
            }
            step[j] = sum;
        }
        std::vector<float> out(n + 1);
        for (int j = 0; j <= n; ++j) {
            out[j] = static_cast<float>(step[j] / sum - 1.0);
        }
        return out;
    }();
    return table;
}

}  // namespace

SquareWave::SquareWave(std::uint32_t sample_rate)
    : rate_(sample_rate == 0 ? 48000 : sample_rate), gain_step_(1000.0f / static_cast<float>(rate_)) {
    residual_table();
}

void SquareWave::set(bool on, std::uint16_t divisor) {
    const double count = divisor == 0 ? 65536.0 : divisor;
    const double hp = static_cast<double>(rate_) * count / (2.0 * kSpeakerClockHz);
    on_ = on;
    audible_ = hp >= 1.0;
    if (audible_) {
        if (half_period_ > 0.0 && !idle_) {
            to_edge_ *= hp / half_period_;  // keep the phase through a change of pitch
        }
        half_period_ = hp;
    }
    if (idle_ && on_ && audible_) {
        restart();
    }
}

void SquareWave::restart() {
    pending_.fill(0.0f);
    head_ = 0;
    level_ = kAmplitude;
    to_edge_ = half_period_;
    idle_ = false;
}

float SquareWave::next_sample() {
    if (idle_) {
        return 0.0f;
    }
    const auto& table = residual_table();
    while (to_edge_ <= 1.0) {
        // An edge at to_edge_ after the previous sample: correct the next
        // kSpan outputs by the band-limited step's deviation from a jump.
        const double frac = 1.0 - to_edge_;
        const float delta = -2.0f * level_;
        level_ = -level_;
        for (int k = 0; k < kSpan; ++k) {
            const double pos = (k + frac) * kSteps;
            const int i = static_cast<int>(pos);
            const float f = static_cast<float>(pos - i);
            const float r = table[i] + f * (table[i + 1] - table[i]);
            pending_[(head_ + k) % kSpan] += delta * r;
        }
        to_edge_ += half_period_;
    }
    to_edge_ -= 1.0;

    const bool target = on_ && audible_;
    if (target) {
        gain_ = std::min(1.0f, gain_ + gain_step_);
    } else {
        gain_ = std::max(0.0f, gain_ - gain_step_);
    }
    const float y = (level_ + pending_[head_]) * gain_;
    pending_[head_] = 0.0f;
    head_ = (head_ + 1) % kSpan;
    if (!target && gain_ == 0.0f) {
        idle_ = true;
    }
    return y;
}

void SquareWave::render(std::span<float> out) {
    for (float& s : out) {
        s = next_sample();
    }
}

}  // namespace platform
