#include "platform/speaker.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/clock.hpp"
#include "platform/exit_steps.hpp"
#include "platform/host.hpp"
#include "platform/square_wave.hpp"
#include "platform/user_tick.hpp"
#include "platform/wav_writer.hpp"

namespace platform {
namespace {

std::atomic<std::uint16_t> g_divisor{0};
std::atomic<bool> g_on{false};

// ---- headless log -------------------------------------------------------

constexpr std::size_t kLogCap = std::size_t{1} << 18;
std::vector<SpeakerChange> g_log;
bool g_log_full = false;

void log_change(bool on, std::uint16_t divisor) {
    if (g_log.size() >= kLogCap) {
        g_log_full = true;
        return;
    }
    g_log.push_back({now_us(), on, divisor});
}

// ---- audio device ---------------------------------------------------------

// Changes made outside the audio callback, in time order; the main program
// writes, the callback reads.
struct QueuedChange {
    std::uint64_t at_us;
    bool on;
    std::uint16_t divisor;
};
constexpr unsigned kQueueSize = 1024;
std::array<QueuedChange, kQueueSize> g_queue;
std::atomic<unsigned> g_queue_read{0};
std::atomic<unsigned> g_queue_write{0};

struct Audio {
    std::unique_ptr<SquareWave> wave;
    std::uint32_t rate = 0;
    std::uint64_t samples = 0;    // samples produced so far
    std::uint64_t tick = 1;       // the next user tick
    std::uint64_t last_us = 0;    // clock at the previous callback
    std::vector<float> scratch;
    std::vector<QueuedChange> due;
    std::vector<int> due_at;
    // Resting (speaker_output_rests): how long the output has been silent
    // with nothing to come, and after a rest the first fill to come and the
    // time of the first change it plays.  `lag_us` holds the output behind
    // the clock by what the restart took, so that changes keep their
    // spacing; it stays 0 for an output that never rests.
    std::uint64_t silent_us = 0;
    bool restarting = false;
    std::uint64_t restart_us = 0;
    std::uint64_t lag_us = 0;
};
Audio g_audio;
std::atomic<bool> g_device{false};  // an audio output plays
std::atomic<std::uint64_t> g_callback_us{0};  // clock at the latest callback
// A device whose callback has not run for this long no longer keeps time.
constexpr std::uint64_t kStalledUs = 250000;
bool g_audio_tried = false;
std::atomic<bool> g_resting{false};
std::atomic<SoundPending> g_pending{nullptr};
// An output that has been silent this long, with nothing to come, may rest
// (the card table clicks once a second while it waits for the player).
constexpr std::uint64_t kRestAfterUs = 250000;

bool sound_pending() {
    const SoundPending pending = g_pending.load();
    return pending != nullptr && pending();
}

// The wave being rendered when the code runs inside the audio callback.
thread_local SquareWave* t_callback_wave = nullptr;

void emit(bool on, std::uint16_t divisor) {
    if (t_callback_wave != nullptr) {
        t_callback_wave->set(on, divisor);
        return;
    }
    if (host().virtual_time()) {
        log_change(on, divisor);
    }
    if (g_device.load()) {
        const unsigned w = g_queue_write.load(std::memory_order_relaxed);
        if (w - g_queue_read.load(std::memory_order_acquire) < kQueueSize) {
            g_queue[w % kQueueSize] = {now_us(), on, divisor};
            g_queue_write.store(w + 1, std::memory_order_release);
        }
    }
}

// First sample of user tick k: the tick is 65536 / 1193182 s.
std::uint64_t tick_sample(std::uint64_t k, std::uint32_t rate) {
    const std::uint64_t num = k * std::uint64_t{kTickDivisor} * rate;
    return (num + kPitHz - 1) / kPitHz;
}

// The first fill after a rest.  The output comes back a moment after the
// first change that woke it (a browser takes tens of milliseconds): this
// buffer starts at that change, and the output stays behind the clock by
// the difference, so that the changes keep their spacing.  The tick chain
// counted the user ticks until now; the output takes them over from the
// present on, as the chain hands them over when a stalled output comes back.
void restart_after_rest(Audio& a, std::uint64_t now, std::uint64_t span, int n) {
    a.restarting = false;
    a.lag_us = now > a.restart_us + span ? now - a.restart_us - span : 0;
    a.last_us = 0;
    const std::uint64_t ahead = a.lag_us * a.rate / 1000000u;
    while (tick_sample(a.tick, a.rate) < a.samples + static_cast<std::uint64_t>(n) + ahead) {
        ++a.tick;
    }
}

// The audio output's fill routine, on the output's thread.
void fill_audio(std::span<std::int16_t> samples) {
    if (!g_device.load()) {
        std::fill(samples.begin(), samples.end(), std::int16_t{0});
        return;
    }
    Audio& a = g_audio;
    const int n = static_cast<int>(samples.size());
    if (a.scratch.size() < static_cast<std::size_t>(n)) {
        a.scratch.resize(n);  // only if the driver changed its buffer size
    }

    // Changes of the main program since the last callback, spread over this
    // buffer as they were spread in time.
    const std::uint64_t now = now_us();
    g_callback_us.store(now);
    const std::uint64_t span = std::max<std::uint64_t>(1, std::uint64_t{static_cast<unsigned>(n)} * 1000000u / a.rate);
    if (a.restarting) {
        restart_after_rest(a, now, span, n);
    }
    const std::uint64_t t1 = now - std::min(now, a.lag_us);
    const std::uint64_t t0 = a.last_us != 0 && a.last_us < t1 ? a.last_us : (t1 > span ? t1 - span : 0);
    a.last_us = t1;
    a.due.clear();
    a.due_at.clear();
    const unsigned w = g_queue_write.load(std::memory_order_acquire);
    unsigned r = g_queue_read.load(std::memory_order_relaxed);
    for (; r != w; ++r) {
        const QueuedChange c = g_queue[r % kQueueSize];
        if (a.lag_us != 0 && c.at_us > t1) {
            break;  // the output is behind the clock: for a later buffer
        }
        const std::uint64_t rel = c.at_us > t0 ? c.at_us - t0 : 0;
        a.due.push_back(c);
        a.due_at.push_back(static_cast<int>(std::min<std::uint64_t>(rel * n / std::max<std::uint64_t>(1, t1 - t0), n - 1)));
    }
    g_queue_read.store(r, std::memory_order_release);

    t_callback_wave = a.wave.get();
    std::size_t e = 0;
    int pos = 0;
    while (pos < n) {
        while (e < a.due.size() && a.due_at[e] <= pos) {
            a.wave->set(a.due[e].on, a.due[e].divisor);
            ++e;
        }
        std::uint64_t next_tick = tick_sample(a.tick, a.rate);
        while (next_tick <= a.samples) {
            run_user_tick();
            ++a.tick;
            next_tick = tick_sample(a.tick, a.rate);
        }
        int end = n;
        if (e < a.due.size()) {
            end = std::min(end, a.due_at[e]);
        }
        end = static_cast<int>(std::min<std::uint64_t>(end, pos + (next_tick - a.samples)));
        a.wave->render(std::span<float>(a.scratch.data() + pos, static_cast<std::size_t>(end - pos)));
        a.samples += static_cast<std::uint64_t>(end - pos);
        pos = end;
    }
    t_callback_wave = nullptr;

    bool silent = true;
    for (int i = 0; i < n; ++i) {
        const auto v = static_cast<std::int16_t>(std::lround(std::clamp(a.scratch[i], -1.0f, 1.0f) * 32767.0f));
        samples[static_cast<std::size_t>(i)] = v;
        silent = silent && v == 0;
    }
    const bool quiet = silent && !g_on.load() && r == g_queue_write.load(std::memory_order_acquire) && !sound_pending();
    a.silent_us = quiet ? a.silent_us + span : 0;
}

void close_at_exit() { speaker_close_audio(); }

}  // namespace

void speaker_set_divisor(std::uint16_t divisor) {
    const std::uint16_t old = g_divisor.exchange(divisor);
    if (old != divisor && g_on.load()) {
        emit(true, divisor);
    }
}

std::uint16_t speaker_divisor() { return g_divisor.load(); }

void speaker_on() {
    if (t_callback_wave == nullptr && !g_audio_tried) {
        speaker_open_audio();
    }
    if (!g_on.exchange(true)) {
        emit(true, g_divisor.load());
    }
}

void speaker_off() {
    if (g_on.exchange(false)) {
        emit(false, g_divisor.load());
    }
}

bool speaker_is_on() { return g_on.load(); }

std::uint16_t speaker_divisor_for(std::int32_t hz) {
    if (hz <= 0) {
        return 0;
    }
    return static_cast<std::uint16_t>(std::clamp<std::int64_t>(kSpeakerClockHz / hz, 1, 65535));
}

double speaker_frequency(std::uint16_t divisor) {
    return static_cast<double>(kSpeakerClockHz) / (divisor == 0 ? 65536.0 : divisor);
}

bool speaker_open_audio() {
    if (g_device.load()) {
        return true;
    }
    // A virtual clock has no real-time output: the sound goes to the log.
    if (g_audio_tried || host().virtual_time()) {
        return false;
    }
    g_audio_tried = true;
    const std::uint32_t rate = host().open_audio(&fill_audio);
    if (rate == 0) {
        return false;
    }
    {
        // The output plays silence until it is marked open.
        host().lock_audio();
        g_audio.rate = rate;
        g_audio.wave = std::make_unique<SquareWave>(g_audio.rate);
        g_audio.wave->set(g_on.load(), g_divisor.load());
        g_audio.samples = 0;
        g_audio.tick = 1;
        g_audio.last_us = 0;
        g_audio.silent_us = 0;
        g_audio.restarting = false;
        g_audio.lag_us = 0;
        g_audio.scratch.assign(4096, 0.0f);
        g_audio.due.reserve(kQueueSize);
        g_audio.due_at.reserve(kQueueSize);
        g_queue_read.store(g_queue_write.load());
        g_callback_us.store(now_us());
        g_device.store(true);
        host().unlock_audio();
    }
    set_exit_step(ExitStep::Audio, &close_at_exit);
    return true;
}

void speaker_close_audio() {
    if (g_device.exchange(false)) {
        host().close_audio();  // waits for a running fill to finish
        g_audio.wave.reset();
    }
    g_resting.store(false);
    g_audio_tried = false;
}

bool speaker_audio_active() { return g_device.load(); }

bool speaker_audio_keeps_time() {
    return speaker_audio_active() && now_us() - g_callback_us.load() < kStalledUs;
}

std::uint32_t speaker_sample_rate() { return speaker_audio_active() ? g_audio.rate : 0; }

void set_sound_pending(SoundPending query) { g_pending.store(query); }

bool speaker_output_may_rest() {
    return g_device.load() && !g_resting.load() && g_audio.silent_us >= kRestAfterUs;
}

void speaker_output_rests() {
    if (!g_device.load() || g_resting.exchange(true)) {
        return;
    }
    g_callback_us.store(0);  // the tick chain counts the user ticks from now
}

bool speaker_output_resting() { return g_resting.load(); }

bool speaker_output_wanted() {
    return g_on.load() || g_queue_read.load() != g_queue_write.load() || sound_pending();
}

void speaker_output_resumes() {
    if (!g_resting.exchange(false)) {
        return;
    }
    Audio& a = g_audio;
    const unsigned r = g_queue_read.load();
    a.restart_us = r != g_queue_write.load() ? g_queue[r % kQueueSize].at_us : now_us();
    a.restarting = true;
    a.silent_us = 0;
}

SpeakerLock::SpeakerLock() : locked_(g_device.load()) {
    if (locked_) {
        host().lock_audio();
    }
}

SpeakerLock::~SpeakerLock() {
    if (locked_) {
        host().unlock_audio();
    }
}

std::span<const SpeakerChange> speaker_log() { return g_log; }
bool speaker_log_full() { return g_log_full; }
void speaker_clear_log() {
    g_log.clear();
    g_log_full = false;
}

bool speaker_render_wav(const std::string& path, std::uint64_t from_us, std::uint64_t to_us,
                        std::uint32_t sample_rate) {
    if (sample_rate == 0 || to_us < from_us) {
        return false;
    }
    WavWriter wav(path, sample_rate);
    if (!wav.ok()) {
        return false;
    }
    SquareWave wave(sample_rate);
    auto sample_at = [&](std::uint64_t us) {
        return (us - from_us) * sample_rate / 1000000u;
    };
    std::size_t i = 0;
    for (; i < g_log.size() && g_log[i].at_us <= from_us; ++i) {
        wave.set(g_log[i].on, g_log[i].divisor);
    }
    std::vector<float> chunk;
    std::uint64_t done = 0;
    const std::uint64_t total = sample_at(to_us);
    auto render_to = [&](std::uint64_t upto) {
        while (done < upto) {
            chunk.resize(static_cast<std::size_t>(std::min<std::uint64_t>(upto - done, 4096)));
            wave.render(chunk);
            wav.write(chunk);
            done += chunk.size();
        }
    };
    for (; i < g_log.size() && g_log[i].at_us < to_us; ++i) {
        render_to(sample_at(g_log[i].at_us));
        wave.set(g_log[i].on, g_log[i].divisor);
    }
    render_to(total);
    return wav.close();
}

}  // namespace platform
