/*
 * Reads and writes the 5-byte header of a saved image (height, then bytes per row, each low byte
 * first, then a last-byte mask), maps its plane blocks onto BitPlanes, and copies bit rectangles
 * between planes. extract_rect pulls a rectangle into image rows starting at bit 0. insert_rect
 * draws image rows back at any bit position, combining them by a Combine picked once per call
 * through a template instantiation. Both take a whole-block or whole-byte path when the alignment
 * allows, else shift each source byte across two destination bytes.
 */
#include "graphics/screen_image.hpp"

#include <bit>
#include <cstring>

namespace graphics {
namespace {

// OR-ing m with m - 1 fills every bit below the lowest set one, so the result is FFh only when all
// bits above it are set too: E0h | DFh = FFh passes, A0h | 9Fh = BFh fails. Zero is excluded
// because 0 - 1 wraps to FFh.
bool valid_mask(std::uint8_t m) {
    // FFh shifted left by 0..7.
    return m != 0 && static_cast<std::uint8_t>(m | (m - 1)) == 0xFF;
}

}  // namespace

// Example: 3 bytes per row with mask E0h gives 2 * 8 + 3 = 19 pixels.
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
    // A height of 0 is accepted and names empty plane blocks; zero bytes per row is not.
    if (h.bytes_per_row < 1 || !valid_mask(h.last_mask)) {
        return std::nullopt;
    }
    // The subtraction cannot wrap, since the size was checked to hold the header above.
    if (image.size() - kImageHeaderBytes < h.plane_block_bytes() * static_cast<std::size_t>(planes)) {
        return std::nullopt;
    }
    return h;
}

std::optional<ImageHeader> write_image_header(ImageBytes image, int width, int height, int planes) {
    // These limits keep bytes_per_row and height within their 16-bit header fields.
    if (width < 1 || height < 0 || width > 0xFFFF * 8 || height > 0xFFFF) {
        return std::nullopt;
    }
    ImageHeader h;
    h.height = height;
    // Width 19: (19 - 1) / 8 + 1 = 3 bytes, and last_byte_mask(19) shifts FFh left by 5, leaving
    // E0h.
    h.bytes_per_row = (width - 1) / 8 + 1;
    h.last_mask = last_byte_mask(width);
    // The header bytes are written only after this check, so a short buffer stays untouched.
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
        // Plane k is block planes - 1 - k: with 4 planes, plane 3 follows the header directly and
        // plane 0 is the last block.
        p.plane[static_cast<std::size_t>(k)] =
            data + kImageHeaderBytes + h.plane_block_bytes() * static_cast<std::size_t>(planes - 1 - k);
    }
    return p;
}

WriteOp decode_write_mode(std::uint16_t mode) {
    // The NOT flag wins over any combine bits; otherwise the bits under 18h pick And, Or or Xor,
    // and any other value means plain replace.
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
    // x = -3 gives first = -1 and shift = 5, and -1 * 8 + 5 = -3.
    const int first = x >> 3;  // floor, also for negative x
    const int shift = x & 7;
    // True when every source byte read, including the extra byte a nonzero shift needs, lies
    // within the source row.
    const bool inside = x >= 0 && first + n + (shift != 0 ? 1 : 0) <= src.bytes_per_row;
    // The rectangle spans whole source rows, so its rows are contiguous in each plane and one copy
    // per plane suffices; dst's full last mask means no masking is needed.
    if (inside && shift == 0 && n == src.bytes_per_row && dst.last_mask == 0xFF && y >= 0 &&
        y + dst.height <= src.height) {
        // Whole rows: each plane block is one run of bytes.
        const std::size_t block = static_cast<std::size_t>(n) * static_cast<std::size_t>(dst.height);
        for (int k = 0; k < dst.planes; ++k) {
            std::memcpy(dst.plane[static_cast<std::size_t>(k)],
                        src.plane[static_cast<std::size_t>(k)] + static_cast<std::size_t>(y) * static_cast<std::size_t>(n), block);
        }
        return;
    }
    for (int k = 0; k < dst.planes; ++k) {
        for (int r = 0; r < dst.height; ++r) {
            std::uint8_t* out = dst.plane[static_cast<std::size_t>(k)] + static_cast<std::size_t>(r) * static_cast<std::size_t>(n);
            const int sy = y + r;
            // Rows above or below the source read as zero bits.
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
                    // With shift 3, an output byte takes the low 5 bits of p[j] as its top bits
                    // and the top 3 bits of p[j + 1] as its bottom bits; the cast drops the bits
                    // pushed past bit 7.
                    out[j] = static_cast<std::uint8_t>((p[j] << shift) | (p[j + 1] >> (8 - shift)));
                }
            } else {
                // Bytes left or right of the source row read as 0, so a partly outside rectangle
                // gets zero bits there.
                auto at = [&](int i) -> unsigned { return (i >= 0 && i < src.bytes_per_row) ? in[i] : 0u; };
                for (int j = 0; j < n; ++j) {
                    const unsigned a = at(first + j);
                    out[j] = shift == 0 ? static_cast<std::uint8_t>(a)
                                        : static_cast<std::uint8_t>((a << shift) | (at(first + j + 1) >> (8 - shift)));
                }
            }
            // Clears the pad bits beyond the image width in the last byte of each row.
            out[n - 1] &= dst.last_mask;
        }
    }
}

namespace {

template <Combine C>
inline std::uint64_t combine64(std::uint64_t old, std::uint64_t src) {
    // The operations are bitwise, so the same template serves single bytes and 8-byte words.
    if constexpr (C == Combine::And) return old & src;
    if constexpr (C == Combine::Or) return old | src;
    if constexpr (C == Combine::Xor) return old ^ src;
    return src;
}

template <Combine C>
inline std::uint8_t apply(std::uint8_t old, std::uint8_t src, std::uint8_t mask) {
    const auto v = static_cast<std::uint8_t>(combine64<C>(old, src));
    // Only the bits set in mask change: with mask F0h the low nibble of old is kept.
    return static_cast<std::uint8_t>((old & ~mask) | (v & mask));
}

// o[i] = o[i] (op) (in[i] ^ flip) for n whole bytes, eight at a time.
template <Combine C>
void combine_bytes(std::uint8_t* o, const std::uint8_t* in, int n, std::uint8_t flip) {
    // Replace without inversion is a plain copy.
    if (C == Combine::Replace && flip == 0) {
        std::memcpy(o, in, static_cast<std::size_t>(n));
        return;
    }
    // Spreads the 00h or FFh flip over all eight bytes of a word.
    const std::uint64_t flip64 = flip != 0 ? ~std::uint64_t{0} : 0;
    int i = 0;
    // memcpy loads and stores avoid unaligned access, and byte order does not matter because every
    // operation works bit by bit.
    for (; i + 8 <= n; i += 8) {
        std::uint64_t a, b;
        std::memcpy(&a, o + i, 8);
        std::memcpy(&b, in + i, 8);
        a = combine64<C>(a, b ^ flip64);
        std::memcpy(o + i, &a, 8);
    }
    for (; i < n; ++i) {
        o[i] = static_cast<std::uint8_t>(combine64<C>(o[i], static_cast<std::uint8_t>(in[i] ^ flip)));
    }
}

// One image row of n bytes into a destination row of dn bytes at bit x.
template <Combine C>
void insert_row(std::uint8_t* out, int dn, std::uint8_t dst_last, const std::uint8_t* in, int n,
                std::uint8_t src_last, int x, std::uint8_t flip) {
    const int first = x >> 3;
    const int shift = x & 7;
    // Byte-aligned, the whole row fits, and it either stops before dst's last byte or that byte's
    // mask is full, so no destination masking is needed.
    if (shift == 0 && x >= 0 && first + n <= dn && (first + n < dn || dst_last == 0xFF)) {
        // A partly used last source byte goes through apply so its pad bits stay out.
        const int whole = src_last == 0xFF ? n : n - 1;
        combine_bytes<C>(out + first, in, whole, flip);
        if (whole < n) {
            std::uint8_t& b = out[first + n - 1];
            b = apply<C>(b, static_cast<std::uint8_t>(in[n - 1] ^ flip), src_last);
        }
        return;
    }
    // Walk the destination bytes; each gets the low bits of one source byte
    // and the high bits of the next.
    unsigned carry_v = 0, carry_m = 0;
    // A shifted row spreads over one more destination byte than it has source bytes.
    const int count = shift != 0 ? n + 1 : n;
    for (int i = 0; i < count; ++i) {
        unsigned v = 0, m = 0;
        if (i < n) {
            v = static_cast<std::uint8_t>(in[i] ^ flip);
            // m marks which bits are image pixels; in the last source byte only its mask bits
            // count.
            m = i == n - 1 ? src_last : 0xFFu;
        }
        const auto bv = static_cast<std::uint8_t>((v >> shift) | carry_v);
        auto bm = static_cast<std::uint8_t>((m >> shift) | carry_m);
        // Bits shifted out of this byte become the top of the next destination byte: with shift 3,
        // v = FFh yields bv = 1Fh and a carry of E0h.
        carry_v = shift != 0 ? (v << (8 - shift)) & 0xFFu : 0u;
        carry_m = shift != 0 ? (m << (8 - shift)) & 0xFFu : 0u;
        const int d = first + i;
        // Bytes outside the destination row are skipped, but the carry was already taken, so the
        // next byte still gets its bits.
        if (d < 0 || d >= dn) {
            continue;
        }
        if (d == dn - 1) {
            // Nothing is written beyond dst's last mask.
            bm = static_cast<std::uint8_t>(bm & dst_last);
        }
        // Bytes with no pixel bits under the mask are left alone.
        if (bm != 0) {
            out[d] = apply<C>(out[d], bv, bm);
        }
    }
}

template <Combine C>
void insert_all(const BitPlanes& src, const BitPlanes& dst, int x, int y, std::uint8_t flip) {
    const int n = src.bytes_per_row;
    const int dn = dst.bytes_per_row;
    // Full-width rows at x = 0 that fit vertically form one contiguous block per plane.
    if (x == 0 && n == dn && src.last_mask == 0xFF && dst.last_mask == 0xFF && y >= 0 && y + src.height <= dst.height) {
        // Whole rows: each plane block is one run of bytes.
        const int block = n * src.height;
        // Only the planes both sides have are drawn.
        for (int k = 0; k < src.planes && k < dst.planes; ++k) {
            combine_bytes<C>(dst.plane[static_cast<std::size_t>(k)] + static_cast<std::size_t>(y) * static_cast<std::size_t>(dn),
                             src.plane[static_cast<std::size_t>(k)], block, flip);
        }
        return;
    }
    for (int k = 0; k < src.planes && k < dst.planes; ++k) {
        for (int r = 0; r < src.height; ++r) {
            const int dy = y + r;
            // Rows above or below dst are dropped.
            if (dy < 0 || dy >= dst.height) {
                continue;
            }
            insert_row<C>(dst.plane[static_cast<std::size_t>(k)] + static_cast<std::size_t>(dy) * static_cast<std::size_t>(dn), dn,
                          dst.last_mask,
                          src.plane[static_cast<std::size_t>(k)] + static_cast<std::size_t>(r) * static_cast<std::size_t>(n), n,
                          src.last_mask, x, flip);
        }
    }
}

}  // namespace

void insert_rect(const BitPlanes& src, const BitPlanes& dst, int x, int y, WriteOp op) {
    // Inversion flips every source bit before it is combined.
    const std::uint8_t flip = op.invert ? 0xFF : 0x00;
    // Choosing the instantiation here fixes the operation once per call rather than once per byte.
    switch (op.combine) {
        case Combine::Replace: insert_all<Combine::Replace>(src, dst, x, y, flip); break;
        case Combine::And: insert_all<Combine::And>(src, dst, x, y, flip); break;
        case Combine::Or: insert_all<Combine::Or>(src, dst, x, y, flip); break;
        case Combine::Xor: insert_all<Combine::Xor>(src, dst, x, y, flip); break;
    }
}

}  // namespace graphics
