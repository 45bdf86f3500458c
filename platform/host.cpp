#include "platform/host.hpp"

#include "platform/headless_host.hpp"
#ifdef __EMSCRIPTEN__
#include "platform/web_host.hpp"
#else
#include "platform/window_module.hpp"
#endif

namespace platform {
namespace {
Host* g_host = nullptr;
}  // namespace

Host& host() {
    if (g_host == nullptr) {
        g_host = &headless_host();
    }
    return *g_host;
}

// Which back ends a build has is decided here, once: a browser build has no
// SDL, a desktop build no browser; there the SDL window is a module loaded
// when it is first chosen.
bool set_backend(Backend b, std::string* why) {
    Host* chosen = nullptr;
    std::string error = "this build has no such back end";
    switch (b) {
        case Backend::Headless: chosen = &headless_host(); break;
#ifdef __EMSCRIPTEN__
        case Backend::Web: chosen = &web_host(); break;
        case Backend::Sdl: break;
#else
        case Backend::Sdl: chosen = load_window_host(error); break;
        case Backend::Web: break;
#endif
    }
    if (chosen == nullptr) {
        if (why != nullptr) *why = error;
        return false;
    }
    g_host = chosen;
    // A real clock counts from here at the latest.
    static_cast<void>(g_host->now_us());
    return true;
}

Backend window_backend() {
#ifdef __EMSCRIPTEN__
    return Backend::Web;
#else
    return Backend::Sdl;
#endif
}

Backend backend() { return host().kind(); }

void use_host_for_tests(Host& h) { g_host = &h; }

}  // namespace platform
