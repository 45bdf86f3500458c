/*
 * Checks the toolkit's button and arrow pictures by turning each packed block into rows of
 * characters with rasterise. The standard body and the three stretchable parts are compared whole
 * against rows written out by hand. The faces and arrows are checked for size and colour set, and
 * the OK and CANCEL faces are then compared cell by cell with the body.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/packed_image.hpp"
#include "support/packed_raster.hpp"
#include "toolkit/buttons_data.hpp"

namespace {

using test_support::rasterise;
namespace p = toolkit::pictures;

// The body is 38 by 15: three rows of rounded top, eight equal side rows, one row closing the
// white edge and three rows of black shadow.
TEST(ButtonPictures, StandardBodyIsPixelExact) {
    std::vector<std::string> want = {
        "..08888888888888888888888888888888....",
        ".0F77777777777777777777777777777778...",
        "0F77777777777777777777777777777777788.",
    };
    for (int i = 0; i < 8; ++i) want.push_back("0F777777777777777777777777777777777000");
    want.push_back(".0F77777777777777777777777777777770000");
    want.push_back("..00000000000000000000000000000000000.");
    want.push_back("..0000000000000000000000000000000000..");
    want.push_back("...00000000000000000000000000000000...");
    EXPECT_EQ(rasterise(p::button_body).rows, want);
}

TEST(ButtonPictures, StretchablePartsArePixelExact) {
    std::vector<std::string> left = {"..0", ".0F"}, right = {"8...", "788."};
    for (int i = 0; i < 8; ++i) {
        left.push_back("0F7");
        right.push_back("7000");
    }
    // Both caps end after 14 rows, one fewer than the middle column's 15, so the bottom row of a
    // stretched button comes from its middle columns alone.
    left.insert(left.end(), {"0F7", ".0F", "..0", "..0"});
    right.insert(right.end(), {"0000", "000.", "00..", "0..."});
    std::vector<std::string> middle = {"8"};
    for (int i = 0; i < 11; ++i) middle.push_back("7");
    middle.insert(middle.end(), {"0", "0", "0"});
    EXPECT_EQ(rasterise(p::button_left_cap).rows, left);
    EXPECT_EQ(rasterise(p::button_middle).rows, middle);
    EXPECT_EQ(rasterise(p::button_right_cap).rows, right);
}

// The OK and CANCEL keys are the button body with its black parts and the
// letters in the caller's colour; arrows are outlines in the caller's colour.
TEST(ButtonPictures, FacesAndArrows) {
    using Case = test_support::PictureSize;
    for (const Case& c : {Case{"ok", p::button_ok, 38, 15, "*78F"}, Case{"cancel", p::button_cancel, 38, 15, "*78F"},
                          Case{"left", p::arrow_left, 25, 14, "*"}, Case{"right", p::arrow_right, 23, 15, "*"},
                          Case{"up", p::arrow_up, 19, 20, "*"}, Case{"down", p::arrow_down, 19, 20, "*"}}) {
        test_support::expect_picture(c);
    }
    auto body = rasterise(p::button_body);
    for (auto block : {std::span<const std::uint8_t>(p::button_ok), std::span<const std::uint8_t>(p::button_cancel)}) {
        auto face = rasterise(block);
        int letters = 0;
        // Where the body is black ('0') the face must be in the caller's colour; elsewhere a '*'
        // counts as a letter pixel, and any other cell must equal the body's.
        for (int y = 0; y < 15; ++y)
            for (int x = 0; x < 38; ++x) {
                char b = body.at(x, y), f = face.at(x, y);
                if (b == '0') EXPECT_EQ(f, '*');
                else if (f == '*') ++letters;
                else EXPECT_EQ(f, b);
            }
        EXPECT_GT(letters, 10);
    }
}

}  // namespace
