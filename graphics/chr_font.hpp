// Reading CHR stroked-font images.  An image comes from a file on disk (outside
// input) or from the program's own data; every offset and count in it is
// checked against its size here, once, so that drawing never has to.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace graphics {

// Where the parts of a checked image lie (offsets from the image's start).
struct ChrFont {
    std::span<const std::uint8_t> image;
    std::size_t header = 0;   // just after the 1Ah that ends the text
    std::size_t data = 0;     // D: the '+' signature
    std::size_t offsets = 0;  // D + 16: n 16-bit stroke-list offsets
    std::size_t widths = 0;   // D + 16 + 2n: n advance widths
    std::size_t strokes = 0;  // D + 16 + 3n: the stroke lists
    std::uint16_t count = 0;  // n
    std::uint8_t first = 0;   // code of the first character
    std::int8_t top = 0;      // top of the capitals above the baseline
    std::int8_t bottom = 0;   // bottom of the descenders (negative below)
    std::array<char, 4> name{};
};

inline constexpr int kChrNotAFont = -13;

// Checks an image and fills `font`.  Returns 0, or -13 when the image is not
// a well-formed stroked-font image: no 1Ah after offset 3, a header or font
// data outside the image, no '+' signature, tables that do not fit, or a
// stroke list that leaves the image before its end mark.
int parse_chr_font(std::span<const std::uint8_t> image, ChrFont& font);

// One decoded stroke command; offsets in font units, y upwards.
struct StrokeCommand {
    bool draw = false;  // false: move
    int dx = 0;
    int dy = 0;
};

// Whether the font holds character `c`.
bool chr_has_char(const ChrFont& font, std::uint8_t c);
// Advance width of `c` in font units (0 for a character the font lacks).
int chr_char_width(const ChrFont& font, std::uint8_t c);

// Calls visit(StrokeCommand) for each command of c's list up to the end
// mark.  A character the font lacks visits nothing.
template <class Visit>
void chr_for_each_stroke(const ChrFont& font, std::uint8_t c, Visit&& visit) {
    if (!chr_has_char(font, c)) return;
    std::size_t i = static_cast<std::size_t>(c - font.first);
    std::size_t at = font.strokes + (font.image[font.offsets + 2 * i] |
                                     (static_cast<std::size_t>(font.image[font.offsets + 2 * i + 1]) << 8));
    // parse_chr_font has checked that every list ends inside the image.
    while (at + 1 < font.image.size()) {
        std::uint8_t b0 = font.image[at], b1 = font.image[at + 1];
        at += 2;
        bool op0 = (b0 & 0x80) != 0, op1 = (b1 & 0x80) != 0;
        if (!op0 && !op1) return;
        auto offset = [](std::uint8_t v) {
            int o = v & 0x7F;
            return o > 64 ? o - 128 : o;
        };
        visit(StrokeCommand{op1, offset(b0), offset(b1)});
    }
}

}  // namespace graphics
