// Test helper: a packed picture turned back into rows of source characters
// ('.' nothing drawn, '*' the default colour, '0'-'F' a fixed colour), so
// pictures can be compared with their pixel tables and with each other.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "graphics/packed_image.hpp"

namespace test_support {

inline constexpr std::uint16_t kDefaultMarker = 0xFFFF;

struct Raster {
    int width = 0;
    int height = 0;
    std::vector<std::string> rows;  // rows[y][x], 0-based

    char at(int x, int y) const {
        if (x < 0 || y < 0 || y >= height || x >= width) return '.';
        return rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
    }
    bool drawn(int x, int y) const { return at(x, y) != '.'; }
};

// Pixels covered by more than one record are marked '!'.
inline Raster rasterise(std::span<const std::uint8_t> block) {
    auto extent = graphics::PackedImageExtent(block);
    Raster r;
    r.width = extent.width;
    r.height = extent.height;
    r.rows.assign(static_cast<std::size_t>(r.height), std::string(static_cast<std::size_t>(r.width), '.'));
    graphics::for_each_packed_record(block, kDefaultMarker, [&](const graphics::PackedRecord& rec) {
        char c = rec.colour == kDefaultMarker ? '*' : "0123456789ABCDEF"[rec.colour & 0x0F];
        int a = rec.column < rec.end_column ? rec.column : rec.end_column;
        int b = rec.column < rec.end_column ? rec.end_column : rec.column;
        for (int x = a; x <= b; ++x) {
            char& cell = r.rows[static_cast<std::size_t>(rec.row - 1)][static_cast<std::size_t>(x - 1)];
            cell = cell == '.' ? c : '!';
        }
    });
    return r;
}

// The set of characters a picture uses, in character order.
inline std::string colours_used(const Raster& r) {
    std::string used;
    for (const auto& row : r.rows)
        for (char c : row)
            if (c != '.' && used.find(c) == std::string::npos) used += c;
    std::sort(used.begin(), used.end());
    return used;
}

// A picture's expected size, and the colours it uses (not checked when null).
struct PictureSize {
    const char* name;
    std::span<const std::uint8_t> block;
    int width, height;
    const char* colours;
};

// Checks the size and the colours; the raster is there for further checks.
inline Raster expect_picture(const PictureSize& c) {
    const auto e = graphics::PackedImageExtent(c.block);
    EXPECT_EQ(e.width, c.width) << c.name;
    EXPECT_EQ(e.height, c.height) << c.name;
    Raster r = rasterise(c.block);
    if (c.colours != nullptr) {
        EXPECT_EQ(colours_used(r), c.colours) << c.name;
    }
    return r;
}

}  // namespace test_support
