// The 16-bit words of the graphics calls, the frame records and the file
// formats, from the int arithmetic of the drawing code: the value taken
// modulo 65536, as the 16-bit machine kept it.
#pragma once

#include <cstdint>

namespace platform {

constexpr std::int16_t s16(int v) { return static_cast<std::int16_t>(v); }
constexpr std::uint16_t u16(int v) { return static_cast<std::uint16_t>(v); }

}  // namespace platform
