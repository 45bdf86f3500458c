// The 16-byte header in front of every block of a backing store (also the
// layout of the swap file), little-endian:
//
//   0  int32   block length L = data length rounded up to 16, plus 16
//   4  int32   data length
//   8  5 bytes tag: length byte (at most 4), then the letters ("VIRT")
//  13  uint8   free flag (0 in use, 1 released)
//  14  uint16  checksum: sum of bytes 0..13 modulo 65536
//
// A block occupies L + 1 positions; the byte after the rounded data is unused.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vmem {

inline constexpr std::int32_t kHeaderBytes = 16;
inline constexpr std::string_view kImageTag = "VIRT";

using HeaderBytes = std::array<std::uint8_t, kHeaderBytes>;

struct BlockHeader {
    std::int32_t length = 0;
    std::int32_t data_length = 0;
    std::string tag;
    std::uint8_t free = 0;
    std::uint16_t checksum = 0;
};

// L for a data length D (D must be at most 0x7FFFFFDF).
constexpr std::int32_t block_length(std::int32_t data_length) {
    return (data_length + 15) / 16 * 16 + kHeaderBytes;
}

std::uint16_t header_checksum(std::span<const std::uint8_t, kHeaderBytes> bytes);
// Builds a header with its checksum (the tag is cut to 4 letters).
HeaderBytes encode_header(std::int32_t length, std::int32_t data_length, std::string_view tag, std::uint8_t free);
// Reads the fields; false when the stored checksum does not match.
bool decode_header(std::span<const std::uint8_t, kHeaderBytes> bytes, BlockHeader& out);

}  // namespace vmem
