#include "platform/display_options.hpp"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/clock.hpp"
#include "platform/host_adapters.hpp"
#include "platform/host_events.hpp"

namespace platform {
namespace {

DisplayOptions g_options;
bool g_quit = false;

[[noreturn]] void fail(const std::string& program, const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", program.c_str(), message.c_str());
    std::exit(2);
}

}  // namespace

const DisplayOptions& display_options() { return g_options; }
void set_display_options(const DisplayOptions& options) {
    g_options = options;
    display_set_mono_look(options.mono);
}

const char* display_usage() {
    return "  --headless        run without a window\n"
           "  --scale N         window size factor 1..8 (default: fit the desktop)\n"
           "  --no-aspect       square pixels instead of the 4:3 picture\n"
           "  --mono LOOK       monochrome screens in white, green or amber\n"
           "  --adapter NAME    pretend the PC has this display adapter (vga, ega, hgc, cga, mda, ...)\n";
}

void start_display(const std::string& program, int& argc, char** argv) {
    DisplayOptions o = g_options;
    int out = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        auto value = [&](std::string_view name) -> std::string_view {
            if (a.size() > name.size() && a.substr(0, name.size()) == name && a[name.size()] == '=') {
                return a.substr(name.size() + 1);
            }
            if (i + 1 >= argc) {
                fail(program, std::string(name) + " needs a value");
            }
            return argv[++i];
        };
        auto is = [&](std::string_view name) {
            return a == name || (a.size() > name.size() && a.substr(0, name.size()) == name && a[name.size()] == '=');
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--no-aspect") {
            o.aspect = false;
        } else if (is("--scale")) {
            const std::string v(value("--scale"));
            char* end = nullptr;
            const long n = std::strtol(v.c_str(), &end, 10);
            if (v.empty() || *end != '\0' || n < 1 || n > 8) {
                fail(program, "--scale wants a whole number from 1 to 8");
            }
            o.scale = static_cast<int>(n);
        } else if (is("--adapter")) {
            HostAdapters h;
            if (!parse_host_adapters(value("--adapter"), h)) {
                fail(program, "--adapter wants vga, ega, ega-mono, mcga, cga, hgc, hgc-plus, incolor, mda or none "
                              "(two joined by '+')");
            }
            set_host_adapters(h);
        } else if (is("--mono")) {
            const std::string_view v = value("--mono");
            if (v == "white") {
                o.mono = MonoLook::White;
            } else if (v == "green") {
                o.mono = MonoLook::Green;
            } else if (v == "amber") {
                o.mono = MonoLook::Amber;
            } else {
                fail(program, "--mono wants white, green or amber");
            }
        } else {
            argv[out++] = argv[i];
        }
    }
    argc = out;
    argv[argc] = nullptr;
    set_display_options(o);
    display_set_title(program);
    if (o.headless) {
        set_backend(Backend::Headless);
        return;
    }
    // Without a desktop session SDL would fall back to an invisible
    // off-screen driver (or print errors of its own); say plainly what to do
    // instead.  A driver named in SDL_VIDEODRIVER is taken as asked.
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    const bool asked = chosen != nullptr && *chosen != '\0';
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const bool session = (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
    const char* no_display = "no display found; run it in a graphical desktop session, or with --headless";
    if (!asked && !session) {
        fail(program, no_display);
    }
    if (!asked) {
        // Only the session's own kind of display is tried.
        const bool has_x11 = x11 != nullptr && *x11 != '\0';
        const bool has_wayland = wayland != nullptr && *wayland != '\0';
        if (has_x11 != has_wayland) {
            SDL_SetHint(SDL_HINT_VIDEODRIVER, has_x11 ? "x11" : "wayland");
        }
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        fail(program, no_display);
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!asked && driver != nullptr && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        fail(program, no_display);
    }
    set_backend(Backend::Sdl);
}

void wait_until_closed() {
    if (backend() != Backend::Sdl) {
        return;
    }
    while (!g_quit) {
        wait_host_events(55000);
    }
}

bool quit_requested() { return g_quit; }
void set_quit_requested(bool requested) { g_quit = requested; }

}  // namespace platform
