#include "graphics/screen_image.hpp"

#include <bit>
#include <cstring>

namespace graphics {
namespace {

bool valid_mask(std::uint8_t m) {
    // FFh shifted left by 0..7.
    return m != 0 && static_cast<std::uint8_t>(m | (m - 1)) == 0xFF;
}

inline std::uint8_t combine(std::uint8_t old, std::uint8_t src, Combine c) {
    switch (c) {
        case Combine::And: return static_cast<std::uint8_t>(old & src);
        case Combine::Or: return static_cast<std::uint8_t>(old | src);
        case Combine::Xor: return static_cast<std::uint8_t>(old ^ src);
        case Combine::Replace: break;
    }
    return src;
}

inline void put_bits(std::uint8_t& b, std::uint8_t src, std::uint8_t mask, Combine c) {
    b = static_cast<std::uint8_t>((b & ~mask) | (combine(b, src, c) & mask));
}

}  // namespace

int ImageHeader::width() const { return (bytes_per_row - 1) * 8 + std::popcount(last_mask); }

std::size_t ImageHeader::plane_block_bytes() const {
    return static_cast<std::size_t>(bytes_per_row) * static_cast<std::size_t>(height);
}

std::optional<ImageHeader> read_image_header(ConstImageBytes image, int planes) {
    if (image.size() < kImageHeaderBytes) {
        return std::nullopt;
    }
    ImageHeader h;
    h.height = image[0] | (image[1] << 8);
    h.bytes_per_row = image[2] | (image[3] << 8);
    h.last_mask = image[4];
    if (h.bytes_per_row < 1 || !valid_mask(h.last_mask)) {
        return std::nullopt;
    }
    if (image.size() - kImageHeaderBytes < h.plane_block_bytes() * static_cast<std::size_t>(planes)) {
        return std::nullopt;
    }
    return h;
}

std::optional<ImageHeader> write_image_header(ImageBytes image, int width, int height, int planes) {
    if (width < 1 || height < 0 || width > 0xFFFF * 8 || height > 0xFFFF) {
        return std::nullopt;
    }
    ImageHeader h;
    h.height = height;
    h.bytes_per_row = (width - 1) / 8 + 1;
    h.last_mask = last_byte_mask(width);
    if (image.size() < kImageHeaderBytes ||
        image.size() - kImageHeaderBytes < h.plane_block_bytes() * static_cast<std::size_t>(planes)) {
        return std::nullopt;
    }
    image[0] = static_cast<std::uint8_t>(h.height);
    image[1] = static_cast<std::uint8_t>(h.height >> 8);
    image[2] = static_cast<std::uint8_t>(h.bytes_per_row);
    image[3] = static_cast<std::uint8_t>(h.bytes_per_row >> 8);
    image[4] = h.last_mask;
    return h;
}

BitPlanes image_planes(std::uint8_t* data, const ImageHeader& h, int planes) {
    BitPlanes p;
    p.planes = planes;
    p.bytes_per_row = h.bytes_per_row;
    p.height = h.height;
    p.last_mask = h.last_mask;
    // Plane blocks are stored highest plane first.
    for (int k = 0; k < planes; ++k) {
        p.plane[static_cast<std::size_t>(k)] =
            data + kImageHeaderBytes + h.plane_block_bytes() * static_cast<std::size_t>(planes - 1 - k);
    }
    return p;
}

WriteOp decode_write_mode(std::uint16_t mode) {
    if ((mode & kNot) != 0) {
        return WriteOp{Combine::Replace, true};
    }
    switch (mode & 0x18) {
        case kAnd: return WriteOp{Combine::And, false};
        case kOr: return WriteOp{Combine::Or, false};
        case kXor: return WriteOp{Combine::Xor, false};
        default: break;
    }
    return WriteOp{};
}

void extract_rect(const BitPlanes& src, int x, int y, const BitPlanes& dst) {
    const int n = dst.bytes_per_row;
    const int first = x >> 3;  // floor, also for negative x
    const int shift = x & 7;
    const bool inside = x >= 0 && first + n + (shift != 0 ? 1 : 0) <= src.bytes_per_row;
    for (int k = 0; k < dst.planes; ++k) {
        for (int r = 0; r < dst.height; ++r) {
            std::uint8_t* out = dst.plane[static_cast<std::size_t>(k)] + static_cast<std::size_t>(r) * static_cast<std::size_t>(n);
            const int sy = y + r;
            if (sy < 0 || sy >= src.height) {
                std::memset(out, 0, static_cast<std::size_t>(n));
                continue;
            }
            const std::uint8_t* in = src.plane[static_cast<std::size_t>(k)] +
                                     static_cast<std::size_t>(sy) * static_cast<std::size_t>(src.bytes_per_row);
            if (inside && shift == 0) {
                std::memcpy(out, in + first, static_cast<std::size_t>(n));
            } else if (inside) {
                const std::uint8_t* p = in + first;
                for (int j = 0; j < n; ++j) {
                    out[j] = static_cast<std::uint8_t>((p[j] << shift) | (p[j + 1] >> (8 - shift)));
                }
            } else {
                auto at = [&](int i) -> unsigned { return (i >= 0 && i < src.bytes_per_row) ? in[i] : 0u; };
                for (int j = 0; j < n; ++j) {
                    const unsigned a = at(first + j);
                    out[j] = shift == 0 ? static_cast<std::uint8_t>(a)
                                        : static_cast<std::uint8_t>((a << shift) | (at(first + j + 1) >> (8 - shift)));
                }
            }
            out[n - 1] &= dst.last_mask;
        }
    }
}

void insert_rect(const BitPlanes& src, const BitPlanes& dst, int x, int y, WriteOp op) {
    const int n = src.bytes_per_row;
    const int first = x >> 3;
    const int shift = x & 7;
    const std::uint8_t flip = op.invert ? 0xFF : 0x00;
    const int dn = dst.bytes_per_row;
    // Whole bytes that can be written without masks: aligned, inside the
    // destination and not touching its last byte unless that byte is full.
    const bool aligned_inside = shift == 0 && x >= 0 && first + n <= dn &&
                                (first + n < dn || dst.last_mask == 0xFF);
    for (int k = 0; k < src.planes && k < dst.planes; ++k) {
        for (int r = 0; r < src.height; ++r) {
            const int dy = y + r;
            if (dy < 0 || dy >= dst.height) {
                continue;
            }
            const std::uint8_t* in = src.plane[static_cast<std::size_t>(k)] + static_cast<std::size_t>(r) * static_cast<std::size_t>(n);
            std::uint8_t* out = dst.plane[static_cast<std::size_t>(k)] + static_cast<std::size_t>(dy) * static_cast<std::size_t>(dn);
            if (aligned_inside) {
                std::uint8_t* o = out + first;
                const int whole = src.last_mask == 0xFF ? n : n - 1;
                if (op.combine == Combine::Replace && !op.invert) {
                    std::memcpy(o, in, static_cast<std::size_t>(whole));
                } else {
                    switch (op.combine) {
                        case Combine::Replace: for (int i = 0; i < whole; ++i) o[i] = static_cast<std::uint8_t>(in[i] ^ flip); break;
                        case Combine::And: for (int i = 0; i < whole; ++i) o[i] = static_cast<std::uint8_t>(o[i] & (in[i] ^ flip)); break;
                        case Combine::Or: for (int i = 0; i < whole; ++i) o[i] = static_cast<std::uint8_t>(o[i] | (in[i] ^ flip)); break;
                        case Combine::Xor: for (int i = 0; i < whole; ++i) o[i] = static_cast<std::uint8_t>(o[i] ^ (in[i] ^ flip)); break;
                    }
                }
                if (whole < n) {
                    put_bits(o[n - 1], static_cast<std::uint8_t>(in[n - 1] ^ flip), src.last_mask, op.combine);
                }
                continue;
            }
            auto write = [&](int idx, std::uint8_t bits, std::uint8_t mask) {
                if (idx < 0 || idx >= dn) {
                    return;
                }
                if (idx == dn - 1) {
                    mask &= dst.last_mask;
                }
                if (mask != 0) {
                    put_bits(out[idx], bits, mask, op.combine);
                }
            };
            for (int i = 0; i < n; ++i) {
                const std::uint8_t mask = i == n - 1 ? src.last_mask : 0xFF;
                const std::uint8_t v = static_cast<std::uint8_t>(in[i] ^ flip);
                write(first + i, static_cast<std::uint8_t>(v >> shift), static_cast<std::uint8_t>(mask >> shift));
                if (shift != 0) {
                    write(first + i + 1, static_cast<std::uint8_t>(v << (8 - shift)),
                          static_cast<std::uint8_t>(mask << (8 - shift)));
                }
            }
        }
    }
}

}  // namespace graphics
