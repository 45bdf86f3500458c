/*
 * Tests the headless display's screenshot names, its PNG output and the ARGB frame used for
 * presentation. Each test selects the headless backend, sets a mode with display_set_mode(width,
 * height, planes), sets bits through display_plane(page, plane) and shows a page. It then compares
 * what comes out against standard_palette or display_rgb. Both tests finish with
 * display_restore_text so later tests start from text mode.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/clock.hpp"
#include "platform/display.hpp"
#include "platform/display_options.hpp"
#include "platform/host_adapters.hpp"
#include "platform/png_writer.hpp"

namespace {

namespace fs = std::filesystem;

TEST(Screenshots, NamesAreNewEveryTimeAndPngsHoldTheExactPixels) {
    // The process id keeps concurrent runs apart, and the folder is emptied first so each run
    // starts with no files.
    const fs::path dir = fs::path(::testing::TempDir()) / ("zk_shots_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path old = fs::current_path();
    // The names are checked with fs::exists as relative paths, so the working folder is switched
    // here and put back at the end.
    fs::current_path(dir);
    const std::string a = platform::reserve_screenshot_name("zank");
    const std::string b = platform::reserve_screenshot_name("zank");
    EXPECT_NE(a, b);
    EXPECT_EQ(a.rfind("zank-", 0), 0u);
    // Reserving a name creates the file, which is why two calls in a row return different names.
    EXPECT_TRUE(fs::exists(a));
    EXPECT_TRUE(fs::exists(b));

    platform::set_backend(platform::Backend::Headless);
    ASSERT_TRUE(platform::display_set_mode(16, 2, 4));
    // Colour c at (c, 0) of page 1, shown.
    for (int c = 0; c < 16; ++c) {
        for (int p = 0; p < 4; ++p) {
            // Bit p of colour c goes into plane p, and pixel x sits at byte x/8 with the leftmost
            // pixel in bit 0x80. For example, c = 5 (binary 0101) sets 0x80 >> 5 = 0x04 of byte 0
            // in planes 0 and 2.
            if ((c >> p) & 1) platform::display_plane(1, p)[c / 8] |= static_cast<std::uint8_t>(0x80 >> (c % 8));
        }
    }
    platform::display_show_page(1);
    ASSERT_TRUE(platform::display_write_png(a));
    platform::RgbImage img;
    ASSERT_TRUE(platform::read_png_rgb(a, img));
    ASSERT_EQ(img.width, 16);
    ASSERT_EQ(img.height, 2);
    for (int c = 0; c < 16; ++c) {
        EXPECT_EQ(img.pixels[static_cast<std::size_t>(c)], platform::standard_palette(c)) << c;
        // Row 1 was never written, so every pixel there reads as colour 0, black.
        EXPECT_EQ(img.pixels[static_cast<std::size_t>(16 + c)], 0u);
    }
    // Pinning one palette entry checks the palette values themselves, not only that the PNG agrees
    // with them.
    EXPECT_EQ(platform::standard_palette(14), 0xFFFF55u);
    // Monochrome pages in the chosen look.
    ASSERT_TRUE(platform::display_set_mode(8, 1, 1));
    platform::display_plane(0, 0)[0] = 0x80;
    // With one plane a set bit is colour 1, and its RGB comes from the chosen mono look, so green
    // must not come out as white.
    platform::display_set_mono_look(platform::MonoLook::Green);
    ASSERT_TRUE(platform::display_write_png(b));
    ASSERT_TRUE(platform::read_png_rgb(b, img));
    EXPECT_EQ(img.pixels[0], platform::display_rgb(1));
    EXPECT_NE(img.pixels[0], 0xFFFFFFu);
    EXPECT_EQ(img.pixels[1], 0u);
    // The look and the text mode are put back because display state is global and outlives this
    // test.
    platform::display_set_mono_look(platform::MonoLook::White);
    platform::display_restore_text();
    fs::current_path(old);
    fs::remove_all(dir);
}

// For 4 planes and for 1 plane, both pages are filled with pseudo-random bytes and page 1 is
// shown. Each frame pixel must then be opaque and equal display_rgb of the value that
// display_pixel reads at the same place on page 1.
TEST(Presentation, FrameHoldsEveryPixelInItsColour) {
    platform::set_backend(platform::Backend::Headless);
    for (const int planes : {4, 1}) {
        ASSERT_TRUE(platform::display_set_mode(64, 5, planes));
        std::uint32_t seed = 12345;
        for (int page = 0; page < 2; ++page) {
            for (int p = 0; p < planes; ++p) {
                std::uint8_t* plane = platform::display_plane(page, p);
                for (std::size_t i = 0; i < platform::display_plane_bytes(); ++i) {
                    // A linear congruential step whose bits 16 to 23 become each byte. Page 0 gets
                    // different bytes too, so a frame drawn from the wrong page would fail.
                    seed = seed * 1103515245u + 12345u;
                    plane[i] = static_cast<std::uint8_t>(seed >> 16);
                }
            }
        }
        platform::display_show_page(1);
        std::vector<std::uint32_t> frame;
        platform::display_frame_argb(frame);
        ASSERT_EQ(frame.size(), 64u * 5u);
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 64; ++x) {
                ASSERT_EQ(frame[static_cast<std::size_t>(y * 64 + x)],
                          0xFF000000u | platform::display_rgb(platform::display_pixel(1, x, y)))
                    << planes << " planes at " << x << "," << y;
            }
        }
    }
    platform::display_restore_text();
}

}  // namespace
