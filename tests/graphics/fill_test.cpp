#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "screen_fixture.hpp"

namespace {

using graphics::GetPixel;
using zk_test::EgaScreen;

TEST_F(EgaScreen, FillBarRowsStartAtTheTopAndColumnsFollowTheScreen) {
    struct Case {
        int style;
        int y1;      // bar top
        int x1, x2;  // bar columns
    };
    const Case cases[] = {{3, 5, 0, 7}, {3, 6, 3, 20}, {9, 0, 1, 30}, {4, 101, 5, 17}, {11, 7, 0, 15}};
    for (const Case& c : cases) {
        zk_test::select_family(zk_test::Family::Ega);
        graphics::PutPixel(static_cast<std::int16_t>(c.x1), static_cast<std::int16_t>(c.y1), 9);  // overwritten
        graphics::SetFillStyle(static_cast<std::uint16_t>(c.style), 12);
        graphics::FillBar(static_cast<std::int16_t>(c.x1), static_cast<std::int16_t>(c.y1), static_cast<std::int16_t>(c.x2),
                          static_cast<std::int16_t>(c.y1 + 9));
        const std::array<std::uint8_t, 8> bytes = graphics::fill_pattern_bytes(static_cast<std::uint16_t>(c.style));
        for (int k = 0; k < 10; ++k) {
            for (int x = c.x1; x <= c.x2; ++x) {
                const bool on = ((bytes[static_cast<std::size_t>(k % 8)] >> (7 - x % 8)) & 1) != 0;
                ASSERT_EQ(GetPixel(static_cast<std::int16_t>(x), static_cast<std::int16_t>(c.y1 + k)), on ? 12 : 0)
                    << "style " << c.style << " row " << k << " x " << x;
            }
        }
        EXPECT_EQ(GetPixel(static_cast<std::int16_t>(c.x2 + 1), static_cast<std::int16_t>(c.y1)), 0);
    }
    EXPECT_EQ(graphics::GetLinePattern(), 0xFF);
}

TEST_F(EgaScreen, FillBarDetailsFromTheRules) {
    // Style 3 at rows 5 and 6 of a bar starting at row 5: bytes 01h and 02h.
    graphics::SetFillStyle(3, 15);
    graphics::FillBar(0, 5, 7, 6);
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(GetPixel(static_cast<std::int16_t>(x), 5), x == 7 ? 15 : 0);
        EXPECT_EQ(GetPixel(static_cast<std::int16_t>(x), 6), x == 6 ? 15 : 0);
    }
    // Style 0 paints colour 0 over anything; the write mode is kept.
    graphics::SetFillStyle(1, 14);
    graphics::FillBar(10, 10, 20, 12);
    graphics::SetWriteMode(graphics::kXor);
    graphics::SetFillStyle(0, 14);
    graphics::FillBar(10, 10, 20, 12);
    EXPECT_EQ(graphics::GetWriteMode(), graphics::kXor);
    graphics::SetWriteMode(graphics::kReplace);
    EXPECT_EQ(GetPixel(15, 11), 0);
    // A bar with y1 > y2 draws nothing.
    graphics::SetFillStyle(1, 14);
    graphics::FillBar(0, 30, 10, 29);
    EXPECT_EQ(GetPixel(5, 30), 0);
    EXPECT_EQ(GetPixel(5, 29), 0);
    // The user pattern: starts 55h AAh ..., replaced by SetFillPattern.
    graphics::SetFillStyle(graphics::kUserFill, 2);
    graphics::FillBar(0, 40, 7, 41);
    EXPECT_EQ(GetPixel(1, 40), 2);
    EXPECT_EQ(GetPixel(0, 40), 0);
    EXPECT_EQ(GetPixel(0, 41), 2);
    const std::array<std::uint8_t, 8> mine = {0x80, 0, 0, 0, 0, 0, 0, 0};
    graphics::SetFillPattern(mine, 4);
    EXPECT_EQ(graphics::GetFillSettings().style, graphics::kUserFill);
    EXPECT_EQ(graphics::GetFillSettings().colour, 4);
    graphics::FillBar(8, 50, 15, 50);
    EXPECT_EQ(GetPixel(8, 50), 4);
    EXPECT_EQ(GetPixel(9, 50), 0);
}

TEST_F(EgaScreen, XorOutlinesUndoThemselves) {
    graphics::SetFillStyle(9, 6);
    graphics::FillBar(0, 0, 100, 60);
    const std::vector<std::uint8_t> before = zk_test::page_pixels(0);
    graphics::XorFrame(10, 10, 50, 40, 15);
    // Corners are covered twice and keep their colour; sides are flipped.
    EXPECT_EQ(GetPixel(10, 10), before[10 * 640 + 10]);
    EXPECT_EQ(GetPixel(50, 40), before[40 * 640 + 50]);
    EXPECT_EQ(GetPixel(30, 10), before[10 * 640 + 30] ^ 15);
    EXPECT_EQ(GetPixel(10, 25), before[25 * 640 + 10] ^ 15);
    graphics::XorFrame(10, 10, 50, 40, 15);
    EXPECT_EQ(zk_test::page_pixels(0), before);
    graphics::XorCorners(50, 20, 10, 59, 15);
    graphics::XorCorners(50, 20, 10, 59, 15);
    EXPECT_EQ(zk_test::page_pixels(0), before);
    EXPECT_EQ(graphics::GetWriteMode(), graphics::kReplace);
}

TEST_F(EgaScreen, XorCornersDrawsAQuarterOfEachSideFromEachEnd) {
    graphics::XorCorners(0, 0, 20, 8, 15);  // f = 5, g = 2
    std::set<std::pair<int, int>> expected;
    for (int x = 0; x <= 5; ++x) {
        expected.insert({x, 0});
        expected.insert({x, 8});
        expected.insert({20 - x, 0});
        expected.insert({20 - x, 8});
    }
    for (int y = 0; y <= 2; ++y) {
        expected.insert({0, y});
        expected.insert({0, 8 - y});
        expected.insert({20, y});
        expected.insert({20, 8 - y});
    }
    // The corner pixels are drawn twice (horizontal and vertical piece).
    for (auto c : {std::pair{0, 0}, std::pair{20, 0}, std::pair{0, 8}, std::pair{20, 8}}) {
        expected.erase(c);
    }
    EXPECT_EQ(zk_test::lit_pixels(), expected);
}

TEST_F(EgaScreen, GraphLayerKeepsColourAndPosition) {
    EXPECT_EQ(graphics::GetDrawColour(), 15);
    graphics::SetDrawColour(3);
    graphics::MoveTo(5, 5);
    graphics::LineTo(9, 5);
    EXPECT_EQ(graphics::GetX(), 9);
    EXPECT_EQ(GetPixel(5, 5), 3);
    graphics::Line(0, 20, 0, 25);
    EXPECT_EQ(graphics::GetY(), 25);
    graphics::Rectangle(30, 30, 40, 35);
    EXPECT_EQ(graphics::GetX(), 30);
    EXPECT_EQ(graphics::GetY(), 30);
    EXPECT_EQ(GetPixel(40, 33), 3);
    EXPECT_EQ(GetPixel(35, 35), 3);
    EXPECT_EQ(GetPixel(35, 33), 0);
    // Rectangle goes through the write mode: under XOR its corners vanish.
    graphics::SetWriteMode(graphics::kXor);
    graphics::Rectangle(50, 50, 60, 55);
    graphics::SetWriteMode(graphics::kReplace);
    EXPECT_EQ(GetPixel(50, 50), 0);
    EXPECT_EQ(GetPixel(55, 50), 3);
}


// Monochrome bars: each row is a whole span of (mapped fill colour XOR NOT
// pattern byte), so clear pattern bits get the opposite of the colour's bit.
TEST(MonoFillBar, RowsAreSpansOfTheMappedColourThroughThePattern) {
    struct Case {
        int style, colour;
        std::array<std::uint8_t, 2> rows;  // expected pixel bytes of the bar's first two rows
    };
    const Case cases[] = {
        {3, 15, {0x01, 0x02}},  // only the pattern bits lit
        {3, 0, {0xFE, 0xFD}},   // colour 0: the clear bits light up
        {1, 14, {0xAA, 0xAA}},  // colour 14 maps to every other column
        {2, 14, {0xAA, 0xAA}},
        {0, 15, {0x00, 0x00}},
        {0, 12, {0xFF, 0xFF}},  // colour 12 maps to 00h: an empty pattern lights all
    };
    for (const auto family : {zk_test::Family::Hercules, zk_test::Family::Cga}) {
        for (const Case& c : cases) {
            zk_test::select_family(family);
            graphics::DrawLine(0, 4, 23, 4, 15);  // something to paint over
            graphics::SetFillStyle(static_cast<std::uint16_t>(c.style), static_cast<std::uint16_t>(c.colour));
            graphics::FillBar(3, 4, 20, 5);
            for (int r = 0; r < 2; ++r) {
                for (int x = 3; x <= 20; ++x) {
                    const int want = (c.rows[static_cast<std::size_t>(r)] >> (7 - x % 8)) & 1;
                    ASSERT_EQ(GetPixel(static_cast<std::int16_t>(x), static_cast<std::int16_t>(4 + r)), want)
                        << zk_test::family_name(family) << " style " << c.style << " colour " << c.colour << " row " << r
                        << " x " << x;
                }
            }
            EXPECT_EQ(GetPixel(2, 4), 1) << "left of the bar is kept";
            EXPECT_EQ(GetPixel(21, 4), 1) << "right of the bar is kept";
        }
    }
    graphics::reset_modes_for_tests();
}

}  // namespace
