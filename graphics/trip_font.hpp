// The built-in TRIP stroked font: a CHR image compiled into both programs and
// registered at start-up (upright triplex roman, characters 32..126, capitals
// 21 units above the baseline, descenders 7 below).
#pragma once

#include <cstdint>
#include <span>

namespace graphics {

std::span<const std::uint8_t> trip_font_image();

}  // namespace graphics
