#include "platform/host.hpp"

#include "platform/headless_host.hpp"
#ifdef __EMSCRIPTEN__
#include "platform/web_host.hpp"
#else
#include "platform/sdl_host.hpp"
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
// SDL, a desktop build no browser.
bool set_backend(Backend b) {
    switch (b) {
        case Backend::Headless: g_host = &headless_host(); break;
#ifdef __EMSCRIPTEN__
        case Backend::Web: g_host = &web_host(); break;
        case Backend::Sdl: return false;
#else
        case Backend::Sdl: g_host = &sdl_host(); break;
        case Backend::Web: return false;
#endif
    }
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

}  // namespace platform
