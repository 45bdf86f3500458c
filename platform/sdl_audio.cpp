#include "platform/sdl_audio.hpp"

#include <SDL.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

namespace platform {
namespace {

// The rate the fill routine is called at, whatever the device's own: SDL
// converts.  Known before the device is open, so the program need not wait.
constexpr int kRate = 48000;

std::atomic<SDL_AudioDeviceID> g_device{0};
std::atomic<AudioFill> g_fill{nullptr};
// Held by the fill routine and by the main program's lock_audio; it exists
// before the device does, so state shared with the fill routine is guarded
// from the moment the output is asked for.  Recursive, as SDL's own device
// lock is: a tick handler running inside the fill routine may take it again.
std::recursive_mutex g_lock;
// Opens the device in the background: a sound server or card can take a
// good part of a second to answer (or to fail), and the window's first
// picture does not wait for it.  An SDL thread, whose SDL state SDL frees
// when it ends.
SDL_Thread* g_opener = nullptr;

void callback(void*, Uint8* stream, int len) {
    const std::lock_guard<std::recursive_mutex> lock(g_lock);
    const auto n = static_cast<std::size_t>(len) / sizeof(std::int16_t);
    g_fill.load()(std::span<std::int16_t>(reinterpret_cast<std::int16_t*>(stream), n));
}

int open_device(void*) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "sound: no audio (%s); playing silently\n", SDL_GetError());
        return 0;
    }
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = &callback;
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID dev = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (dev == 0) {
        std::fprintf(stderr, "sound: no audio device (%s); playing silently\n", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return 0;
    }
    g_device.store(dev);
    SDL_PauseAudioDevice(dev, 0);
    return 0;
}

// A driver named in SDL_AUDIODRIVER that this SDL does not have fails at
// once, as asked, instead of in the background.
bool driver_available() {
    const char* asked = std::getenv("SDL_AUDIODRIVER");
    if (asked == nullptr || *asked == '\0') {
        return true;
    }
    const std::string names = asked;
    for (std::size_t at = 0; at <= names.size();) {
        const std::size_t end = std::min(names.find(',', at), names.size());
        const std::string name = names.substr(at, end - at);
        for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
            if (SDL_strcasecmp(name.c_str(), SDL_GetAudioDriver(i)) == 0) {
                return true;
            }
        }
        at = end + 1;
    }
    std::fprintf(stderr, "sound: no audio (no audio driver %s here); playing silently\n", asked);
    return false;
}

}  // namespace

std::uint32_t sdl_open_audio(AudioFill fill) {
    if (!driver_available()) {
        return 0;
    }
    if (g_opener == nullptr) {
        g_fill.store(fill);
        g_opener = SDL_CreateThread(&open_device, "audio opener", nullptr);
        if (g_opener == nullptr) {
            open_device(nullptr);
        }
    }
    return kRate;
}

void sdl_close_audio() {
    if (g_opener != nullptr) {
        SDL_WaitThread(g_opener, nullptr);
        g_opener = nullptr;
    }
    const SDL_AudioDeviceID dev = g_device.exchange(0);
    if (dev != 0) {
        SDL_CloseAudioDevice(dev);  // waits for a running callback to finish
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void sdl_lock_audio() { g_lock.lock(); }
void sdl_unlock_audio() { g_lock.unlock(); }

}  // namespace platform
