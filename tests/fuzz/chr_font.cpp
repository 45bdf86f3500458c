// Feeds arbitrary bytes to the stroked-font reader as a font image: the
// parser, then registration, measuring and drawing of every character of
// whatever it accepts.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "graphics/chr_font.hpp"
#include "graphics/graph.hpp"
#include "graphics/modes.hpp"
#include "graphics/stroked_font.hpp"
#include "graphics/text_settings.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool screen = [] {
        graphics::SelectEgaMode();
        return true;
    }();
    (void)screen;
    std::span<const std::uint8_t> image(data, size);
    graphics::ChrFont font;
    if (graphics::parse_chr_font(image, font) != 0) {
        if (graphics::RegisterStrokedFont(image) >= 0) __builtin_trap();  // must be refused too
        return 0;
    }
    graphics::reset_stroked_fonts();
    std::int16_t number = graphics::RegisterStrokedFont(image);
    if (number < 1) return 0;
    std::string all;
    for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
    for (std::uint16_t size : {1, 4, 10}) {
        graphics::SetTextStyle(static_cast<std::uint16_t>(number), 0, size);
        graphics::SetTextJustify(static_cast<std::uint16_t>(size % 3), static_cast<std::uint16_t>(size % 3));
        (void)graphics::StrokedTextWidth(all);
        (void)graphics::StrokedTextHeight(all);
        graphics::OutText(320, 175, all);
    }
    graphics::SetTextStyle(0, 0, 1);
    graphics::reset_stroked_fonts();
    return 0;
}
