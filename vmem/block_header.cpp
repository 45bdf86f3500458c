/*
 * Packs and unpacks the 16-byte block header: length and data length as little-endian 32-bit
 * values at offsets 0 and 4, a tag length at 8 with up to 4 tag bytes from 9, the free flag at 13,
 * and a little-endian 16-bit checksum at 14.
 */
#include "vmem/block_header.hpp"

#include <algorithm>

namespace vmem {
namespace {

void put32(std::uint8_t* p, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(u >> (8 * i));
}

std::int32_t get32(const std::uint8_t* p) {
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= std::uint32_t{p[i]} << (8 * i);
    return static_cast<std::int32_t>(u);
}

}  // namespace

std::uint16_t header_checksum(std::span<const std::uint8_t, kHeaderBytes> bytes) {
    std::uint32_t sum = 0;
    // Sums bytes 0 to 13, everything before the checksum itself, and keeps the low 16 bits.
    for (int i = 0; i < 14; ++i) sum += bytes[i];
    return static_cast<std::uint16_t>(sum);
}

HeaderBytes encode_header(std::int32_t length, std::int32_t data_length, std::string_view tag, std::uint8_t free) {
    HeaderBytes h{};
    put32(&h[0], length);
    put32(&h[4], data_length);
    // A longer tag is cut to 4 bytes.
    const std::size_t n = std::min<std::size_t>(tag.size(), 4);
    h[8] = static_cast<std::uint8_t>(n);
    std::copy_n(tag.begin(), n, h.begin() + 9);
    h[13] = free;
    const std::uint16_t sum = header_checksum(h);
    h[14] = static_cast<std::uint8_t>(sum);
    h[15] = static_cast<std::uint8_t>(sum >> 8);
    return h;
}

bool decode_header(std::span<const std::uint8_t, kHeaderBytes> bytes, BlockHeader& out) {
    out.length = get32(&bytes[0]);
    out.data_length = get32(&bytes[4]);
    const std::size_t n = std::min<std::size_t>(bytes[8], 4);
    out.tag.assign(reinterpret_cast<const char*>(&bytes[9]), n);
    out.free = bytes[13];
    out.checksum = static_cast<std::uint16_t>(bytes[14] | (bytes[15] << 8));
    // The fields are filled even when the checksum does not match, so callers must check the
    // result.
    return out.checksum == header_checksum(bytes);
}

}  // namespace vmem
