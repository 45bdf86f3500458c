// The web back end: the browser's clock, the page's canvas, keyboard and
// mouse, and Web Audio.  The page's side is web_host.js; this file is the
// Host over it.
//
// Waiting.  A page must give the browser its thread back, or nothing is
// drawn and no key arrives.  The program's loops stay as they are: its waits
// suspend the program (Emscripten's asynchronous mode) until a page event or
// their time comes, and a program that pumps without waiting (a computer
// player at work, an animation) is suspended for a moment every few
// milliseconds, so the page is drawn and its input taken between.  Idle, the
// page sleeps in the browser's timer like the desktop program in its event
// wait.
//
// Sound.  The page's audio output runs only while something sounds: a moment
// after the last sound (the music's pauses between notes count as sound) it
// is suspended, and it starts again when the program turns the speaker on or
// queues music, before it next gives the browser its thread
// (platform/speaker.hpp says how the sound stays the same).
#include "platform/web_host.hpp"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/display.hpp"
#include "platform/display_options.hpp"
#include "platform/host_events.hpp"
#include "platform/scripted_events.hpp"
#include "platform/site_storage.hpp"
#include "platform/speaker.hpp"
#include "platform/timer_ticks.hpp"

extern "C" {
// web_host.js
int zk_web_start(const char* title);
void zk_web_open_window(int width, int height, int aspect);
void zk_web_close_window();
void zk_web_show_frame(const std::uint32_t* argb, int width, int height, int x, int y, int w, int h);
int zk_web_next_event(std::int32_t* out);
void zk_web_wait(int ms);
void zk_web_sleep(double ms);
void zk_web_pointer_take_over();
int zk_web_open_audio(std::int16_t* buffer, int capacity);
void zk_web_close_audio();
void zk_web_rest_audio();
void zk_web_resume_audio();
void zk_web_download(const char* name, const std::uint8_t* bytes, int size);

// Called by the page's audio node for every buffer it plays.
EMSCRIPTEN_KEEPALIVE void zk_web_fill_audio(int samples);
}

namespace platform {
namespace {

// Longest stretch the program runs without giving the browser its thread.
constexpr std::uint64_t kYieldEveryUs = 8000;
// The page's audio node asks for 2048 samples at a time.
constexpr int kAudioCapacity = 4096;

std::array<std::int16_t, kAudioCapacity> g_audio_buffer{};
std::atomic<AudioFill> g_fill{nullptr};

// The folder of the site's storage (web_host.js, ZkWeb.dir), the current
// folder when the storage could be opened.
constexpr const char* kStorageFolder = "/zank-kestrin";

// A page event as web_host.js hands it over: the fields of HostEvent.
constexpr int kEventFields = 7;

bool next_event(HostEvent& e) {
    std::array<std::int32_t, kEventFields> f{};
    if (zk_web_next_event(f.data()) == 0) {
        return false;
    }
    e = HostEvent{};
    e.type = static_cast<HostEventType>(f[0]);
    e.scancode = f[1];
    e.repeat = f[2] != 0;
    e.mods = static_cast<std::uint16_t>(f[3]);
    e.x = f[4];
    e.y = f[5];
    e.button = f[6];
    return true;
}

class WebHost final : public Host {
public:
    Backend kind() const override { return Backend::Web; }

    bool start(std::string& error) override {
        if (zk_web_start(display_title().c_str()) == 0) {
            error = "no page to draw on; open the game's page in a browser";
            return false;
        }
        std::error_code ec;
        if (std::filesystem::current_path(ec) == kStorageFolder) {
            set_site_storage_folder(std::string(kStorageFolder) + "/");
        }
        return true;
    }

    std::uint64_t now_us() override {
        // performance.now(): milliseconds since the page opened, finer than
        // a millisecond.
        return static_cast<std::uint64_t>(std::llround(emscripten_get_now() * 1000.0));
    }

    void sleep_us(std::uint64_t us) override {
        wake_audio();
        zk_web_sleep(static_cast<double>(us) / 1000.0);
        yielded_at_ = now_us();
    }

    bool virtual_time() const override { return false; }
    void advance_us(std::uint64_t) override {}
    // The browser's timers count whole milliseconds and are late by a few.
    std::uint64_t wait_grain_us() const override { return 4000; }

    bool open_window(int width, int height) override {
        zk_web_open_window(width, height, display_options().aspect ? 1 : 0);
        open_ = true;
        return true;
    }
    void close_window() override {
        zk_web_close_window();
        open_ = false;
    }
    bool window_open() const override { return open_; }

    void show_frame(std::span<const std::uint32_t> argb, const FrameRect& changed) override {
        const DisplayGeometry& g = display_geometry();
        if (argb.size() < static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height)) {
            return;
        }
        zk_web_show_frame(argb.data(), g.width, g.height, changed.x, changed.y, changed.w, changed.h);
    }

    void pump_events() override {
        poll();
        if (now_us() - yielded_at_ >= kYieldEveryUs) {
            wake_audio();
            zk_web_sleep(0);
            yielded_at_ = now_us();
            poll();
        }
    }

    void wait_events(std::uint64_t max_us) override {
        display_present();
        if (!held_) {
            wake_audio();
            zk_web_wait(window_wait_ms(max_us, now_us()));
            yielded_at_ = now_us();
        }
        poll();
        run_due_ticks();
    }

    bool input_exhausted() const override { return false; }
    void pointer_take_over() override { zk_web_pointer_take_over(); }
    // A page cannot move the player's pointer: the next real motion puts the
    // program's pointer back under it.
    void warp_pointer(int, int) override {}

    std::uint32_t open_audio(AudioFill fill) override {
        g_fill.store(fill);
        const int rate = zk_web_open_audio(g_audio_buffer.data(), kAudioCapacity);
        if (rate <= 0) {
            g_fill.store(nullptr);
            std::fprintf(stderr, "sound: the browser has no audio output; playing silently\n");
            return 0;
        }
        return static_cast<std::uint32_t>(rate);
    }
    void close_audio() override {
        zk_web_close_audio();
        g_fill.store(nullptr);
    }
    // One thread: the audio node's callback never runs while the program
    // does, so there is nothing to hold off.
    void lock_audio() override {}
    void unlock_audio() override {}

private:
    // The resting output starts again when a sound is due.
    static void wake_audio() {
        if (speaker_output_resting() && speaker_output_wanted()) {
            speaker_output_resumes();
            zk_web_resume_audio();
        }
    }

    // A click can be shorter than the program's step: the page may hold both
    // its press and its release when the program next looks.  The release
    // is then kept for the next pump, so that the program sees the button
    // down at least once, as it would with a longer click.
    void poll() {
        unsigned pressed = 0;  // bit per button pressed in this pump
        HostEvent e;
        for (;;) {
            if (held_) {
                e = *held_;
                held_.reset();
            } else if (!next_event(e)) {
                break;
            }
            const unsigned bit = 1u << (e.button & 3);
            if (e.type == HostEventType::ButtonUp && (pressed & bit) != 0) {
                held_ = e;
                break;
            }
            if (e.type == HostEventType::ButtonDown) {
                pressed |= bit;
            }
            deliver_host_event(e);
        }
        deliver_scripted_events(now_us());
        display_present();
    }

    bool open_ = false;
    std::uint64_t yielded_at_ = 0;
    std::optional<HostEvent> held_;  // a release kept for the next pump
};

}  // namespace

Host& web_host() {
    // Never destroyed: the exit steps may still close the window.
    static WebHost& h = *new WebHost;
    return h;
}

void web_download(std::string_view file_name, std::span<const std::uint8_t> bytes) {
    const std::string name(file_name);
    zk_web_download(name.c_str(), bytes.data(), static_cast<int>(bytes.size()));
}

}  // namespace platform

extern "C" void zk_web_fill_audio(int samples) {
    const auto n = static_cast<std::size_t>(std::clamp(samples, 0, platform::kAudioCapacity));
    const std::span<std::int16_t> out(platform::g_audio_buffer.data(), n);
    const platform::AudioFill fill = platform::g_fill.load();
    // (A buffer the output asks for after it was told to rest is silence.)
    if (fill == nullptr || platform::speaker_output_resting()) {
        std::fill(out.begin(), out.end(), std::int16_t{0});
        return;
    }
    fill(out);
    if (platform::speaker_output_may_rest()) {
        platform::speaker_output_rests();
        zk_web_rest_audio();
    }
}
