// A fresh headless screen in a chosen mode for each test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "graphics/driver.hpp"
#include "graphics/graph.hpp"
#include "graphics/modes.hpp"
#include "platform/clock.hpp"
#include "platform/display.hpp"

namespace zk_test {

// These are the display families a test can select.
enum class Family { Ega, Hercules, Cga };

// This supplies the suffix of the parameterised test names and gives "?" for a value outside the
// enum.
inline const char* family_name(Family f) {
    switch (f) {
        case Family::Ega: return "Ega";
        case Family::Hercules: return "Hercules";
        case Family::Cga: return "Cga";
    }
    return "?";
}

// Resets first so that no mode or page state from an earlier test survives. The headless backend
// is set before the mode is selected.
inline void select_family(Family f) {
    graphics::reset_modes_for_tests();
    platform::set_backend(platform::Backend::Headless);
    switch (f) {
        case Family::Ega: graphics::SelectEgaMode(); break;
        case Family::Hercules: graphics::SelectHerculesMode(); break;
        case Family::Cga: graphics::SelectCgaMode(); break;
    }
}

// Every test starts on a freshly selected EGA screen and leaves the modes reset.
class EgaScreen : public ::testing::Test {
protected:
    void SetUp() override { select_family(Family::Ega); }
    void TearDown() override { graphics::reset_modes_for_tests(); }
};

// Every pixel of a page, row by row.
inline std::vector<int> page_pixels(int page) {
    // Reads the display's planes directly rather than going through GetPixel.
    const platform::DisplayGeometry& g = platform::display_geometry();
    std::vector<int> out(static_cast<std::size_t>(g.width * g.height), 0);
    for (int p = 0; p < g.planes; ++p) {
        const std::uint8_t* plane = platform::display_plane(page, p);
        for (int i = 0; i < g.width * g.height; ++i) {
            // Bit p of a pixel value comes from plane p. Pixel i sits in byte i >> 3, most
            // significant bit first, so pixel 10 is bit 5 (mask 20h) of byte 1.
            out[static_cast<std::size_t>(i)] |= ((plane[i >> 3] >> (7 - (i & 7))) & 1) << p;
        }
    }
    return out;
}

// Coordinates of the pixels of the active page that are not 0.
inline std::set<std::pair<int, int>> lit_pixels() {
    // Unlike page_pixels, this goes through GetPixel and so reads the active page.
    std::set<std::pair<int, int>> out;
    const platform::DisplayGeometry& g = platform::display_geometry();
    for (int y = 0; y < g.height; ++y) {
        for (int x = 0; x < g.width; ++x) {
            if (graphics::GetPixel(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)) != 0) {
                out.insert({x, y});
            }
        }
    }
    return out;
}

// A buffer sized by ImageSize for the rectangle.
inline std::vector<std::uint8_t> image_buffer(int x1, int y1, int x2, int y2) {
    // Using ImageSize keeps the buffer the size GetImage and the image checks expect for that
    // rectangle.
    return std::vector<std::uint8_t>(graphics::ImageSize(static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1),
                                                         static_cast<std::int16_t>(x2), static_cast<std::int16_t>(y2)));
}

}  // namespace zk_test
