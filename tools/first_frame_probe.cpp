// Preloaded into a game by tools/first_frame.sh: notes the moment the window
// first shows a picture that is not all black, writes how long that was
// after FIRST_FRAME_T0_NS (CLOCK_REALTIME nanoseconds, taken just before the
// program was started) to FIRST_FRAME_OUT, with the processor time its main
// thread (the one that presents) had used by then, and ends the program
// there.
//
// It stands in for the window library's presenting calls and hands them on
// to the library itself, which it finds among the libraries already loaded.
// With FIRST_FRAME_ALL=1 every presentation is written, and the program runs
// on.
#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

void* window_library() {
    static void* lib = dlopen("libSDL2-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD);
    return lib;
}

template <typename F>
F real(const char* name) {
    void* lib = window_library();
    return lib != nullptr ? reinterpret_cast<F>(dlsym(lib, name)) : nullptr;
}

double seconds_since_start() {
    const char* t0 = std::getenv("FIRST_FRAME_T0_NS");
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const double ns = static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
    return t0 != nullptr ? (ns - std::strtod(t0, nullptr)) / 1e9 : 0.0;
}

bool all_black(SDL_Surface* s) {
    if (s == nullptr || s->pixels == nullptr) {
        return true;
    }
    // (Quick, so as not to add to what is measured.)
    const int bpp = s->format->BytesPerPixel;
    const std::uint32_t colour = s->format->Rmask | s->format->Gmask | s->format->Bmask;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
        if (bpp == 4) {
            std::uint32_t any = 0;
            for (int x = 0; x < s->w; ++x) {
                std::uint32_t v;
                std::memcpy(&v, row + 4 * x, 4);
                any |= v;
            }
            if ((any & colour) != 0) {
                return false;
            }
            continue;
        }
        for (int x = 0; x < s->w * bpp; ++x) {
            if (row[x] != 0) {
                return false;
            }
        }
    }
    return true;
}

void presented(SDL_Surface* s, const char* how) {
    static bool done = false;
    const bool every = std::getenv("FIRST_FRAME_ALL") != nullptr;
    if (done && !every) {
        return;
    }
    const bool black = all_black(s);
    if (black && !every) {
        return;
    }
    const char* out = std::getenv("FIRST_FRAME_OUT");
    std::FILE* f = out != nullptr ? std::fopen(out, "a") : stderr;
    if (f != nullptr) {
        timespec cpu{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
        std::fprintf(f, "%.4f %.4f%s%s\n", seconds_since_start(),
                     static_cast<double>(cpu.tv_sec) + static_cast<double>(cpu.tv_nsec) / 1e9,
                     every ? (black ? " black " : " picture ") : "", every ? how : "");
        if (f != stderr) {
            std::fclose(f);
        }
    }
    done = true;
    if (!every) {
        _exit(0);
    }
}

}  // namespace

extern "C" int SDL_UpdateWindowSurface(SDL_Window* window) {
    static const auto next = real<int (*)(SDL_Window*)>("SDL_UpdateWindowSurface");
    const int r = next != nullptr ? next(window) : -1;
    static const auto surface = real<SDL_Surface* (*)(SDL_Window*)>("SDL_GetWindowSurface");
    presented(surface != nullptr ? surface(window) : nullptr, "whole");
    return r;
}

extern "C" int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
    static const auto next = real<int (*)(SDL_Window*, const SDL_Rect*, int)>("SDL_UpdateWindowSurfaceRects");
    const int r = next != nullptr ? next(window, rects, count) : -1;
    static const auto surface = real<SDL_Surface* (*)(SDL_Window*)>("SDL_GetWindowSurface");
    presented(surface != nullptr ? surface(window) : nullptr, "part");
    return r;
}

// With a graphics card the picture is read back before it is shown.
extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    static const auto next = real<void (*)(SDL_Renderer*)>("SDL_RenderPresent");
    static const auto size = real<int (*)(SDL_Renderer*, int*, int*)>("SDL_GetRendererOutputSize");
    static const auto create = real<SDL_Surface* (*)(Uint32, int, int, int, Uint32)>("SDL_CreateRGBSurfaceWithFormat");
    static const auto read = real<int (*)(SDL_Renderer*, const SDL_Rect*, Uint32, void*, int)>("SDL_RenderReadPixels");
    static const auto free_surface = real<void (*)(SDL_Surface*)>("SDL_FreeSurface");
    int w = 0, h = 0;
    SDL_Surface* copy = nullptr;
    if (size != nullptr && create != nullptr && read != nullptr && size(renderer, &w, &h) == 0 && w > 0 && h > 0) {
        copy = create(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (copy != nullptr && read(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, copy->pixels, copy->pitch) != 0) {
            free_surface(copy);
            copy = nullptr;
        }
    }
    if (next != nullptr) {
        next(renderer);
    }
    presented(copy, "renderer");
    if (copy != nullptr) {
        free_surface(copy);
    }
}
