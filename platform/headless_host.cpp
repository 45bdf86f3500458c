/*
 * Implements the Host interface with no window and no audio, and with a microsecond clock that
 * moves only when something waits or advances it. Sleeps and advances add to the clock at once.
 * pump_events hands out the scripted events due at the current virtual time. wait_events steps the
 * clock tick by tick, so timer tick routines and scripted events run in time order. One instance,
 * created on first use and never freed, serves both headless_host and reset_virtual_clock.
 */
#include "platform/headless_host.hpp"

#include <algorithm>

#include "platform/clock.hpp"
#include "platform/scripted_events.hpp"
#include "platform/timer_ticks.hpp"

namespace platform {
namespace {

class HeadlessHost final : public Host {
public:
    Backend kind() const override { return Backend::Headless; }
    bool start(std::string&) override { return true; }

    std::uint64_t now_us() override { return virtual_us_; }
    void sleep_us(std::uint64_t us) override { virtual_us_ += us; }
    bool virtual_time() const override { return true; }
    void advance_us(std::uint64_t us) override { virtual_us_ += us; }
    // Zero tells callers that waits are exact, so they never fall back to a plain sleep.
    std::uint64_t wait_grain_us() const override { return 0; }
    void reset_clock() { virtual_us_ = 0; }

    bool open_window(int, int) override { return true; }
    void close_window() override {}
    // open_window succeeds, yet window_open stays false: no window ever exists.
    bool window_open() const override { return false; }
    void show_frame(std::span<const std::uint32_t>, const FrameRect&) override {}

    void pump_events() override { deliver_scripted_events(virtual_us_); }

    // The virtual clock moves tick by tick, so that every tick routine runs
    // at its own time, and stops early at a scripted event.
    void wait_events(std::uint64_t max_us) override {
        const std::uint64_t end = virtual_us_ + max_us;
        for (;;) {
            const std::uint64_t now = virtual_us_;
            // If now lies in tick n, the step goes to the start of tick n + 1, capped at the end
            // of the wait.
            std::uint64_t target = std::min(end, tick_start_us(ticks_at(now) + 1));
            const std::optional<std::uint64_t> next = next_scripted_event_us();
            if (next) {
                // An event already overdue clamps to now, so the clock never runs backwards, and
                // the wait ends after this pass.
                target = std::min(target, std::max(now, *next));
            }
            virtual_us_ = target;
            // Decided before delivery, since delivering consumes the event.
            const bool event_due = next && *next <= virtual_us_;
            deliver_scripted_events(virtual_us_);
            run_due_ticks();
            // Returns after the first pass that reaches an event, so the caller sees input as soon
            // as it exists. Otherwise it steps on to the next tick until end.
            if (event_due || virtual_us_ >= end) {
                return;
            }
        }
    }

    bool input_exhausted() const override { return scripted_events_left() == 0; }
    void pointer_take_over() override {}
    void warp_pointer(int, int) override {}
    void text_entry(TextEntry) override {}

    // The speaker keeps a log at virtual times instead (speaker.hpp).
    std::uint32_t open_audio(AudioFill) override { return 0; }
    void close_audio() override {}
    void lock_audio() override {}
    void unlock_audio() override {}

private:
    std::uint64_t virtual_us_ = 0;
};

// Never destroyed: the exit steps may still read the clock.
HeadlessHost& the_host() {
    static HeadlessHost& h = *new HeadlessHost;
    return h;
}

}  // namespace

Host& headless_host() { return the_host(); }

void reset_virtual_clock() { the_host().reset_clock(); }

}  // namespace platform
