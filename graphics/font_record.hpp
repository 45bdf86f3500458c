// Bitmap font records.  A font is one contiguous block of bytes:
//
//   offset 0                    N, the rows of every glyph
//   offset 1 + (c - 28)(N + 1)  advance width of character c in pixels
//   offset 2 + (c - 28)(N + 1)  the N row bytes of c, top row first,
//                               bit 7 = leftmost column
//
// for the 99 characters 28..126, so the block is 1 + 99 (N + 1) bytes long.
// The line height of a font is N + 1.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace graphics {

inline constexpr int kFirstFontChar = 28;
inline constexpr int kLastFontChar = 126;
inline constexpr int kFontGlyphCount = kLastFontChar - kFirstFontChar + 1;  // 99

// Bytes of a font record whose glyphs have `rows` rows.
constexpr std::size_t font_record_size(int rows) {
    return 1 + static_cast<std::size_t>(kFontGlyphCount) * static_cast<std::size_t>(rows + 1);
}

// A read-only view of one font record.  Accessors never read past the
// block: characters outside 28..126, rows outside 0..N-1 and a block that is
// shorter than its N says all read as 0.
struct FontRecord {
    std::span<const std::uint8_t> bytes;

    constexpr bool valid() const {
        return !bytes.empty() && bytes.size() >= font_record_size(bytes[0]);
    }
    // N: rows per glyph (0 for an invalid record).
    constexpr int rows() const { return valid() ? bytes[0] : 0; }
    constexpr int line_height() const { return rows() + 1; }
    static constexpr bool has_char(int c) { return c >= kFirstFontChar && c <= kLastFontChar; }
    constexpr std::size_t glyph_offset(int c) const {
        return 1 + static_cast<std::size_t>(c - kFirstFontChar) * static_cast<std::size_t>(rows() + 1);
    }
    // Advance width of character c in pixels, 0 outside 28..126.
    constexpr int advance(int c) const {
        return (valid() && has_char(c)) ? bytes[glyph_offset(c)] : 0;
    }
    // Row r of the glyph of c (bit 7 = leftmost column).
    constexpr std::uint8_t row_bits(int c, int r) const {
        if (!valid() || !has_char(c) || r < 0 || r >= rows()) {
            return 0;
        }
        return bytes[glyph_offset(c) + 1 + static_cast<std::size_t>(r)];
    }
};

// The current bitmap font, drawn by the driver family's DrawGlyph.  Null
// until a font is selected (DrawGlyph then draws nothing).  The record's
// bytes must outlive their use as the current font.
void set_current_bitmap_font(const FontRecord* font);
const FontRecord* current_bitmap_font();

// The shifted-row seed (0 = off).  While its low byte is not 0, DrawGlyph
// moves every other glyph row one pixel to the right: a counter starts at
// the seed for each glyph and, before each row, is incremented when its low
// byte is not 0; rows where it is then odd are moved.
void set_shifted_row_seed(std::uint16_t seed);
std::uint16_t shifted_row_seed();

}  // namespace graphics
