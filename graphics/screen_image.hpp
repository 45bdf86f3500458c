// Screen images: the header of a saved rectangle and the bit copies that
// move rows between the screen and images.  The layout is described in
// driver.hpp.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "graphics/driver.hpp"

namespace graphics {

inline constexpr std::size_t kImageHeaderBytes = 5;

struct ImageHeader {
    int height = 0;
    int bytes_per_row = 0;
    std::uint8_t last_mask = 0;
    // Pixels per row: whole bytes plus the bits of the last-byte mask.
    int width() const;
    // Bytes of pixel data in one plane block.
    std::size_t plane_block_bytes() const;
};

// Mask of the last byte of a row `width` pixels wide.
constexpr std::uint8_t last_byte_mask(int width) {
    return static_cast<std::uint8_t>(0xFFu << (7 - ((width - 1) % 8)));
}

// The header of an image with `planes` plane blocks, or nothing when the
// header is malformed or the buffer is too short for the pixels it names.
std::optional<ImageHeader> read_image_header(ConstImageBytes image, int planes);
// Writes the header of a width x height image and checks the buffer holds
// its pixels; nothing when it does not (the buffer is left alone).
std::optional<ImageHeader> write_image_header(ImageBytes image, int width, int height, int planes);

// Rows of bits: plane k (colour bit k) of a screen page or of an image.
struct BitPlanes {
    std::array<std::uint8_t*, 4> plane{};
    int planes = 0;
    int bytes_per_row = 0;
    int height = 0;
    // Mask of the last byte of each row (FFh for the screen); bits outside it
    // are never written.
    std::uint8_t last_mask = 0xFF;
};

BitPlanes image_planes(std::uint8_t* data, const ImageHeader& h, int planes);

// How drawn bits combine with the bits already there.
enum class Combine : std::uint8_t { Replace, And, Or, Xor };
struct WriteOp {
    Combine combine = Combine::Replace;
    bool invert = false;  // NOT: the source bits are inverted, then replace
};
WriteOp decode_write_mode(std::uint16_t mode);

// Copies the rectangle (x, y, width, height) of src into the rows of dst
// starting at its bit 0 (the GetImage / CutImage direction).  Source bits
// outside src read as 0; dst's last bytes are masked with its last mask.
void extract_rect(const BitPlanes& src, int x, int y, const BitPlanes& dst);
// Draws all rows of src (byte-aligned at its left edge) into dst with its
// top-left corner at (x, y), combining by op (the PutImage / PasteImage
// direction).  Bits that fall outside dst are dropped.
void insert_rect(const BitPlanes& src, const BitPlanes& dst, int x, int y, WriteOp op);

}  // namespace graphics
