// The window's default size on common desktops: the largest whole factor
// whose window, title bar and borders included, fits the usable desktop.
#include <gtest/gtest.h>

#include "platform/window_scale.hpp"

namespace {

using platform::fitting_scale;
using platform::WindowFrame;

TEST(WindowScale, LargestWholeFactorThatFitsWithTheFrame) {
    constexpr WindowFrame kTitle{0, 37, 0, 0};
    constexpr WindowFrame kFramed{4, 30, 4, 4};
    struct Case {
        int usable_w, usable_h;
        int picture_w, picture_h;  // 4:3 colour, 4:3 monochrome, square pixels
        WindowFrame frame;
        int scale;
    };
    const Case cases[] = {
        {1920, 1040, 640, 480, kTitle, 2},   // 1080p with a task bar
        {1920, 1040, 720, 540, kTitle, 1},   // ... the monochrome screen: 1117 rows at 2x
        {1920, 1040, 640, 350, kTitle, 2},   // ... square pixels: 3x would be 1050 rows and the title bar
        {1920, 1080, 640, 350, {}, 3},       // a whole 1080p screen without a frame
        {1366, 728, 640, 480, kTitle, 1},    // a small laptop
        {2560, 1400, 640, 480, kFramed, 2},  // 1440p: 3x needs 1474 rows
        {2560, 1474, 640, 480, kFramed, 3},  // ... exactly room for it
        {3840, 2120, 640, 480, kFramed, 4},  // 4K
        {7680, 4600, 640, 480, kFramed, 8},  // room for 9x, but 8 is the largest factor
        {600, 400, 640, 480, kTitle, 1},     // a desktop smaller than the picture
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fitting_scale(c.picture_w, c.picture_h, c.usable_w, c.usable_h, c.frame), c.scale)
            << c.usable_w << "x" << c.usable_h << " for " << c.picture_w << "x" << c.picture_h;
    }
}

}  // namespace
