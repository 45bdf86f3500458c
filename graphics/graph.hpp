// The graph layer over the driver family: current colour and position, fill
// style and pattern, and the operations that use them.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "graphics/driver.hpp"

namespace graphics {

void SetDrawColour(std::uint16_t colour);
std::uint16_t GetDrawColour();
// The background colour is 0 and never changes; FillBar paints it first.
std::uint16_t GetBackgroundColour();

void MoveTo(std::int16_t x, std::int16_t y);
std::int16_t GetX();
std::int16_t GetY();
void LineTo(std::int16_t x, std::int16_t y);
void Line(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);
void Rectangle(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);

// Fill styles 0..11 are fixed patterns, 12 is the user pattern.
inline constexpr std::uint16_t kUserFill = 12;
struct FillSettings {
    std::uint16_t style = 1;
    std::uint16_t colour = 15;
};
void SetFillStyle(std::uint16_t style, std::uint16_t colour);
void SetFillPattern(std::span<const std::uint8_t, 8> pattern, std::uint16_t colour);
FillSettings GetFillSettings();
// The eight row bytes of a fill style (bit 7 for columns with x mod 8 = 0).
std::array<std::uint8_t, 8> fill_pattern_bytes(std::uint16_t style);

void FillBar(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);
void XorFrame(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::uint16_t colour);
void XorCorners(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::uint16_t colour);

// Planar image size in 16 bits, for images known to be small.
std::uint16_t ImageSize16(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);

// Exchanges count bytes of a and b (count is cut to the shorter area).
void SwapMemory(std::span<std::uint8_t> a, std::span<std::uint8_t> b, std::uint32_t count);

// Back to the start values (tests, and a new mode).
void reset_graph_state();

}  // namespace graphics
