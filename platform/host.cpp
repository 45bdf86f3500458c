#include "platform/host.hpp"

#include "platform/headless_host.hpp"
#include "platform/sdl_host.hpp"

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

void set_backend(Backend b) {
    switch (b) {
        case Backend::Sdl: g_host = &sdl_host(); break;
        case Backend::Headless: g_host = &headless_host(); break;
    }
    // A real clock counts from here at the latest.
    static_cast<void>(g_host->now_us());
}

Backend backend() { return host().kind(); }

}  // namespace platform
