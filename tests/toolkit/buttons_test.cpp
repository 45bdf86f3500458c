/*
 * Draws buttons into a frame on both a colour and a monochrome screen, and checks their pixels,
 * click areas and text against the button pictures. Each test fills the screen with colour 1 and
 * opens a frame at (100, 80) to (400, 250), so the areas a button adds are in that frame's
 * coordinates. Text is checked by drawing the same string by hand, centred where the button
 * centres it, and matching those glyphs in the two pair colours over a screen that holds only the
 * body.
 */
#include "toolkit/buttons.hpp"

#include <gtest/gtest.h>

#include <string>

#include "graphics/packed_image.hpp"
#include "toolkit/buttons_data.hpp"
#include "toolkit/panels_labels.hpp"
#include "widget_screen.hpp"

namespace {

using toolkit::ClickArea;
using toolkit::Frame;
using widget_test::Layer;
using widget_test::pixel;
using widget_test::Screen;
using widget_test::shown;

// Any click procedure will do; the tests only compare its address with the one the area keeps.
std::uint16_t clicked(Frame*, ClickArea*) { return 7; }

// Rows of the standard body, as the button's picture gives them
// ("." transparent, hexadecimal colour digits).
const char* const kBodyRows[15] = {
    "..08888888888888888888888888888888....", ".0f77777777777777777777777777777778...",
    "0f77777777777777777777777777777777788.", "0f777777777777777777777777777777777000",
    "0f777777777777777777777777777777777000", "0f777777777777777777777777777777777000",
    "0f777777777777777777777777777777777000", "0f777777777777777777777777777777777000",
    "0f777777777777777777777777777777777000", "0f777777777777777777777777777777777000",
    "0f777777777777777777777777777777777000", ".0f77777777777777777777777777777770000",
    "..00000000000000000000000000000000000.", "..0000000000000000000000000000000000..",
    "...00000000000000000000000000000000...",
};

// Turns a lower-case hexadecimal digit into its value, as kBodyRows writes them: '7' gives 7, 'f'
// gives 15.
std::uint16_t digit(char c) { return static_cast<std::uint16_t>(c <= '9' ? c - '0' : c - 'a' + 10); }

class Buttons : public ::testing::TestWithParam<Screen> {
protected:
    // The screen is filled with colour 1 before the frame opens, so the body's transparent pixels
    // read back as 1.
    void SetUp() override {
        widget_test::start(GetParam());
        widget_test::fill_screen(1);
        frame = toolkit::frame_open(100, 80, 400, 250);
    }
    void TearDown() override { widget_test::stop(); }
    Frame* frame = nullptr;
};

INSTANTIATE_TEST_SUITE_P(Screens, Buttons, ::testing::Values(Screen::Colour, Screen::Mono),
                         [](const auto& info) { return std::string(widget_test::screen_name(info.param)); });

TEST_P(Buttons, LabelButtonBodyTextAndArea) {
    ClickArea* a = toolkit::add_label_button(frame, 150, 120, "", &clicked);
    for (int r = 0; r < 15; ++r) {
        for (int c = 0; c < 38; ++c) {
            const char ch = kBodyRows[r][c];
            const std::uint16_t want = ch == '.' ? 1 : digit(ch);
            ASSERT_EQ(pixel(150 + c, 120 + r), shown(want, 150 + c)) << c << ", " << r;
        }
    }
    // 150 - 100 = 50 and 120 - 80 = 40. The right and bottom lie 35 and 12 past these, so the area
    // covers 36 by 13 of the 38 by 15 body.
    EXPECT_EQ(a->ax1, 50);
    EXPECT_EQ(a->ay1, 40);
    EXPECT_EQ(a->ax2, 50 + 35);
    EXPECT_EQ(a->ay2, 40 + 12);
    EXPECT_EQ(a->procedure, &clicked);
    EXPECT_EQ(a->active, 1);
    EXPECT_EQ(a->hover, 0);
    EXPECT_EQ(frame->click_areas, a);

    // The text: two-colour, centred on (x + 18, y + 7); justification back
    // to left/top afterwards.
    graphics::SetTextJustify(graphics::kJustifyCentre, graphics::kJustifyCentre);
    // The label is centred on (150 + 18, 120 + 7) = (168, 127), the same place the button centres
    // it.
    const auto glyphs = widget_test::pixels_of([] { graphics::OutTextBitmap(168, 127, "OK"); });
    graphics::SetTextJustify(graphics::kJustifyLeft, graphics::kJustifyTop);
    // The reference is the bare body on a fresh screen, recorded before the button draws its text
    // over it.
    widget_test::fill_screen(1);
    graphics::DrawPackedImage(150, 120, toolkit::pictures::button_body, 0);
    const auto body = widget_test::page_reader(zk_test::page_pixels(0));
    toolkit::draw_label_button(frame, 150, 120, "OK");
    EXPECT_EQ(graphics::GetTextSettings().horizontal, graphics::kJustifyLeft);
    EXPECT_EQ(graphics::GetTextSettings().vertical, graphics::kJustifyTop);
    const auto& s = toolkit::widget_style();
    EXPECT_TRUE(widget_test::matches_layers(glyphs, {{0, 0, s.pair_colour_1}, {1, 0, s.pair_colour_2}}, body));
    EXPECT_EQ(frame->click_areas, a);  // no new area
}

TEST_P(Buttons, ImageButtonAreaFollowsThePicture) {
    ClickArea* a = toolkit::add_image_button(frame, 200, 100, toolkit::pictures::arrow_left, &clicked);
    // 25 x 14 picture: the area leaves out 2 columns and 2 rows.
    EXPECT_EQ(a->ax1, 100);
    EXPECT_EQ(a->ay1, 20);
    EXPECT_EQ(a->ax2, 100 + 22);
    EXPECT_EQ(a->ay2, 20 + 11);
    // Drawn in the default colour 0: the arrow's tip row.
    EXPECT_EQ(pixel(200 + 1, 100 + 7), shown(0, 201));
}

// The stretchable button: left cap, middle columns, right cap.
struct TextCase {
    int width;
    int right;       // last drawn column, from x
    int area_right;  // ax2 - ax1
};
// area_right is always width - 2, so width 1 gives -1. right is the width but never below 6. Up to
// width 6 only the two caps are drawn: 3 + 4 = 7 columns, from x to x + 6. From width 7 on, the
// middle fills width - 6 columns.
const TextCase kTextCases[] = {{1, 6, -1}, {3, 6, 1}, {6, 6, 4}, {7, 7, 5}, {8, 8, 6}, {60, 60, 58}};

TEST_P(Buttons, TextButtonWidths) {
    for (const TextCase& c : kTextCases) {
        SCOPED_TRACE(c.width);
        widget_test::fill_screen(1);
        const int x = 120, y = 200;
        ClickArea* a = toolkit::add_text_button(frame, x, y, static_cast<std::int16_t>(c.width), "", &clicked);
        // 120 - 100 = 20 and 200 - 80 = 120, whatever the width.
        EXPECT_EQ(a->ax1, 20);
        EXPECT_EQ(a->ay1, 120);
        EXPECT_EQ(static_cast<std::int16_t>(a->ax2 - a->ax1), c.area_right);
        EXPECT_EQ(a->ay2 - a->ay1, 12);
        // Row 5 of the body: left cap "0f7", middle "7", right cap "7000".
        const int row = y + 5;
        // Row 5 traced for width 8: background at x - 1, then 0 and 15 at x and x + 1, 7 from x +
        // 2 to x + 5, black from x + 6 to x + 8, and background again at x + 9.
        EXPECT_EQ(pixel(x - 1, row), shown(1, x - 1));
        EXPECT_EQ(pixel(x, row), shown(0, x));
        EXPECT_EQ(pixel(x + 1, row), shown(15, x + 1));
        for (int px = x + 2; px <= x + c.right - 3; ++px) ASSERT_EQ(pixel(px, row), shown(7, px)) << px;
        for (int px = x + c.right - 2; px <= x + c.right; ++px) ASSERT_EQ(pixel(px, row), shown(0, px)) << px;
        EXPECT_EQ(pixel(x + c.right + 1, row), shown(1, x + c.right + 1));
        // The bottom row is the middle column's alone (the caps have 14 rows).
        for (int px = x; px <= x + c.right + 1; ++px) {
            // For width 8 the middle columns are x + 3 and x + 4, which are black; every other
            // column of this row keeps the background.
            const bool middle = c.width > 6 && px >= x + 3 && px <= x + c.width - 4;
            ASSERT_EQ(pixel(px, y + 14), shown(middle ? 0 : 1, px)) << px;
        }
        toolkit::remove_click_areas(frame, nullptr);
    }
}

// The text is centred on x + 91 / 2 = x + 45 and y + 7, over the bare stretched body recorded
// below.
TEST_P(Buttons, TextButtonTextCentredOnHalfTheWidth) {
    graphics::SetTextJustify(graphics::kJustifyCentre, graphics::kJustifyCentre);
    const auto glyphs = widget_test::pixels_of([] { graphics::OutTextBitmap(150 + 45, 200 + 7, "SORT"); });
    graphics::SetTextJustify(graphics::kJustifyLeft, graphics::kJustifyTop);
    widget_test::fill_screen(1);
    toolkit::draw_text_button_body(150, 200, 91);
    const auto body = widget_test::page_reader(zk_test::page_pixels(0));
    toolkit::add_text_button(frame, 150, 200, 91, "SORT", &clicked);
    const auto& s = toolkit::widget_style();
    EXPECT_TRUE(widget_test::matches_layers(glyphs, {{0, 0, s.pair_colour_1}, {1, 0, s.pair_colour_2}}, body));
}

// A second frame opened over the first keeps the buttons' drawing off the page until it closes;
// after that, the buttons show.
TEST_P(Buttons, ButtonsDrawIntoACoveredFrame) {
    const auto before_cover = zk_test::page_pixels(0);
    Frame* cover = toolkit::frame_open(130, 100, 300, 200);
    widget_test::fill_screen(1);  // stands for the cover's own drawing
    graphics::SetFillStyle(1, 2);
    graphics::FillBar(130, 100, 300, 200);
    const auto covered = zk_test::page_pixels(0);
    toolkit::add_label_button(frame, 150, 120, "OK", &clicked);
    toolkit::add_text_button(frame, 200, 150, 50, "GO", &clicked);
    EXPECT_TRUE(zk_test::page_pixels(0) == covered);  // nothing shows through the cover
    toolkit::frame_close(cover);
    EXPECT_TRUE(zk_test::page_pixels(0) != before_cover);
    // (152, 120) is the first black pixel of the body's row 0. (201, 155) is the white column in
    // row 5 of the text button.
    EXPECT_EQ(pixel(150 + 2, 120), shown(0, 152));  // the body's top-left corner
    EXPECT_EQ(pixel(200 + 1, 150 + 5), shown(15, 201));
}

TEST(ButtonPictures, StandardBodyExtentIsTheButtonSize) {
    const auto e = graphics::PackedImageExtent(toolkit::pictures::button_body);
    EXPECT_EQ(e.width, toolkit::kButtonWidth);
    EXPECT_EQ(e.height, toolkit::kButtonHeight);
    // The middle column's height is the text button's height.
    EXPECT_EQ(graphics::PackedImageExtent(toolkit::pictures::button_middle).height, toolkit::kTextButtonHeight);
}

}  // namespace
