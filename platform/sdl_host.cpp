// The SDL back end: the host's clock, and the window, which presents the
// shown page, keeps Alt+Enter (fullscreen) and F12 (screenshot) for itself
// and hands every other key, pointer and quit event to the program's
// host-event sink, beside the input script's events when a script was given.
// The audio output is in sdl_audio.cpp.
//
// Scaling.  A 640 x 350 screen was shown on a 4:3 monitor, so its pixels
// are taller than wide.  With aspect correction on, the picture keeps 4:3
// whatever the screen's pixel count; without it, pixels are square.  The
// page is first enlarged by whole factors with nearest-pixel sampling to at
// least the size on the window, then smoothly reduced to it: edges stay
// sharp and rows of unequal height are avoided.
//
// Presenting.  With a graphics card the renderer does the scaling: the
// changed part of the page is uploaded and the picture drawn again on the
// card.  Without one, the renderer's GL is a software rasterizer that spends
// milliseconds on every frame, so the picture is drawn by the processor into
// the window's own pixels instead (picture_scaler.hpp), and only the window
// rows that show a changed part of the page are redrawn and sent.  A new
// X window is painted black by the server itself (black_by_server), while
// the program goes on starting; the first picture is then sent whole.
#include "platform/sdl_host.hpp"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/clock.hpp"
#include "platform/display.hpp"
#include "platform/display_options.hpp"
#include "platform/host_events.hpp"
#include "platform/picture_scaler.hpp"
#include "platform/scripted_events.hpp"
#include "platform/sdl_audio.hpp"
#include "platform/timer_ticks.hpp"
#include "platform/video_start_env.hpp"
#include "platform/window_module.hpp"
#include "platform/window_scale.hpp"

namespace platform {
namespace {

struct Window {
    SDL_Window* window = nullptr;
    int width = 0, height = 0;       // screen pixels
    bool fullscreen = false;
    bool has_frame = false;
    int mouse_x = 0, mouse_y = 0;    // in screen pixels
    // With a graphics card: the renderer.
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* page = nullptr;     // the screen, one texel per pixel
    SDL_Texture* sharp = nullptr;    // enlarged by whole factors
    int sharp_w = 0, sharp_h = 0;
    // Without one: the window's own pixels (renderer == nullptr).
    PictureScaler scaler;
    std::vector<std::uint32_t> frame;    // the frame shown, screen pixels
    std::vector<std::uint32_t> staging;  // for a window of another pixel format
    SDL_Surface* surface = nullptr;      // the window pixels drawn last
    SDL_Rect drawn{};                    // where the picture is on them
    // Black is being painted by the X server (black_by_server) and no
    // picture was sent since: a pointer move waits for the first picture
    // (moving it would wait for the server), and is then made.
    bool black_pending = false;
    SDL_Point black_size{};                  // the window pixels painted
    std::optional<SDL_Point> deferred_warp;  // in screen pixels
};

Window g;

// Height of the picture for a screen of w x h pixels, in square pixels.
int picture_height(int w, int h) { return display_options().aspect ? w * 3 / 4 : h; }

// The window's size in its own pixels (they differ from its points on
// high-density screens).
void output_size(int& w, int& h) {
    w = 0;
    h = 0;
    if (g.renderer != nullptr) {
        SDL_GetRendererOutputSize(g.renderer, &w, &h);
    } else if (g.window != nullptr) {
        SDL_GetWindowSizeInPixels(g.window, &w, &h);
    }
}

// The picture on an output of ow x oh pixels: centred, as large as fits.
SDL_Rect picture_rect(int ow, int oh) {
    const int pw = g.width;
    const int ph = picture_height(g.width, g.height);
    SDL_Rect r{0, 0, ow, oh};
    if (static_cast<long>(ow) * ph > static_cast<long>(oh) * pw) {
        r.w = static_cast<int>(static_cast<long>(oh) * pw / ph);
    } else {
        r.h = static_cast<int>(static_cast<long>(ow) * ph / pw);
    }
    r.x = (ow - r.w) / 2;
    r.y = (oh - r.h) / 2;
    return r;
}

SDL_Rect picture_rect() {
    int ow = 0, oh = 0;
    output_size(ow, oh);
    return picture_rect(ow, oh);
}

void render_on_card() {
    const SDL_Rect dst = picture_rect();
    const int fx = std::max(1, (dst.w + g.width - 1) / g.width);
    const int fy = std::max(1, (dst.h + g.height - 1) / g.height);
    const int sw = g.width * fx, sh = g.height * fy;
    if (g.sharp == nullptr || sw != g.sharp_w || sh != g.sharp_h) {
        if (g.sharp != nullptr) {
            SDL_DestroyTexture(g.sharp);
        }
        g.sharp = SDL_CreateTexture(g.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, sw, sh);
        g.sharp_w = sw;
        g.sharp_h = sh;
        if (g.sharp != nullptr) {
            SDL_SetTextureScaleMode(g.sharp, SDL_ScaleModeLinear);
        }
    }
    SDL_SetRenderDrawColor(g.renderer, 0, 0, 0, 255);
    if (g.sharp != nullptr && (sw != dst.w || sh != dst.h) && SDL_SetRenderTarget(g.renderer, g.sharp) == 0) {
        SDL_RenderCopy(g.renderer, g.page, nullptr, nullptr);
        SDL_SetRenderTarget(g.renderer, nullptr);
        SDL_RenderClear(g.renderer);
        SDL_RenderCopy(g.renderer, g.sharp, nullptr, &dst);
    } else {
        SDL_SetRenderTarget(g.renderer, nullptr);
        SDL_RenderClear(g.renderer);
        SDL_RenderCopy(g.renderer, g.page, nullptr, &dst);
    }
    SDL_RenderPresent(g.renderer);
}

// True while every pixel of the frame is black (as at the program's start).
bool all_black(std::span<const std::uint32_t> frame) {
    return std::all_of(frame.begin(), frame.end(), [](std::uint32_t p) { return (p & 0xFFFFFFu) == 0; });
}

// The few X library calls made here directly, from the library SDL loaded.
template <typename F>
F x11_call(const char* name) {
    static void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    return x11 != nullptr ? reinterpret_cast<F>(dlsym(x11, name)) : nullptr;
}

// Has the X server paint the window (w x h pixels) black by itself, without
// waiting for it; false when the window is not an X one.  A new window's
// first drawing costs the server a good while (its screen memory is touched
// for the first time), which it now spends while the program goes on
// starting, instead of while the program waits for a black picture to be
// shown; the first picture then finds the server ready.
bool black_by_server(int w, int h) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (g.window == nullptr || SDL_GetWindowWMInfo(g.window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return false;
    }
    static const auto create_gc = x11_call<decltype(&XCreateGC)>("XCreateGC");
    static const auto set_foreground = x11_call<decltype(&XSetForeground)>("XSetForeground");
    static const auto fill_rectangle = x11_call<decltype(&XFillRectangle)>("XFillRectangle");
    static const auto free_gc = x11_call<decltype(&XFreeGC)>("XFreeGC");
    static const auto flush = x11_call<decltype(&XFlush)>("XFlush");
    static const auto black_pixel = x11_call<decltype(&XBlackPixel)>("XBlackPixel");
    static const auto default_screen = x11_call<decltype(&XDefaultScreen)>("XDefaultScreen");
    if (create_gc == nullptr || set_foreground == nullptr || fill_rectangle == nullptr || free_gc == nullptr ||
        flush == nullptr || black_pixel == nullptr || default_screen == nullptr) {
        return false;
    }
    Display* display = info.info.x11.display;
    const ::Window window = info.info.x11.window;
    GC gc = create_gc(display, window, 0, nullptr);
    if (gc == nullptr) {
        return false;
    }
    set_foreground(display, gc, black_pixel(display, default_screen(display)));
    fill_rectangle(display, window, gc, 0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h));
    free_gc(display, gc);
    flush(display);
    g.black_size = SDL_Point{w, h};
    return true;
}

void warp_now(int x, int y);

// A new window's pixels (fresh shared memory, each page costing a fault when
// first written) are written once on another thread while the program goes
// on starting, so that the first picture is drawn into memory already there.
// Nothing else touches them until pixels_ready() has waited for it.
struct PixelToucher {
    std::thread thread;
    ~PixelToucher() {
        if (thread.joinable()) thread.join();
    }
};
PixelToucher g_pixel_toucher;

void touch_pixels_aside(const SDL_Surface* s) {
    if (s == nullptr || s->pixels == nullptr) {
        return;
    }
    void* pixels = s->pixels;
    const auto bytes = static_cast<std::size_t>(s->pitch) * static_cast<std::size_t>(s->h);
    try {
        g_pixel_toucher.thread = std::thread([pixels, bytes] { std::memset(pixels, 0, bytes); });
    } catch (const std::system_error&) {
        // No thread: the first picture writes them.
    }
}

void pixels_ready() {
    if (g_pixel_toucher.thread.joinable()) {
        g_pixel_toucher.thread.join();
    }
}

// Draws the picture into the window's pixels and sends them: the whole
// window, or (changed given, and the window as it was at the last drawing)
// only the rows and columns that show the changed screen pixels.
void render_on_surface(const FrameRect* changed) {
    pixels_ready();
    SDL_Surface* s = SDL_GetWindowSurface(g.window);
    if (s == nullptr || g.frame.size() < static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height)) {
        return;
    }
    const SDL_Rect dst = picture_rect(s->w, s->h);
    if (dst.w <= 0 || dst.h <= 0) {
        return;
    }
    const bool whole = changed == nullptr || s != g.surface || !SDL_RectEquals(&dst, &g.drawn) ||
                       !g.scaler.configured_for(g.width, g.height, dst.w, dst.h);
    if (!g.scaler.configured_for(g.width, g.height, dst.w, dst.h)) {
        g.scaler.configure(g.width, g.height, dst.w, dst.h);
    }
    const FrameRect out = whole ? FrameRect{0, 0, dst.w, dst.h} : g.scaler.affected(*changed);
    if (out.w <= 0 || out.h <= 0) {
        return;
    }
    const bool painted = g.black_pending && g.black_size.x == s->w && g.black_size.y == s->h;
    const bool dark = whole && all_black(g.frame);
    if (dark && (painted || black_by_server(s->w, s->h))) {
        // The window's pixels are left as they are: the first picture is
        // drawn whole (g.surface is not set).
        g.black_pending = true;
        return;
    }
    const Uint32 black = SDL_MapRGB(s->format, 0, 0, 0);
    if (whole) {
        // The bands beside the picture; the picture covers the rest.
        const SDL_Rect bands[4] = {{0, 0, s->w, dst.y},
                                   {0, dst.y + dst.h, s->w, s->h - dst.y - dst.h},
                                   {0, dst.y, dst.x, dst.h},
                                   {dst.x + dst.w, dst.y, s->w - dst.x - dst.w, dst.h}};
        for (const SDL_Rect& band : bands) {
            if (band.w > 0 && band.h > 0) SDL_FillRect(s, &band, black);
        }
    }
    const int at_x = dst.x + out.x, at_y = dst.y + out.y;
    if (dark) {
        // A screen still dark (the program's first clearing): nothing to scale.
        SDL_FillRect(s, &dst, black);
    } else {
        if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) {
            return;
        }
        auto* first_row = static_cast<std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(at_y) * s->pitch;
        const Uint32 format = s->format->format;
        if (format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888) {
            g.scaler.scale(g.frame, out, reinterpret_cast<std::uint32_t*>(first_row) + at_x,
                           static_cast<std::size_t>(s->pitch) / sizeof(std::uint32_t));
        } else {
            g.staging.resize(static_cast<std::size_t>(out.w) * static_cast<std::size_t>(out.h));
            g.scaler.scale(g.frame, out, g.staging.data(), static_cast<std::size_t>(out.w));
            SDL_ConvertPixels(out.w, out.h, SDL_PIXELFORMAT_ARGB8888, g.staging.data(), out.w * 4, format,
                              first_row + static_cast<std::ptrdiff_t>(at_x) * s->format->BytesPerPixel, s->pitch);
        }
        if (SDL_MUSTLOCK(s)) {
            SDL_UnlockSurface(s);
        }
    }
    g.surface = s;
    g.drawn = dst;
    if (whole) {
        SDL_UpdateWindowSurface(g.window);
    } else {
        const SDL_Rect sent{at_x, at_y, out.w, out.h};
        SDL_UpdateWindowSurfaceRects(g.window, &sent, 1);
    }
    g.black_pending = false;
    if (g.deferred_warp) {
        const SDL_Point to = *g.deferred_warp;
        g.deferred_warp.reset();
        warp_now(to.x, to.y);
    }
}

void render() {
    if (g.window == nullptr || !g.has_frame) {
        return;
    }
    if (g.renderer != nullptr) {
        render_on_card();
    } else {
        render_on_surface(nullptr);
    }
}

// The frame the desktop puts around the window, once it has told; until
// then (and before there is a window) a title bar is allowed for.
WindowFrame window_frame() {
    int top = 0, left = 0, bottom = 0, right = 0;
    if (g.window != nullptr && SDL_GetWindowBordersSize(g.window, &top, &left, &bottom, &right) == 0) {
        return {left, top, right, bottom};
    }
    return kTitleBarAllowance;
}

int default_scale(int w, int ph) {
    if (display_options().scale > 0) {
        return display_options().scale;
    }
    SDL_Rect usable{0, 0, 1024, 768};
    SDL_GetDisplayUsableBounds(g.window != nullptr ? std::max(SDL_GetWindowDisplayIndex(g.window), 0) : 0, &usable);
    return fitting_scale(w, ph, usable.w, usable.h, window_frame());
}

void to_screen(int wx, int wy, int& sx, int& sy) {
    // Window points to window pixels (they differ on high-density screens).
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(g.window, &ww, &wh);
    output_size(ow, oh);
    const long px = static_cast<long>(wx) * ow / std::max(ww, 1);
    const long py = static_cast<long>(wy) * oh / std::max(wh, 1);
    const SDL_Rect r = picture_rect();
    sx = static_cast<int>(std::clamp((px - r.x) * g.width / std::max(r.w, 1), 0L, static_cast<long>(g.width - 1)));
    sy = static_cast<int>(std::clamp((py - r.y) * g.height / std::max(r.h, 1), 0L, static_cast<long>(g.height - 1)));
}

// The window point at the centre of screen pixel (sx, sy): the inverse of
// to_screen.
void to_window(int sx, int sy, int& wx, int& wy) {
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(g.window, &ww, &wh);
    output_size(ow, oh);
    const SDL_Rect r = picture_rect();
    const long px = r.x + (2L * sx + 1) * r.w / (2L * std::max(g.width, 1));
    const long py = r.y + (2L * sy + 1) * r.h / (2L * std::max(g.height, 1));
    wx = static_cast<int>(px * ww / std::max(ow, 1));
    wy = static_cast<int>(py * wh / std::max(oh, 1));
}

std::uint16_t host_mods(Uint16 m) {
    std::uint16_t out = 0;
    if (m & KMOD_LSHIFT) out |= kModShiftLeft;
    if (m & KMOD_RSHIFT) out |= kModShiftRight;
    if (m & KMOD_CTRL) out |= kModCtrl;
    if (m & KMOD_ALT) out |= kModAlt;
    if (m & KMOD_SCROLL) out |= kModScrollLock;
    if (m & KMOD_NUM) out |= kModNumLock;
    if (m & KMOD_CAPS) out |= kModCapsLock;
    return out;
}

void send(HostEvent e) {
    e.x = g.mouse_x;
    e.y = g.mouse_y;
    deliver_host_event(e);
}

void screenshot() {
    const std::string name = reserve_screenshot_name(display_title());
    if (name.empty() || !display_write_png(name)) {
        // The name was reserved by an empty file of ours: it goes too.
        if (!name.empty()) std::remove(name.c_str());
        std::fprintf(stderr, "%s: could not write a screenshot\n", display_title().c_str());
        return;
    }
    std::fprintf(stderr, "%s: screenshot %s\n", display_title().c_str(), name.c_str());
}

void handle(const SDL_Event& ev) {
    switch (ev.type) {
        case SDL_QUIT: {
            HostEvent e;
            e.type = HostEventType::Quit;
            send(e);
            break;
        }
        case SDL_WINDOWEVENT:
            if (ev.window.event == SDL_WINDOWEVENT_EXPOSED || ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                render();
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const SDL_Keysym& k = ev.key.keysym;
            const bool down = ev.type == SDL_KEYDOWN;
            if ((k.scancode == SDL_SCANCODE_RETURN || k.scancode == SDL_SCANCODE_KP_ENTER) && (k.mod & KMOD_ALT)) {
                if (down && ev.key.repeat == 0 && g.window != nullptr) {
                    g.fullscreen = !g.fullscreen;
                    pixels_ready();
                    SDL_SetWindowFullscreen(g.window, g.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
                    render();
                }
                break;
            }
            if (k.scancode == SDL_SCANCODE_F12) {
                if (down && ev.key.repeat == 0) {
                    screenshot();
                }
                break;
            }
            HostEvent e;
            e.type = down ? HostEventType::KeyDown : HostEventType::KeyUp;
            e.scancode = static_cast<int>(k.scancode);
            e.repeat = ev.key.repeat != 0;
            e.mods = host_mods(k.mod);
            send(e);
            break;
        }
        case SDL_MOUSEMOTION: {
            if (g.window == nullptr) break;
            to_screen(ev.motion.x, ev.motion.y, g.mouse_x, g.mouse_y);
            HostEvent e;
            e.type = HostEventType::MouseMove;
            send(e);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (g.window == nullptr) break;
            int b = -1;
            if (ev.button.button == SDL_BUTTON_LEFT) b = 0;
            if (ev.button.button == SDL_BUTTON_RIGHT) b = 1;
            if (ev.button.button == SDL_BUTTON_MIDDLE) b = 2;
            if (b < 0) break;
            to_screen(ev.button.x, ev.button.y, g.mouse_x, g.mouse_y);
            HostEvent e;
            e.type = ev.type == SDL_MOUSEBUTTONDOWN ? HostEventType::ButtonDown : HostEventType::ButtonUp;
            e.button = b;
            send(e);
            break;
        }
        default:
            break;
    }
}

void close_sdl_window();

// Whether the renderer is worth trying: always when a driver was asked for
// by name; otherwise not on a machine without a graphics device, whose GL
// could only be a software rasterizer (and would cost a slow start).
bool renderer_wanted() {
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (asked != nullptr && *asked != '\0') {
        return true;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || (std::strcmp(driver, "x11") != 0 && std::strcmp(driver, "wayland") != 0)) {
        return true;
    }
    std::error_code ec;
    return std::filesystem::exists("/dev/dri", ec) || std::filesystem::exists("/dev/nvidia0", ec);
}

// True for a renderer that draws on the processor: the software one, or GL
// served by a software rasterizer (as under a virtual X server).
bool renderer_on_processor(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) != 0) {
        return true;
    }
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if ((asked != nullptr && *asked != '\0') || info.name == nullptr || std::strncmp(info.name, "opengl", 6) != 0) {
        return false;
    }
    // The renderer's context is current once it is made.
    constexpr unsigned kGlRenderer = 0x1F01;
    using GetString = const unsigned char* (*)(unsigned);
    const auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const auto* name = get_string != nullptr ? reinterpret_cast<const char*>(get_string(kGlRenderer)) : nullptr;
    if (name == nullptr) {
        return false;
    }
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"}) {
        if (std::strstr(name, soft) != nullptr) {
            return true;
        }
    }
    return false;
}

// The window's own pixels, drawn without a renderer (SDL would otherwise
// put a renderer behind them as well).
bool surface_usable() {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_GetWindowSurface(g.window) != nullptr;
}

// For a new window, the renderer (g.renderer, or none for the window's own
// pixels); then its page for a screen of width x height pixels.
bool choose_presenter(bool new_window, int width, int height) {
    if (new_window) {
        if (renderer_wanted()) {
            g.renderer = SDL_CreateRenderer(g.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
            if (g.renderer != nullptr && renderer_on_processor(g.renderer)) {
                SDL_DestroyRenderer(g.renderer);
                g.renderer = nullptr;
            }
        }
        if (g.renderer == nullptr && !surface_usable()) {
            g.renderer = SDL_CreateRenderer(g.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
            if (g.renderer == nullptr) {
                g.renderer = SDL_CreateRenderer(g.window, -1, SDL_RENDERER_SOFTWARE);
            }
            if (g.renderer == nullptr) {
                return false;
            }
        }
        if (g.renderer == nullptr) {
            // The server starts painting at once, before the program's
            // first (black) picture.
            const SDL_Surface* s = SDL_GetWindowSurface(g.window);
            g.black_pending = s != nullptr && black_by_server(s->w, s->h);
            if (g.black_pending) {
                touch_pixels_aside(s);
            }
        }
    }
    if (g.renderer == nullptr) {
        g.frame.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0xFF000000u);
        return true;
    }
    if (g.page != nullptr) {
        SDL_DestroyTexture(g.page);
    }
    g.page = SDL_CreateTexture(g.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (g.page == nullptr) {
        return false;
    }
    SDL_SetTextureScaleMode(g.page, SDL_ScaleModeNearest);
    return true;
}

// The display going away (the X server stopped, the connection broken).
// Xlib would end the program from inside the call that found out, and the
// exit steps would then wait for ever on the dead connection.  Instead the
// display is marked gone, nothing touches it again, and the program is
// told as when its window is closed.
bool g_display_gone = false;
bool g_gone_told = false;

extern "C" int note_display_gone(Display*) {
    if (!g_display_gone) std::fprintf(stderr, "%s: the display went away\n", display_title().c_str());
    g_display_gone = true;
    return 0;
}

extern "C" void stay_after_display_gone(Display*, void*) { g_display_gone = true; }

// Asks the X library (the one SDL loaded) to call the two above: the note
// in any version, the return instead of the exit where it can (1.7 on;
// without it the program still ends, with code 1, and no longer hangs).
void watch_display(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (x11 == nullptr) return;
    using IoHandler = int (*)(Display*);
    using ExitHandler = void (*)(Display*, void*);
    if (void* f = dlsym(x11, "XSetIOErrorHandler")) {
        reinterpret_cast<IoHandler (*)(IoHandler)>(f)(&note_display_gone);
    }
    if (void* f = dlsym(x11, "XSetIOErrorExitHandler")) {
        reinterpret_cast<void (*)(Display*, ExitHandler, void*)>(f)(info.info.x11.display, &stay_after_display_gone,
                                                                   nullptr);
    }
}

// Moves the system's pointer to the centre of screen pixel (x, y) when it is
// over the window.
void warp_now(int x, int y) {
    if (g.window == nullptr || g_display_gone || (SDL_GetWindowFlags(g.window) & SDL_WINDOW_MOUSE_FOCUS) == 0) {
        return;
    }
    int wx = 0, wy = 0;
    to_window(x, y, wx, wy);
    SDL_WarpMouseInWindow(g.window, wx, wy);
}

bool open_sdl_window(int width, int height) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return false;
    }
    const int ph = picture_height(width, height);
    const int s = default_scale(width, ph);
    const bool new_window = g.window == nullptr;
    if (new_window) {
        g.window = SDL_CreateWindow(display_title().c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width * s,
                                    ph * s, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (g.window == nullptr) {
            return false;
        }
        // Shown, the window has its frame: the size again with the frame
        // as it is.
        if (const int framed = default_scale(width, ph); framed != s) {
            SDL_SetWindowSize(g.window, width * framed, ph * framed);
            SDL_SetWindowPosition(g.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        }
        watch_display(g.window);
        // Hiding the pointer (as a program with a mouse does next) makes the
        // window library wait for an answer of the X server the first time.
        // Asked now, the question does not wait behind the black painting
        // that follows (black_by_server), and the hiding needs no answer.
        const int pointer_shown = SDL_ShowCursor(SDL_QUERY);
        SDL_ShowCursor(SDL_DISABLE);
        SDL_ShowCursor(pointer_shown);
    } else if (width != g.width || height != g.height) {
        pixels_ready();
        SDL_SetWindowSize(g.window, width * s, ph * s);
    }
    if (!choose_presenter(new_window, width, height)) {
        close_sdl_window();
        return false;
    }
    g.width = width;
    g.height = height;
    g.has_frame = false;
    return true;
}

void close_sdl_window() {
    pixels_ready();
    if (g_display_gone) {
        g = Window{};  // nothing of it can be taken down any more
        return;
    }
    if (g.sharp != nullptr) SDL_DestroyTexture(g.sharp);
    if (g.page != nullptr) SDL_DestroyTexture(g.page);
    if (g.renderer != nullptr) SDL_DestroyRenderer(g.renderer);
    if (g.window != nullptr) SDL_DestroyWindow(g.window);
    const bool had_window = g.window != nullptr;
    g = Window{};
    if (had_window) {
        SDL_PumpEvents();  // lets the window vanish at once
    }
}

void show_sdl_frame(std::span<const std::uint32_t> argb, const FrameRect& changed) {
    const auto w = static_cast<std::size_t>(g.width);
    if (g.window == nullptr || argb.size() < w * static_cast<std::size_t>(g.height)) {
        return;
    }
    FrameRect r{std::max(changed.x, 0), std::max(changed.y, 0), 0, 0};
    r.w = std::min(changed.x + changed.w, g.width) - r.x;
    r.h = std::min(changed.y + changed.h, g.height) - r.y;
    if (!g.has_frame) {
        r = FrameRect{0, 0, g.width, g.height};
    }
    if (r.w <= 0 || r.h <= 0) {
        return;
    }
    const std::size_t first = static_cast<std::size_t>(r.y) * w + static_cast<std::size_t>(r.x);
    if (g.renderer != nullptr) {
        if (g.page == nullptr) {
            return;
        }
        const SDL_Rect rect{r.x, r.y, r.w, r.h};
        SDL_UpdateTexture(g.page, &rect, argb.data() + first, g.width * 4);
        g.has_frame = true;
        render_on_card();
        return;
    }
    for (int y = 0; y < r.h; ++y) {
        const std::size_t at = first + static_cast<std::size_t>(y) * w;
        std::copy_n(argb.data() + at, r.w, g.frame.data() + at);
    }
    const bool whole = !g.has_frame;
    g.has_frame = true;
    render_on_surface(whole ? nullptr : &r);
}

std::chrono::steady_clock::time_point start_point() {
    static const auto start = std::chrono::steady_clock::now();
    return start;
}

void poll(std::uint64_t now) {
    if (g_display_gone) {
        if (!g_gone_told) {
            g_gone_told = true;
            HostEvent quit;
            quit.type = HostEventType::Quit;
            deliver_host_event(quit);
        }
        deliver_scripted_events(now);
        return;
    }
    SDL_Event ev;
    while (SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_PollEvent(&ev) != 0) {
        handle(ev);
    }
    deliver_scripted_events(now);
    display_present();
}

class SdlHost final : public Host {
public:
    Backend kind() const override { return Backend::Sdl; }

    // Without a desktop session SDL would fall back to an invisible
    // off-screen driver (or print errors of its own); say plainly what to do
    // instead.  A driver named in SDL_VIDEODRIVER is taken as asked.
    bool start(std::string& error) override {
        const char* chosen = std::getenv("SDL_VIDEODRIVER");
        const bool asked = chosen != nullptr && *chosen != '\0';
        const char* x11 = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        const bool has_x11 = x11 != nullptr && *x11 != '\0';
        const bool has_wayland = wayland != nullptr && *wayland != '\0';
        error = "no display found; run it in a graphical desktop session, or with --headless";
        if (!asked && !has_x11 && !has_wayland) {
            return false;
        }
        if (!asked && has_x11 != has_wayland) {
            // Only the session's own kind of display is tried.
            SDL_SetHint(SDL_HINT_VIDEODRIVER, has_x11 ? "x11" : "wayland");
        }
        bool started = false;
        {
            const VideoStartEnvironment quiet_start;
            started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        }
        if (!started) {
            return false;
        }
        const char* driver = SDL_GetCurrentVideoDriver();
        if (!asked && driver != nullptr && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return false;
        }
        error.clear();
        return true;
    }

    std::uint64_t now_us() override {
        const auto d = std::chrono::steady_clock::now() - start_point();
        return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(d).count());
    }
    void sleep_us(std::uint64_t us) override { std::this_thread::sleep_for(std::chrono::microseconds(us)); }
    bool virtual_time() const override { return false; }
    void advance_us(std::uint64_t) override {}
    // SDL waits for events in whole milliseconds.
    std::uint64_t wait_grain_us() const override { return 2000; }

    bool open_window(int width, int height) override { return !g_display_gone && open_sdl_window(width, height); }
    void close_window() override { close_sdl_window(); }
    bool window_open() const override { return g.window != nullptr && !g_display_gone; }
    void show_frame(std::span<const std::uint32_t> argb, const FrameRect& changed) override {
        show_sdl_frame(argb, changed);
    }

    void pump_events() override { poll(now_us()); }

    void wait_events(std::uint64_t max_us) override {
        display_present();
        if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || g_display_gone) {
            sleep_us(max_us);
        } else {
            SDL_WaitEventTimeout(nullptr, window_wait_ms(max_us, now_us()));
        }
        poll(now_us());
        run_due_ticks();
    }

    bool input_exhausted() const override { return false; }

    void pointer_take_over() override {
        if (g.window != nullptr && !g_display_gone) {
            SDL_ShowCursor(SDL_DISABLE);
        }
    }

    void warp_pointer(int x, int y) override {
        if (g.window == nullptr || g_display_gone ||
            (SDL_GetWindowFlags(g.window) & SDL_WINDOW_MOUSE_FOCUS) == 0) {
            return;
        }
        if (x == g.mouse_x && y == g.mouse_y) {
            return;
        }
        if (g.black_pending) {
            g.deferred_warp = SDL_Point{x, y};
            return;
        }
        warp_now(x, y);
    }

    // The window's keys arrive as key events from its keyboard.
    void text_entry(TextEntry) override {}

    std::uint32_t open_audio(AudioFill fill) override { return sdl_open_audio(fill); }
    void close_audio() override { sdl_close_audio(); }
    void lock_audio() override { sdl_lock_audio(); }
    void unlock_audio() override { sdl_unlock_audio(); }
};

}  // namespace
}  // namespace platform

platform::Host* zk_window_host(int interface_version) {
    if (interface_version != platform::kWindowModuleInterface) {
        return nullptr;
    }
    // Never destroyed: the exit steps may still close the window.
    static platform::Host& h = *new platform::SdlHost;
    return &h;
}
