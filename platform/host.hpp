// The host machine behind the platform layer: one small interface with one
// implementation per back end, chosen once when the display starts.
//
//   sdl       a real window, keyboard, mouse and audio device (sdl_host.cpp,
//             sdl_audio.cpp); the host's monotonic clock.  A module of its
//             own, loaded when chosen (window_module.hpp)
//   headless  no window, a virtual clock that waits advance at once, the
//             input script as the only input (headless_host.cpp)
//   web       the page in a browser (a build with Emscripten): a canvas,
//             the page's keyboard and mouse events, Web Audio, the
//             browser's clock (web_host.cpp, web_host.js)
//
// Everything else in the platform layer (display pages, presentation, the
// speaker, the tick chain, the keyboard and mouse-driver stand-ins) is
// written once against this interface.  A further back end is one more
// implementation and one more enumerator, not edits across the layer.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace platform {

enum class Backend { Sdl, Headless, Web };

// A rectangle of screen pixels (w == 0: none).
struct FrameRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// Fills an audio buffer with 16-bit mono samples; called on the audio
// output's own thread.
using AudioFill = void (*)(std::span<std::int16_t> samples);

class Host {
public:
    virtual ~Host() = default;
    virtual Backend kind() const = 0;

    // Whether this back end can serve a program here (a window needs a
    // display); `error` says why not, in one line.
    virtual bool start(std::string& error) = 0;

    // ---- time
    virtual std::uint64_t now_us() = 0;
    // Waits without pumping (a real sleep, or the virtual clock moved on).
    virtual void sleep_us(std::uint64_t us) = 0;
    // A virtual clock: waits take no real time, and advance_us moves it.
    virtual bool virtual_time() const = 0;
    virtual void advance_us(std::uint64_t us) = 0;
    // Below this a wait for events is too coarse and a plain sleep is used
    // (0: waits are exact).
    virtual std::uint64_t wait_grain_us() const = 0;

    // ---- the window
    // Opens (or resizes) the window for a screen of width x height pixels;
    // true without a window as well, since there is nothing to fail.
    virtual bool open_window(int width, int height) = 0;
    virtual void close_window() = 0;
    virtual bool window_open() const = 0;
    // Shows a frame of 0xAARRGGBB pixels of the current screen size, which
    // differs from the frame shown before only inside `changed` (the whole
    // screen after a mode change).
    virtual void show_frame(std::span<const std::uint32_t> argb, const FrameRect& changed) = 0;

    // ---- input
    // Delivers the pending host events (deliver_host_event) and presents the
    // shown page when it changed.
    virtual void pump_events() = 0;
    // Sleeps until a host event arrives or max_us pass, then pumps and runs
    // the due timer ticks.
    virtual void wait_events(std::uint64_t max_us) = 0;
    // True when no input can come any more (a headless script has ended).
    virtual bool input_exhausted() const = 0;
    // The program draws its own pointer: the host's cursor is hidden, and
    // moved along when the program moves the pointer.
    virtual void pointer_take_over() = 0;
    virtual void warp_pointer(int x, int y) = 0;

    // ---- audio
    // Opens the audio output, which then calls `fill` for every buffer; the
    // answer is the sample rate, 0 when there is no output (with a one-line
    // note on standard error where one was expected).  The output may start
    // a moment later, or, failing then (said in one line), never call
    // `fill` at all, like an output that has stalled.  lock_audio works from
    // the start.
    virtual std::uint32_t open_audio(AudioFill fill) = 0;
    virtual void close_audio() = 0;
    // Holds off the fill routine while held (the main program's side of
    // state shared with it).
    virtual void lock_audio() = 0;
    virtual void unlock_audio() = 0;
};

// The implementation in use.  The default is the headless one, so that tests
// and tools never open a window by accident.
Host& host();
// Sets the implementation in use; a back end that this build does not have
// (SDL in a browser build, the web one on the desktop), or whose module
// cannot be loaded (window_module.hpp), leaves it unchanged and answers
// false, with the reason in one line in `why` when given.
bool set_backend(Backend b, std::string* why = nullptr);
Backend backend();
// Tests: a host of their own in use (one that stands for an audio output,
// say) until set_backend chooses again.
void use_host_for_tests(Host& h);
// The back end with a real screen in this build: the SDL window on the
// desktop, the page in a browser build.
Backend window_backend();

}  // namespace platform
