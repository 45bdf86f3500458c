#include "platform/clock.hpp"

#include <chrono>
#include <thread>

namespace platform {
namespace {

Backend g_backend = Backend::Headless;
std::uint64_t g_virtual_us = 0;

std::chrono::steady_clock::time_point start_point() {
    static const auto start = std::chrono::steady_clock::now();
    return start;
}

}  // namespace

void set_backend(Backend b) {
    g_backend = b;
    start_point();
}

Backend backend() { return g_backend; }

std::uint64_t now_us() {
    if (g_backend == Backend::Headless) {
        return g_virtual_us;
    }
    const auto d = std::chrono::steady_clock::now() - start_point();
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(d).count());
}

std::uint32_t now_ms() { return static_cast<std::uint32_t>(now_us() / 1000); }

void sleep_us(std::uint64_t us) {
    if (g_backend == Backend::Headless) {
        g_virtual_us += us;
        return;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(us));
}

void advance_virtual_us(std::uint64_t us) {
    if (g_backend == Backend::Headless) {
        g_virtual_us += us;
    }
}

void reset_virtual_clock() { g_virtual_us = 0; }

std::uint64_t bios_ticks() { return ticks_at(now_us()); }

}  // namespace platform
