// Widget tests: a fresh toolkit on the colour or the monochrome screen with
// the matching style scheme, and the pixels one expects from text drawn in
// layers (the same text at offsets, each copy in its own colour).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "graphics/bitmap_font.hpp"
#include "graphics/bitmap_fonts.hpp"
#include "graphics/graph.hpp"
#include "graphics/modes.hpp"
#include "graphics/stroked_font.hpp"
#include "graphics/text_settings.hpp"
#include "graphics/screen_fixture.hpp"
#include "toolkit/start.hpp"
#include "toolkit/widget_style.hpp"
#include "toolkit_env.hpp"

namespace widget_test {

enum class Screen { Colour, Mono };

inline const char* screen_name(Screen s) { return s == Screen::Colour ? "Colour" : "Mono"; }

inline void start(Screen s) {
    test_env::start_toolkit();
    if (s == Screen::Mono) {
        graphics::SelectHerculesMode();
        toolkit::set_pointer_limits(0, 0, graphics::GetMaxX(), graphics::GetMaxY());
    }
    toolkit::install_scheme_for_mode();
    toolkit::select_standard_font();
    graphics::SetTextStyle(0, 0, 1);
    graphics::SetTextJustify(graphics::kJustifyLeft, graphics::kJustifyTop);
}

inline void stop() {
    toolkit::install_colour_scheme();
    test_env::stop_toolkit();
    graphics::reset_stroked_fonts();
    graphics::reset_modes_for_tests();
}

inline void fill_screen(std::uint16_t colour) {
    graphics::SetFillStyle(1, colour);
    graphics::FillBar(0, 0, graphics::GetMaxX(), graphics::GetMaxY());
}

// What a pixel of colour c at column x reads as in the mode in force.
inline int shown(std::uint16_t c, int x) {
    if (!graphics::monochrome_mode()) return c & 15;
    return (graphics::mono_colour_map()[c & 15] >> (7 - (x & 7))) & 1;
}

inline int pixel(int x, int y) { return graphics::GetPixel(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)); }

// The pixels a drawing lights on a black screen (the screen is black again
// afterwards).
inline std::set<std::pair<int, int>> pixels_of(const std::function<void()>& draw) {
    fill_screen(0);
    const std::uint16_t colour = graphics::GetDrawColour();
    graphics::SetDrawColour(15);
    draw();
    graphics::SetDrawColour(colour);
    auto lit = zk_test::lit_pixels();
    fill_screen(0);
    return lit;
}

struct Layer {
    int dx, dy;
    std::uint16_t colour;
};

// Compares the screen over the box around the glyph pixels with the copies
// of `glyphs` drawn in order over what `under` (x, y) reads as; reports the
// first mismatch.
inline ::testing::AssertionResult matches_layers(const std::set<std::pair<int, int>>& glyphs,
                                                 const std::vector<Layer>& layers,
                                                 const std::function<int(int, int)>& under) {
    if (glyphs.empty()) return ::testing::AssertionFailure() << "nothing drawn";
    int x1 = 10000, y1 = 10000, x2 = -1, y2 = -1;
    for (auto [x, y] : glyphs) {
        x1 = std::min(x1, x), y1 = std::min(y1, y), x2 = std::max(x2, x), y2 = std::max(y2, y);
    }
    for (int y = y1 - 3; y <= y2 + 3; ++y) {
        for (int x = x1 - 3; x <= x2 + 3; ++x) {
            int want = under(x, y);
            for (const Layer& l : layers) {
                if (glyphs.count({x - l.dx, y - l.dy}) != 0) want = shown(l.colour, x);
            }
            if (pixel(x, y) != want) {
                return ::testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") is " << pixel(x, y) << ", expected " << want;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// The same over a screen of one colour.
inline ::testing::AssertionResult matches_layers(const std::set<std::pair<int, int>>& glyphs,
                                                 const std::vector<Layer>& layers, std::uint16_t background) {
    return matches_layers(glyphs, layers, [background](int x, int) { return shown(background, x); });
}

// What a page showed, as a function for matches_layers.
inline std::function<int(int, int)> page_reader(std::vector<std::uint8_t> page) {
    const int width = graphics::GetMaxX() + 1;
    return [page = std::move(page), width](int x, int y) {
        return static_cast<int>(page[static_cast<std::size_t>(y * width + x)]);
    };
}

}  // namespace widget_test
