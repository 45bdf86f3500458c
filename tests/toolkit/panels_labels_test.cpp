/*
 * Tests the toolkit's panel and label drawing on colour and mono screens: outlined boxes with
 * shadows, the patterned screen background, three-layer labels, outlined and two-colour text, and
 * the two style schemes. Box and background checks compare every pixel against a rule computed per
 * position, passed through widget_test::shown for the column. Text checks first capture the pixels
 * a plain draw of the same text lights, then use matches_layers to check each offset copy in its
 * colour. The scheme test installs one scheme and proves that it differs from the colour constants
 * only in the named fields.
 */
#include "toolkit/panels_labels.hpp"

#include <gtest/gtest.h>

#include <string>

#include "graphics/bitmap_font.hpp"
#include "graphics/trip_font.hpp"
#include "widget_screen.hpp"

namespace {

using widget_test::Layer;
using widget_test::pixel;
using widget_test::pixels_of;
using widget_test::Screen;
using widget_test::shown;

class Panels : public ::testing::TestWithParam<Screen> {
protected:
    // Starts the screen kind this instance was made for.
    void SetUp() override { widget_test::start(GetParam()); }
    void TearDown() override { widget_test::stop(); }
};

// Instantiates every Panels test for both screens, named by screen_name.
INSTANTIATE_TEST_SUITE_P(Screens, Panels, ::testing::Values(Screen::Colour, Screen::Mono),
                         [](const auto& info) { return std::string(widget_test::screen_name(info.param)); });

TEST_P(Panels, BoxFaceOutlineAndTwoPixelShadow) {
    widget_test::fill_screen(1);
    graphics::SetDrawColour(4);
    toolkit::set_box_colour(14);
    toolkit::draw_box(20, 30, 60, 70);
    // draw_box restores the caller's draw colour.
    EXPECT_EQ(graphics::GetDrawColour(), 4);
    // Every pixel of the box's rectangle and its surroundings.
    auto want = [](int x, int y) -> std::uint16_t {
        // The box's outline covers 20..58 by 30..68; the last two columns and rows up to 60 and 70
        // are the shadow.
        const bool outline = ((x == 20 || x == 58) && y >= 30 && y <= 68) || ((y == 30 || y == 68) && x >= 20 && x <= 58);
        // The shadow is two pixels wide on the right and bottom, and its outer line starts one
        // pixel further in: row 69 starts at x 21, row 70 at 22.
        const bool shadow = (y == 69 && x >= 21 && x <= 60) || (y == 70 && x >= 22 && x <= 60) ||
                            (x == 59 && y >= 31 && y <= 70) || (x == 60 && y >= 32 && y <= 70);
        if (outline || shadow) return 0;
        // The face inside the outline takes the box colour, 14.
        if (x >= 20 && x <= 58 && y >= 31 && y <= 67) return 14;
        return 1;
    };
    // The scan reaches two pixels beyond the box on every side, where the background colour 1 must
    // be untouched.
    for (int y = 28; y <= 72; ++y) {
        for (int x = 18; x <= 62; ++x) {
            ASSERT_EQ(pixel(x, y), shown(want(x, y), x)) << x << ", " << y;
        }
    }
}

TEST_P(Panels, BoxWithThePatternAlternatesFaceAndBlack) {
    widget_test::fill_screen(1);
    toolkit::widget_style().box_uses_pattern = 1;
    toolkit::draw_box(20, 30, 60, 70);
    // FillBar paints black first, then the checker in the box colour: along
    // a row of the face the two alternate.
    for (int x = 22; x < 56; ++x) {
        // Neighbours along the row always differ.
        EXPECT_NE(pixel(x, 40), pixel(x + 1, 40)) << x;
        EXPECT_TRUE(pixel(x, 40) == shown(15, x) || pixel(x, 40) == shown(0, x)) << x;
    }
}

TEST_P(Panels, ScreenBackgroundCheckerWithBorder) {
    toolkit::paint_screen_background();
    const int mx = graphics::GetMaxX(), my = graphics::GetMaxY();
    const auto& pattern = toolkit::widget_style().screen_pattern;
    // The whole screen is checked; the loop stops at the first wrong pixel.
    for (int y = 0; y <= my; ++y) {
        for (int x = 0; x <= mx; ++x) {
            const bool border = x == 0 || y == 0 || x == mx || y == my;
            // Inside the border, column x reads bit 7 - x % 8 of the pattern row y % 8, lit or
            // dark.
            const bool on = border || ((pattern[static_cast<std::size_t>(y % 8)] >> (7 - x % 8)) & 1) != 0;
            ASSERT_EQ(pixel(x, y), shown(on ? 15 : 0, x)) << x << ", " << y;
        }
    }
    toolkit::widget_style().screen_border = 0;
    toolkit::paint_screen_background();
    EXPECT_EQ(pixel(0, 1), shown(0, 0));  // the pattern's 55h row starts dark
}

// The label's three copies: highlight down-right, shadow up-left, text.
struct LabelCase {
    const char* name;
    std::uint16_t colour;
    int fixed_shadow;  // -1: derived from the colour
    // The shadow label_shadow_for must return, and the colour of the up-left copy.
    std::uint16_t shadow;
};

// Derived shadows pair 4 with 12, 0 with 8, 7 with 15, 8 with 0 and 15 with 7. A fixed shadow of 2
// overrides both reds.
const LabelCase kLabelCases[] = {
    {"red", 4, -1, 12},       {"light_red", 12, -1, 4}, {"black", 0, -1, 8}, {"grey", 7, -1, 15},
    {"dark_grey", 8, -1, 0}, {"white", 15, -1, 7},     {"fixed_red", 4, 2, 2}, {"fixed_light_red", 12, 2, 2},
};

TEST_P(Panels, LabelShadowDerivedOrFixed) {
    for (const LabelCase& c : kLabelCases) {
        SCOPED_TRACE(c.name);
        if (c.fixed_shadow >= 0) {
            toolkit::set_label_shadow_colour(static_cast<std::uint16_t>(c.fixed_shadow));
        } else {
            toolkit::auto_label_shadow();
        }
        toolkit::set_label_highlight_colour(3);
        // Glyph pixels are captured before the screen is filled, so the plain draw is painted
        // over.
        const auto glyphs = pixels_of([] { graphics::OutTextBitmap(100, 100, "Ab|"); });
        widget_test::fill_screen(1);
        toolkit::draw_label(100, 100, c.colour, "Ab|");
        EXPECT_EQ(toolkit::label_shadow_for(c.colour), c.shadow);
        // The highlight at (1, 1) in colour 3, the shadow at (-1, -1), and the text on top at (0,
        // 0).
        EXPECT_TRUE(widget_test::matches_layers(glyphs, {{1, 1, 3}, {-1, -1, c.shadow}, {0, 0, c.colour}}, 1));
    }
}

TEST_P(Panels, LabelFontIsUsedForTheCallOnly) {
    toolkit::auto_label_shadow();
    // The label font applies to draw_label only; afterwards the standard font is current again.
    toolkit::set_label_font(&graphics::SmallFont);
    const auto glyphs = pixels_of([] {
        // The capture draws in SmallFont and switches back, so the glyphs match the label's.
        graphics::SetBitmapFont(&graphics::SmallFont);
        graphics::OutTextBitmap(50, 60, "Label");
        toolkit::select_standard_font();
    });
    toolkit::draw_label(50, 60, 4, "Label");
    EXPECT_EQ(graphics::current_bitmap_font(), &graphics::StandardFont);
    EXPECT_TRUE(widget_test::matches_layers(glyphs, {{1, 1, 0}, {-1, -1, 12}, {0, 0, 4}}, 0));
}

// (Colours whose monochrome byte is FFh or 00h: sloped strokes use one bit.)
TEST_P(Panels, LabelWithoutFontUsesTheStrokedStyle) {
    // Registering the stroked font must return a positive result before it is used.
    ASSERT_GT(graphics::RegisterStrokedFont(graphics::trip_font_image()), 0);
    graphics::SetTextStyle(1, 0, 4);
    toolkit::set_label_shadow_colour(9);
    // Captured with OutText, the stroked path, matching what draw_label uses with no label font
    // set.
    const auto glyphs = pixels_of([] { graphics::OutText(200, 100, "Solitaire"); });
    toolkit::draw_label(200, 100, 13, "Solitaire");
    EXPECT_TRUE(widget_test::matches_layers(glyphs, {{1, 1, 0}, {-1, -1, 9}, {0, 0, 13}}, 0));
}

TEST_P(Panels, OutlinedAndTwoColourText) {
    const auto glyphs = pixels_of([] { graphics::OutTextBitmap(300, 200, "OK 42"); });
    const auto& s = toolkit::widget_style();
    widget_test::fill_screen(1);
    toolkit::draw_outlined_text(300, 200, "OK 42");
    // The outline is copied one pixel to each side, the shadow at (1, 1) and (2, 2), and the text
    // on top.
    const std::uint16_t o = s.outline_colour, d = s.outline_shadow_colour, t = s.outline_text_colour;
    EXPECT_TRUE(widget_test::matches_layers(
        glyphs, {{-1, 0, o}, {1, 0, o}, {0, -1, o}, {0, 1, o}, {1, 1, d}, {2, 2, d}, {0, 0, t}}, 1));

    widget_test::fill_screen(1);
    toolkit::draw_two_colour_text(300, 200, "OK 42");
    // The second colour's copy is shifted one pixel right.
    EXPECT_TRUE(widget_test::matches_layers(glyphs, {{0, 0, s.pair_colour_1}, {1, 0, s.pair_colour_2}}, 1));
}

TEST(WidgetStyle, TwoColourSchemeDiffersOnlyWhereItShould) {
    toolkit::install_two_colour_scheme();
    toolkit::WidgetStyle s = toolkit::widget_style();
    EXPECT_EQ(s.outline_shadow_colour, 15);
    EXPECT_EQ(s.outline_text_colour, 0);
    EXPECT_EQ(s.effect_delay, 25);
    EXPECT_EQ(s.outline_colour, 15);
    EXPECT_EQ(s.label_shadow_fixed, 1);
    EXPECT_EQ(s.label_shadow_colour, 0);
    // Setting the changed fields back to the colour values must give kColourStyle, so no other
    // field differs.
    s.outline_shadow_colour = 7, s.outline_text_colour = 15, s.effect_delay = 18, s.outline_colour = 0;
    s.label_shadow_fixed = 0, s.label_shadow_colour = 15;
    EXPECT_TRUE(s == toolkit::kColourStyle);

    toolkit::MenuStyle m = toolkit::menu_style();
    EXPECT_EQ(m.bar_outline_colour, 0);
    EXPECT_EQ(m.disabled_colour, 0);
    m.bar_outline_colour = 15, m.disabled_colour = 7;
    EXPECT_TRUE(m == toolkit::kColourMenuStyle);

    // Installing the colour scheme restores both the widget style and the menu style.
    toolkit::install_colour_scheme();
    EXPECT_TRUE(toolkit::widget_style() == toolkit::kColourStyle);
    EXPECT_TRUE(toolkit::menu_style() == toolkit::kColourMenuStyle);
}

}  // namespace
