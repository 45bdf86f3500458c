// Feeds arbitrary bytes to the stroked-font parser as a font image and walks
// every character of what it accepts.
#include <cstddef>
#include <cstdint>
#include <span>

#include "graphics/chr_font.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> image(data, size);
    graphics::ChrFont font;
    if (graphics::parse_chr_font(image, font) != 0) return 0;
    long sum = 0;
    for (int c = 0; c < 256; ++c) {
        sum += graphics::chr_char_width(font, static_cast<std::uint8_t>(c));
        graphics::chr_for_each_stroke(font, static_cast<std::uint8_t>(c),
                                      [&](const graphics::StrokeCommand& s) { sum += s.dx * 3 + s.dy; });
    }
    return sum == -1 ? 1 : 0;
}
