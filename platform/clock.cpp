#include "platform/clock.hpp"

namespace platform {

std::uint64_t now_us() { return host().now_us(); }

std::uint32_t now_ms() { return static_cast<std::uint32_t>(now_us() / 1000); }

void sleep_us(std::uint64_t us) { host().sleep_us(us); }

void advance_virtual_us(std::uint64_t us) { host().advance_us(us); }

std::uint64_t bios_ticks() { return ticks_at(now_us()); }

}  // namespace platform
