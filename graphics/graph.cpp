/*
 * Keeps one file-local Graph record (draw colour, fill settings, user pattern, current position)
 * and draws through the driver family's DrawLine, line pattern and write mode. Line, LineTo and
 * Rectangle draw in the current colour and leave the current position at the last end point.
 * FillBar, XorFrame and XorCorners each save the write mode, switch it, draw, and put the saved
 * mode back before returning. reset_graph_state restores every field to its start value.
 */
#include "graphics/graph.hpp"

#include <algorithm>
#include <cassert>
#include <cstdlib>

namespace graphics {
namespace {

// Eight row bytes per fill style 0..11, indexed by style; style 0 is all clear and style 1 all
// set, which FillBar also uses as a solid line pattern.
constexpr std::array<std::array<std::uint8_t, 8>, 12> kFillPatterns = {{
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
    {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00},
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},
    {0xE0, 0xC1, 0x83, 0x07, 0x0E, 0x1C, 0x38, 0x70},
    {0xF0, 0x78, 0x3C, 0x1E, 0x0F, 0x87, 0xC3, 0xE1},
    {0xA5, 0xD2, 0x69, 0xB4, 0x5A, 0x2D, 0x96, 0x4B},
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},
    {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33},
    {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00},
    {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00},
}};
constexpr std::array<std::uint8_t, 8> kStartUserPattern = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};

struct Graph {
    std::uint16_t colour = 15;
    FillSettings fill;
    // Stays the 0x55/0xAA checker until SetFillPattern copies in a new one; reset_graph_state
    // brings the checker back.
    std::array<std::uint8_t, 8> user_pattern = kStartUserPattern;
    std::int16_t x = 0, y = 0;
};
Graph g;

}  // namespace

void reset_graph_state() { g = Graph{}; }

void SetDrawColour(std::uint16_t colour) { g.colour = colour; }
std::uint16_t GetDrawColour() { return g.colour; }
std::uint16_t GetBackgroundColour() { return 0; }

void MoveTo(std::int16_t x, std::int16_t y) {
    g.x = x;
    g.y = y;
}
std::int16_t GetX() { return g.x; }
std::int16_t GetY() { return g.y; }

void LineTo(std::int16_t x, std::int16_t y) {
    DrawLine(g.x, g.y, x, y, g.colour);
    MoveTo(x, y);
}

void Line(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
    DrawLine(x1, y1, x2, y2, g.colour);
    MoveTo(x2, y2);
}

// Each side goes through Line, so the current position ends at (x1, y1) after the fourth side.
void Rectangle(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
    Line(x1, y1, x2, y1);
    Line(x2, y1, x2, y2);
    Line(x2, y2, x1, y2);
    Line(x1, y2, x1, y1);
}

void SetFillStyle(std::uint16_t style, std::uint16_t colour) {
    g.fill.style = style;
    g.fill.colour = colour;
}

// Besides storing the pattern, this switches the fill style to kUserFill, so the next FillBar uses
// it at once.
void SetFillPattern(std::span<const std::uint8_t, 8> pattern, std::uint16_t colour) {
    std::copy(pattern.begin(), pattern.end(), g.user_pattern.begin());
    g.fill.style = kUserFill;
    g.fill.colour = colour;
}

FillSettings GetFillSettings() { return g.fill; }

// Style 3 returns the table's diagonal row; style 12, or any larger value such as 40, returns the
// user pattern.
std::array<std::uint8_t, 8> fill_pattern_bytes(std::uint16_t style) {
    if (style < kFillPatterns.size()) {
        return kFillPatterns[style];
    }
    // The user pattern (style 12; a style beyond the table also reads it).
    return g.user_pattern;
}

// Each row is drawn twice in replace mode: first solid in background colour 0, then with pattern
// byte k in the fill colour, so clear pattern bits show the background. k starts at 0 on row y1
// and wraps after 7, so the pattern's phase follows the bar's top row. With y1 > y2 nothing is
// drawn. The line pattern is left solid (0xFF) whatever it was before.
void FillBar(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
    const std::uint16_t saved_mode = GetWriteMode();
    SetWriteMode(kReplace);
    const std::array<std::uint8_t, 8> pattern = fill_pattern_bytes(g.fill.style);
    int k = 0;
    for (int y = y1; y <= y2; ++y) {
        const auto row = static_cast<std::int16_t>(y);
        SetLinePattern(kFillPatterns[1][static_cast<std::size_t>(k)]);
        DrawLine(x1, row, x2, row, GetBackgroundColour());
        SetLinePattern(pattern[static_cast<std::size_t>(k)]);
        DrawLine(x1, row, x2, row, g.fill.colour);
        k = (k + 1) % 8;
    }
    SetLinePattern(0xFF);
    SetWriteMode(saved_mode);
}

// In XOR mode, drawing the same frame again with the same arguments restores the pixels it
// changed.
void XorFrame(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::uint16_t colour) {
    const std::uint16_t saved_mode = GetWriteMode();
    SetWriteMode(kXor);
    DrawLine(x1, y1, x2, y1, colour);
    DrawLine(x1, y2, x2, y2, colour);
    DrawLine(x1, y1, x1, y2, colour);
    DrawLine(x2, y1, x2, y2, colour);
    SetWriteMode(saved_mode);
}

void XorCorners(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::uint16_t colour) {
    const std::uint16_t saved_mode = GetWriteMode();
    SetWriteMode(kXor);
    // A quarter of each side's span: x1 = 0, x2 = 100 gives f = 25, so the top edge gets segments
    // 0..25 and 75..100.
    const auto f = static_cast<std::int16_t>(std::abs(x2 - x1) / 4);
    const auto h = static_cast<std::int16_t>(std::abs(y2 - y1) / 4);
    auto s = [](int v) { return static_cast<std::int16_t>(v); };
    DrawLine(x1, y1, s(x1 + f), y1, colour);
    DrawLine(s(x2 - f), y1, x2, y1, colour);
    DrawLine(x1, y2, s(x1 + f), y2, colour);
    DrawLine(s(x2 - f), y2, x2, y2, colour);
    DrawLine(x1, y1, x1, s(y1 + h), colour);
    DrawLine(x1, s(y2 - h), x1, y2, colour);
    DrawLine(x2, y1, x2, s(y1 + h), colour);
    DrawLine(x2, s(y2 - h), x2, y2, colour);
    SetWriteMode(saved_mode);
}

// Bytes per row (w + 7) / 8, times h rows, times 4, plus 6, computed in 64 bits and then cut to 16
// bits. For (0,0)-(9,1): w = 10, h = 2, so 2 * 2 * 4 + 6 = 22.
std::uint16_t ImageSize16(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
    const std::int64_t w = std::int64_t{x2} - x1 + 1;
    const std::int64_t h = std::int64_t{y2} - y1 + 1;
    return static_cast<std::uint16_t>((w + 7) / 8 * h * 4 + 6);
}

void SwapMemory(std::span<std::uint8_t> a, std::span<std::uint8_t> b, std::uint32_t count) {
    assert(count <= a.size() && count <= b.size());
    // The assert only acts in debug builds; in every build n is cut to the shorter span, so
    // nothing past either span is touched.
    const std::size_t n = std::min<std::size_t>({count, a.size(), b.size()});
    std::swap_ranges(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(n), b.begin());
}

}  // namespace graphics
