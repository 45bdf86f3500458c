// PNG files of indexed pixels.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {

// Writes width x height pixel values (one byte each, row-major) with the
// given palette (0xRRGGBB entries) as an 8-bit indexed PNG, whole or not at
// all (an older file of the name stays when the write fails).
bool write_indexed_png(const std::string& path, int width, int height, std::span<const std::uint8_t> pixels,
                       std::span<const std::uint32_t> palette);

// Reads a PNG back as 0xRRGGBB per pixel (tests compare screens with it).
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};
bool read_png_rgb(const std::string& path, RgbImage& out);

}  // namespace platform
