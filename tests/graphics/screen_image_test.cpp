/*
 * Checks GetImage, PutImage, CutImage and PasteImage on the EGA, Hercules and CGA families against
 * a pixel-by-pixel model. The page is first filled with random colours. The expected result is
 * built from a page_pixels snapshot and GetImagePixel, then compared with the page after the call.
 * The tests cover the exact byte layout of a small EGA image, clipping at every screen edge, cut
 * and paste inside images, and the refusal of headers that describe more data than the buffer
 * holds. The page itself must stay unchanged by any refused call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "graphics/screen_image.hpp"
#include "screen_fixture.hpp"

namespace {

using graphics::GetPixel;
using zk_test::Family;
using zk_test::image_buffer;

// Fills the active page with a busy, irregular picture.
void scribble(std::uint32_t seed) {
    // The fixed seed makes every run draw the same picture.
    std::mt19937 rng(seed);
    const platform::DisplayGeometry& g = platform::display_geometry();
    for (int y = 0; y < g.height; ++y) {
        for (int x = 0; x < g.width; ++x) {
            graphics::PutPixel(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                               static_cast<std::uint16_t>(rng() & 15));
        }
    }
}

class AnyScreen : public ::testing::TestWithParam<Family> {
protected:
    void SetUp() override { zk_test::select_family(GetParam()); }
    void TearDown() override { graphics::reset_modes_for_tests(); }
    // This is the brightest colour of the family, which the model of kNot subtracts from.
    int max_colour() const { return GetParam() == Family::Ega ? 15 : 1; }
};

TEST(ScreenImageFormat, HeaderAndSizeOfATenPixelRow) {
    zk_test::select_family(Family::Ega);
    // Ten pixels need 2 bytes per row; four planes of that plus 6 gives 14.
    EXPECT_EQ(graphics::ImageSize(0, 0, 9, 0), 14u);
    EXPECT_EQ(graphics::ImageSize(0, 0, 639, 349), 80u * 350u * 4u + 6u);
    EXPECT_EQ(graphics::ImageSize16(0, 0, 9, 0), 14u);
    // 1001b sets planes 3 and 0 at pixel 0, and 0110b sets planes 2 and 1 at pixel 9.
    graphics::PutPixel(0, 0, 0b1001);
    graphics::PutPixel(9, 0, 0b0110);
    std::vector<std::uint8_t> img(14, 0xEE);
    graphics::GetImage(0, 0, 9, 0, img);
    // height 1, 2 bytes per row, mask C0h, then planes 3, 2, 1, 0.
    const std::vector<std::uint8_t> expected = {1, 0, 2, 0, 0xC0, 0x80, 0x00, 0x00, 0x40, 0x00, 0x40, 0x80, 0x00, 0xEE};
    EXPECT_EQ(img, expected);
    zk_test::select_family(Family::Hercules);
    EXPECT_EQ(graphics::ImageSize(0, 0, 9, 0), 8u);
    // With one plane, 720 pixels need 90 bytes per row.
    EXPECT_EQ(graphics::ImageSize(0, 0, 719, 347), 90u * 348u + 6u);
    graphics::reset_modes_for_tests();
}

// Taking an image and putting it anywhere changes exactly the image's
// rectangle, each pixel combined as the mode says (checked pixel by pixel).
TEST_P(AnyScreen, PutImageMatchesPixelModelForEveryModeAndOffset) {
    std::mt19937 rng(7);
    scribble(1);
    const int modes[] = {graphics::kReplace, graphics::kAnd, graphics::kOr, graphics::kXor, graphics::kNot};
    for (int round = 0; round < 30; ++round) {
        // Widths of 1 to 40 give both byte-aligned and unaligned rows, and the source and
        // destination x are random too.
        const int w = 1 + static_cast<int>(rng() % 40);
        const int h = 1 + static_cast<int>(rng() % 6);
        const int sx = static_cast<int>(rng() % 500);
        const int sy = static_cast<int>(rng() % 150);
        std::vector<std::uint8_t> img = image_buffer(sx, sy, sx + w - 1, sy + h - 1);
        graphics::GetImage(sx, sy, sx + w - 1, sy + h - 1, img);
        // EGA images have four planes and the other families one.
        const graphics::ImageHeader hd = *graphics::read_image_header(img, GetParam() == Family::Ega ? 4 : 1);
        EXPECT_EQ(hd.width(), w);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // The captured image must read back exactly what the screen held.
                ASSERT_EQ(graphics::GetImagePixel(x, y, img), GetPixel(sx + x, sy + y));
            }
        }
        // The round number cycles through all five write modes.
        const int mode = modes[round % 5];
        const int dx = static_cast<int>(rng() % 560);
        const int dy = static_cast<int>(rng() % 150);
        const std::vector<int> before = zk_test::page_pixels(0);
        graphics::PutImage(dx, dy, img, mode);
        const std::vector<int> after = zk_test::page_pixels(0);
        const int width = platform::display_geometry().width;
        std::vector<int> want = before;
        // The model clips to the screen, matching PutImage dropping any part beyond the right or
        // bottom edge.
        for (int y = dy; y < dy + h && y < platform::display_geometry().height; ++y) {
            for (int x = dx; x < dx + w && x < width; ++x) {
                int& px = want[static_cast<std::size_t>(y * width + x)];
                const int src = graphics::GetImagePixel(static_cast<std::int16_t>(x - dx), static_cast<std::int16_t>(y - dy), img);
                switch (mode) {
                    case graphics::kAnd: px &= src; break;
                    case graphics::kOr: px |= src; break;
                    case graphics::kXor: px ^= src; break;
                    case graphics::kNot: px = max_colour() - src; break;
                    default: px = src; break;
                }
            }
        }
        if (after != want) {
            // Converts the flat index of the first differing pixel to x and y for the failure
            // message.
            const auto diff = std::mismatch(after.begin(), after.end(), want.begin()).first - after.begin();
            FAIL() << "round " << round << " mode " << mode << " first difference at " << diff % width << ","
                   << diff / width;
        }
    }
}

TEST_P(AnyScreen, ImagesHangingOffTheScreenAreCutNotWrapped) {
    scribble(2);
    const platform::DisplayGeometry& g = platform::display_geometry();
    const int right = g.width - 5;
    std::vector<std::uint8_t> img = image_buffer(0, 0, 19, 9);
    graphics::GetImage(0, 0, 19, 9, img);
    const std::vector<int> before = zk_test::page_pixels(0);
    // Only the image's top-left 5 x 3 pixels fall on the screen here.
    graphics::PutImage(static_cast<std::int16_t>(right), static_cast<std::int16_t>(g.height - 3), img, graphics::kReplace);
    // With the image 13 left and 4 up, only image columns 13..19 and rows 4..9 land on screen, as
    // screen x 0..6 and y 0..5. These two corners do not overlap, so the order of the two puts
    // does not matter.
    graphics::PutImage(-13, -4, img, graphics::kXor);
    const std::vector<int> after = zk_test::page_pixels(0);
    for (int y = 0; y < g.height; ++y) {
        for (int x = 0; x < g.width; ++x) {
            const int old = before[static_cast<std::size_t>(y * g.width + x)];
            int want = old;
            if (x >= right && y >= g.height - 3) {
                want = graphics::GetImagePixel(static_cast<std::int16_t>(x - right),
                                               static_cast<std::int16_t>(y - (g.height - 3)), img);
            }
            if (x < 7 && y < 6) {
                want = old ^ graphics::GetImagePixel(static_cast<std::int16_t>(x + 13), static_cast<std::int16_t>(y + 4), img);
            }
            ASSERT_EQ(after[static_cast<std::size_t>(y * g.width + x)], want) << x << "," << y;
        }
    }
    // Taking an image over the edge reads the missing pixels as 0.
    std::vector<std::uint8_t> edge = image_buffer(right, 0, right + 9, 0);
    graphics::GetImage(static_cast<std::int16_t>(right), 0, static_cast<std::int16_t>(right + 9), 0, edge);
    // Screen column right+4 is the last one, so image pixel 4 matches it and image pixel 5 reads
    // as 0.
    EXPECT_EQ(graphics::GetImagePixel(4, 0, edge), GetPixel(static_cast<std::int16_t>(g.width - 1), 0));
    EXPECT_EQ(graphics::GetImagePixel(5, 0, edge), 0);
}

TEST_P(AnyScreen, CutAndPasteWorkInsideImagesLikeGetAndPut) {
    scribble(3);
    std::vector<std::uint8_t> big = image_buffer(0, 0, 60, 20);
    // The image starts at the origin, so image coordinates equal screen coordinates.
    graphics::GetImage(0, 0, 60, 20, big);
    // Cut (13..37, 5..11) of the image = Get of the same screen rectangle.
    std::vector<std::uint8_t> cut = image_buffer(13, 5, 37, 11);
    graphics::CutImage(13, 5, 37, 11, cut, big);
    std::vector<std::uint8_t> got = image_buffer(13, 5, 37, 11);
    graphics::GetImage(13, 5, 37, 11, got);
    EXPECT_EQ(cut, got);
    // Paste at an odd x keeps the destination's bits outside the pasted
    // rectangle, and the result equals putting the pieces on the screen.
    graphics::PasteImage(29, 3, cut, big);
    graphics::PutImage(29, 3, cut, graphics::kReplace);
    std::vector<std::uint8_t> screen = image_buffer(0, 0, 60, 20);
    graphics::GetImage(0, 0, 60, 20, screen);
    EXPECT_EQ(big, screen);
    // Pasting past the destination's right edge keeps its padding bits 0.
    graphics::PasteImage(55, 18, cut, big);
    const graphics::ImageHeader hd = *graphics::read_image_header(big, GetParam() == Family::Ega ? 4 : 1);
    const std::size_t block = hd.plane_block_bytes();
    for (int p = 0; p < (GetParam() == Family::Ega ? 4 : 1); ++p) {
        for (int r = 0; r < hd.height; ++r) {
            // The image has a 5-byte header followed by one plane block per plane, each
            // bytes_per_row * height bytes.
            const std::uint8_t last = big[5 + block * static_cast<std::size_t>(p) +
                                          static_cast<std::size_t>(r * hd.bytes_per_row + hd.bytes_per_row - 1)];
            // Bits outside last_mask in each row's final byte must stay 0.
            EXPECT_EQ(last & ~hd.last_mask, 0) << "plane block " << p << " row " << r;
        }
    }
}

TEST_P(AnyScreen, MalformedImagesAreRefusedWithoutReadingPastThem) {
    scribble(4);
    const std::vector<int> before = zk_test::page_pixels(0);
    // Header claims 200 rows of 10 bytes; the buffer holds 20 bytes.
    std::vector<std::uint8_t> lying = {200, 0, 10, 0, 0xFF};
    lying.resize(20, 0x5A);
    std::vector<std::uint8_t> bad_mask = {1, 0, 1, 0, 0x0F, 0, 0, 0, 0};
    // Debug builds must stop on these malformed buffers. In other builds the calls still run and
    // must change nothing, which the final check confirms.
    EXPECT_DEBUG_DEATH(graphics::PutImage(0, 0, lying, graphics::kReplace), "");
    EXPECT_DEBUG_DEATH(graphics::PutImage(0, 0, bad_mask, graphics::kReplace), "");
    EXPECT_DEBUG_DEATH((void)graphics::GetImagePixel(0, 0, lying), "");
    std::vector<std::uint8_t> small(8);
    EXPECT_DEBUG_DEATH(graphics::GetImage(0, 0, 99, 99, small), "");
    EXPECT_DEBUG_DEATH(graphics::CutImage(0, 0, 3, 3, small, lying), "");
    EXPECT_DEBUG_DEATH(graphics::PasteImage(0, 0, lying, small), "");
    EXPECT_EQ(zk_test::page_pixels(0), before);
}

// The family name is used as each instance's suffix.
INSTANTIATE_TEST_SUITE_P(Families, AnyScreen, ::testing::Values(Family::Ega, Family::Hercules, Family::Cga),
                         [](const auto& info) { return zk_test::family_name(info.param); });

TEST(SwapMemory, ExchangesOddCountsAndStopsAtTheCount) {
    std::vector<std::uint8_t> a = {1, 2, 3, 4, 5, 6, 7};
    std::vector<std::uint8_t> b = {11, 12, 13, 14, 15, 16, 17};
    // Only the first 5 bytes are exchanged, and the last two of each vector stay put.
    graphics::SwapMemory(a, b, 5);
    EXPECT_EQ(a, (std::vector<std::uint8_t>{11, 12, 13, 14, 15, 6, 7}));
    EXPECT_EQ(b, (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 16, 17}));
}

}  // namespace
