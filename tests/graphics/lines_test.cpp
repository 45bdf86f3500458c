/*
 * Checks the exact pixels that DrawLine and PutPixel light, first on the EGA screen and then on
 * the two monochrome families. The EGA tests cover Bresenham steps, endpoint order, the five write
 * modes, the screen-aligned horizontal line pattern and clipping at the screen edges. Each case
 * calls select_family again before drawing, so that lit_pixels sees only the pixels of that case.
 * The MonoScreen suite runs the same checks on Hercules and CGA, where a colour becomes a byte,
 * and the kind of line decides which bits of that byte are used.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "screen_fixture.hpp"

namespace {

using graphics::DrawLine;
using graphics::GetPixel;
using Pixels = std::set<std::pair<int, int>>;
using zk_test::EgaScreen;
using zk_test::lit_pixels;

// One line's endpoints and the full set of pixels it must light; an extra or missing pixel fails
// the case.
struct LineCase {
    int x1, y1, x2, y2;
    Pixels expected;
};

// The first two cases are one line given in both directions, and both expect the same set. For
// example, 0,0 to 3,1 steps y once, between x = 1 and x = 2.
TEST_F(EgaScreen, BresenhamLightsExactlyTheRulePixels) {
    const std::vector<LineCase> cases = {
        {0, 0, 3, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {3, 1, 0, 0, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {0, 0, 2, 2, {{0, 0}, {1, 1}, {2, 2}}},
        // y-major: an error of exactly 0 steps the minor coordinate.
        {0, 0, 1, 3, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
        {0, 3, 3, 0, {{0, 3}, {1, 2}, {2, 1}, {3, 0}}},
        {5, 0, 0, 2, {{0, 2}, {1, 2}, {2, 1}, {3, 1}, {4, 0}, {5, 0}}},
        {4, 7, 4, 4, {{4, 4}, {4, 5}, {4, 6}, {4, 7}}},
        {9, 2, 6, 2, {{6, 2}, {7, 2}, {8, 2}, {9, 2}}},
        {7, 7, 7, 7, {{7, 7}}},
    };
    for (const LineCase& c : cases) {
        zk_test::select_family(zk_test::Family::Ega);
        DrawLine(c.x1, c.y1, c.x2, c.y2, 15);
        EXPECT_EQ(lit_pixels(), c.expected) << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
    }
}

TEST_F(EgaScreen, ReversedLinesCoverTheSamePixels) {
    // Two of these cases are the full diagonals of the 640 by 350 EGA screen, corner to corner, so
    // every step of a long line is compared.
    const int ends[][4] = {{10, 10, 0, 0}, {100, 3, 0, 40}, {17, 90, 3, 1}, {0, 0, 639, 349}, {639, 0, 0, 349}};
    for (const auto& e : ends) {
        zk_test::select_family(zk_test::Family::Ega);
        DrawLine(e[0], e[1], e[2], e[3], 15);
        const Pixels forward = lit_pixels();
        zk_test::select_family(zk_test::Family::Ega);
        DrawLine(e[2], e[3], e[0], e[1], 15);
        EXPECT_EQ(lit_pixels(), forward);
    }
}

TEST_F(EgaScreen, WriteModesCombineColoursPerPlane) {
    struct Case {
        std::uint16_t mode;
        int expected;
    };
    // Old colour 0b0110 (6), drawn colour 0b1100 (12).
    const Case cases[] = {{graphics::kReplace, 12}, {graphics::kAnd, 4},  {graphics::kOr, 14},
                          {graphics::kXor, 10},     {graphics::kNot, 12}};
    for (const Case& c : cases) {
        // Replace is set again each pass so that colour 6 truly overwrites whatever the previous
        // case's mode left at these pixels.
        graphics::SetWriteMode(graphics::kReplace);
        graphics::PutPixel(3, 3, 6);
        DrawLine(0, 5, 9, 5, 6);   // horizontal
        DrawLine(0, 7, 9, 12, 6);  // sloped
        // The case's mode is applied on three paths: a single pixel, a horizontal span and a
        // sloped line.
        graphics::SetWriteMode(c.mode);
        graphics::PutPixel(3, 3, 12);
        DrawLine(0, 5, 9, 5, 12);
        DrawLine(0, 7, 9, 12, 12);
        EXPECT_EQ(GetPixel(3, 3), c.expected) << "pixel, mode " << c.mode;
        EXPECT_EQ(GetPixel(9, 5), c.expected) << "horizontal, mode " << c.mode;
        EXPECT_EQ(GetPixel(9, 12), c.expected) << "sloped, mode " << c.mode;
    }
}

TEST_F(EgaScreen, HorizontalPatternIsAlignedToTheScreenAndSkipsClearBits) {
    graphics::FillBar(0, 0, 639, 0);  // white row under the line
    graphics::SetLinePattern(0xF0);
    // Columns 6 and 7 have x mod 8 = 6 and 7, whose bits are clear in F0h, so they keep the white
    // 15 and are not painted 0.
    DrawLine(6, 0, 13, 0, 2);
    // The pattern is put back to solid, so later lines in this test are drawn whole.
    graphics::SetLinePattern(0xFF);
    // Pattern F0h draws columns with x mod 8 = 0..3 only: 8..11 of the line.
    const int expected[] = {15, 15, 15, 15, 15, 15, 15, 15, 2, 2, 2, 2, 15, 15, 15};
    for (int x = 0; x < 15; ++x) {
        EXPECT_EQ(GetPixel(x, 0), expected[x]) << "x=" << x;
    }
    // Vertical and sloped lines ignore the pattern.
    graphics::SetLinePattern(0x00);
    DrawLine(20, 0, 20, 3, 4);
    DrawLine(21, 0, 24, 3, 4);
    graphics::SetLinePattern(0xFF);
    EXPECT_EQ(GetPixel(20, 2), 4);
    EXPECT_EQ(GetPixel(23, 2), 4);
}

TEST_F(EgaScreen, DrawingOffTheScreenIsDroppedNotWrapped) {
    DrawLine(-20, 10, 700, 10, 15);
    DrawLine(630, -5, 650, 15, 14);
    DrawLine(5, 340, 5, 400, 13);
    graphics::PutPixel(640, 0, 15);
    // If these out-of-range points wrapped, 640,0 would land on 0,1 and -1,1 would land on 639,0;
    // the checks below expect both of those to stay 0.
    graphics::PutPixel(-1, 1, 15);
    graphics::PutPixel(0, 350, 15);
    EXPECT_EQ(GetPixel(0, 10), 15);
    EXPECT_EQ(GetPixel(639, 10), 15);
    EXPECT_EQ(GetPixel(0, 11), 0) << "a line past the right edge must not wrap to the next row";
    EXPECT_EQ(GetPixel(0, 1), 0);
    EXPECT_EQ(GetPixel(639, 0), 0);
    // The diagonal from 630,-5 reaches row 0 at x = 635 and reaches column 639 only at row 4.
    EXPECT_EQ(GetPixel(635, 0), 14);
    EXPECT_EQ(GetPixel(5, 349), 13);
    // Reading a pixel off the screen gives 0.
    EXPECT_EQ(GetPixel(-1, 0), 0);
    EXPECT_EQ(GetPixel(0, 350), 0);
}

// The monochrome families: colour map, span rule and sloped-line rule.
class MonoScreen : public ::testing::TestWithParam<zk_test::Family> {
protected:
    void SetUp() override { zk_test::select_family(GetParam()); }
    void TearDown() override { graphics::reset_modes_for_tests(); }
};

// AAh sets bit 7 - x mod 8 for even x only: x = 2 uses bit 5, which is set, and x = 3 uses bit 4,
// which is clear.
TEST_P(MonoScreen, ColourMapPixelsAndLines) {
    // Colour 14 maps to AAh: lit at even x for pixels and horizontal lines,
    // unlit (bit 0) for vertical and sloped lines.
    graphics::PutPixel(2, 0, 14);
    graphics::PutPixel(3, 0, 14);
    DrawLine(0, 1, 7, 1, 14);
    DrawLine(0, 2, 0, 5, 14);
    DrawLine(1, 2, 4, 5, 14);
    EXPECT_EQ(GetPixel(2, 0), 1);
    EXPECT_EQ(GetPixel(3, 0), 0);
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(GetPixel(x, 1), x % 2 == 0 ? 1 : 0) << x;
    }
    EXPECT_EQ(GetPixel(0, 3), 0);
    EXPECT_EQ(GetPixel(2, 3), 0);
    // A one-point line counts as vertical: bit 0 of AAh unlights the lit (2, 1).
    DrawLine(2, 1, 2, 1, 14);
    EXPECT_EQ(GetPixel(2, 1), 0);
    // Colours 7, 9..11, 13, 15 are lit; 0..6, 8, 12 are not.
    for (int c = 0; c < 16; ++c) {
        // A sloped line uses bit 0 of the mapped byte, so this finds out which colours map to a
        // byte with bit 0 set.
        DrawLine(40, 40, 45, 45, c);
        const bool lit = c == 7 || c == 9 || c == 10 || c == 11 || c == 13 || c == 15;
        EXPECT_EQ(GetPixel(42, 42), lit ? 1 : 0) << "colour " << c;
    }
}

TEST_P(MonoScreen, HorizontalSpanWritesOppositeBitWherePatternIsClear) {
    // The row is cleared with colour 0 first, so pixels that the patterned line writes as 0 show
    // as 0.
    DrawLine(0, 0, 15, 0, 0);
    graphics::SetLinePattern(0x0F);
    DrawLine(0, 0, 15, 0, 15);  // FFh XOR F0h = 0Fh
    graphics::SetLinePattern(0xFF);
    for (int x = 0; x < 16; ++x) {
        EXPECT_EQ(GetPixel(x, 0), (x % 8) >= 4 ? 1 : 0) << x;
    }
    // With colour 0 the clear pattern bits light the pixels.
    graphics::SetLinePattern(0x0F);
    // Colour 0 maps to 00h, and 00h XOR F0h = F0h, so x = 0 is lit and x = 7 is not.
    DrawLine(0, 1, 7, 1, 0);
    graphics::SetLinePattern(0xFF);
    EXPECT_EQ(GetPixel(0, 1), 1);
    EXPECT_EQ(GetPixel(7, 1), 0);
}

TEST_P(MonoScreen, NotInvertsTheColourThenReplaces) {
    DrawLine(0, 0, 7, 0, 15);
    graphics::SetWriteMode(graphics::kNot);
    graphics::PutPixel(0, 0, 15);  // ~FFh = 0: unlit
    graphics::PutPixel(1, 0, 0);   // ~00h = FFh: lit
    // NOT turns colour 0 into FFh, and bit 0 of FFh is set, so point 3,3 on the line is lit.
    DrawLine(2, 2, 5, 5, 0);       // sloped: bit 0 of FFh
    graphics::SetWriteMode(graphics::kReplace);
    EXPECT_EQ(GetPixel(0, 0), 0);
    EXPECT_EQ(GetPixel(1, 0), 1);
    EXPECT_EQ(GetPixel(3, 3), 1);
    // XOR with a lit colour flips.
    graphics::SetWriteMode(graphics::kXor);
    graphics::PutPixel(1, 0, 15);
    graphics::SetWriteMode(graphics::kReplace);
    EXPECT_EQ(GetPixel(1, 0), 0);
}

// Instantiated only for the two monochrome families; family_name supplies each test's name suffix.
INSTANTIATE_TEST_SUITE_P(Families, MonoScreen,
                         ::testing::Values(zk_test::Family::Hercules, zk_test::Family::Cga),
                         [](const auto& info) { return zk_test::family_name(info.param); });

}  // namespace
