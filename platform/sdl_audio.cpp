#include "platform/sdl_audio.hpp"

#include <SDL.h>

#include <atomic>
#include <cstdio>

namespace platform {
namespace {

std::atomic<SDL_AudioDeviceID> g_device{0};
std::atomic<AudioFill> g_fill{nullptr};

void callback(void*, Uint8* stream, int len) {
    const auto n = static_cast<std::size_t>(len) / sizeof(std::int16_t);
    g_fill.load()(std::span<std::int16_t>(reinterpret_cast<std::int16_t*>(stream), n));
}

}  // namespace

std::uint32_t sdl_open_audio(AudioFill fill) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "sound: no audio (%s); playing silently\n", SDL_GetError());
        return 0;
    }
    g_fill.store(fill);
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = &callback;
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID dev = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (dev == 0) {
        std::fprintf(stderr, "sound: no audio device (%s); playing silently\n", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return 0;
    }
    g_device.store(dev);
    SDL_PauseAudioDevice(dev, 0);
    return static_cast<std::uint32_t>(have.freq > 0 ? have.freq : 48000);
}

void sdl_close_audio() {
    const SDL_AudioDeviceID dev = g_device.exchange(0);
    if (dev != 0) {
        SDL_CloseAudioDevice(dev);  // waits for a running callback to finish
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void sdl_lock_audio() {
    if (const SDL_AudioDeviceID dev = g_device.load()) {
        SDL_LockAudioDevice(dev);
    }
}

void sdl_unlock_audio() {
    if (const SDL_AudioDeviceID dev = g_device.load()) {
        SDL_UnlockAudioDevice(dev);
    }
}

}  // namespace platform
