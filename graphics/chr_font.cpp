/*
 * Checks a stroked-font image and reads single characters from it. parse_chr_font follows the
 * header to the font data, derives where the offset, width and stroke tables start, and walks
 * every stroke list to its end mark, so the lookups and chr_for_each_stroke can index the image
 * without further bounds checks.
 */
#include "graphics/chr_font.hpp"

namespace graphics {

namespace {

std::uint16_t read16(std::span<const std::uint8_t> image, std::size_t at) {
    return static_cast<std::uint16_t>(image[at] | (image[at + 1] << 8));
}

// Whether the stroke list starting at `at` reaches its end mark inside the image.
bool list_ends_inside(std::span<const std::uint8_t> image, std::size_t at) {
    // An end mark is a byte pair with bit 7 clear in both; pairs are taken two bytes at a time,
    // and the scan fails if none starts before the last byte.
    while (at + 1 < image.size()) {
        if (((image[at] | image[at + 1]) & 0x80) == 0) return true;
        at += 2;
    }
    return false;
}

}  // namespace

int parse_chr_font(std::span<const std::uint8_t> image, ChrFont& font) {
    std::size_t size = image.size();
    std::size_t mark = 3;
    while (mark < size && image[mark] != 0x1A) ++mark;
    if (mark >= size) return kChrNotAFont;
    ChrFont f;
    f.image = image;
    f.header = mark + 1;
    if (f.header + 6 > size) return kChrNotAFont;
    f.data = read16(image, f.header);
    for (std::size_t k = 0; k < 4; ++k) f.name[k] = static_cast<char>(image[f.header + 2 + k]);
    if (f.data + 16 > size || image[f.data] != '+') return kChrNotAFont;
    f.count = read16(image, f.data + 1);
    f.first = image[f.data + 4];
    f.top = static_cast<std::int8_t>(image[f.data + 8]);
    f.bottom = static_cast<std::int8_t>(image[f.data + 10]);
    // With n = count, the widths start 2n after the offsets and the strokes n after that; e.g. D =
    // 128 and n = 96 give 144, 336 and 432.
    f.offsets = f.data + 16;
    f.widths = f.offsets + 2 * static_cast<std::size_t>(f.count);
    f.strokes = f.widths + f.count;
    if (f.strokes > size) return kChrNotAFont;
    for (std::size_t i = 0; i < f.count; ++i) {
        // Stroke-list offsets count from the start of the stroke lists.
        std::size_t at = f.strokes + read16(image, f.offsets + 2 * i);
        if (!list_ends_inside(image, at)) return kChrNotAFont;
    }
    // The result is built in a local copy, so a rejected image leaves font unchanged.
    font = f;
    return 0;
}

bool chr_has_char(const ChrFont& font, std::uint8_t c) {
    // E.g. first 32 and count 96 hold codes 32 to 127; count 0 holds none.
    return c >= font.first && static_cast<std::size_t>(c - font.first) < font.count;
}

int chr_char_width(const ChrFont& font, std::uint8_t c) {
    if (!chr_has_char(font, c)) return 0;
    return font.image[font.widths + static_cast<std::size_t>(c - font.first)];
}

}  // namespace graphics
