// The window's picture drawn on the processor: whole-factor enlargement,
// the smooth reduction between, and redrawing only what a change touches.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/picture_scaler.hpp"

namespace {

using platform::FrameRect;
using platform::PictureScaler;

// Builds an opaque frame whose colours come from a linear congruential sequence, so the same seed
// always gives the same frame.
std::vector<std::uint32_t> random_frame(int w, int h, std::uint32_t seed) {
    std::vector<std::uint32_t> f(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (auto& px : f) {
        seed = seed * 1103515245u + 12345u;
        px = 0xFF000000u | (seed >> 8);
    }
    return f;
}

// Scales the whole output in one call, with a row stride of the output width in pixels.
std::vector<std::uint32_t> scale_all(const PictureScaler& s, const std::vector<std::uint32_t>& frame) {
    std::vector<std::uint32_t> out(static_cast<std::size_t>(s.out_width()) * static_cast<std::size_t>(s.out_height()));
    s.scale(frame, {0, 0, s.out_width(), s.out_height()}, out.data(), static_cast<std::size_t>(s.out_width()));
    return out;
}

TEST(PictureScaler, WholeFactorsRepeatEachPixel) {
    PictureScaler s;
    // 5×3 to 15×6 is a factor of 3 across and 2 down, so output (x, y) must equal source (x/3,
    // y/2).
    s.configure(5, 3, 15, 6);
    const auto frame = random_frame(5, 3, 7);
    const auto out = scale_all(s, frame);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 15; ++x) {
            ASSERT_EQ(out[static_cast<std::size_t>(y * 15 + x)], frame[static_cast<std::size_t>(y / 2 * 5 + x / 3)])
                << x << "," << y;
        }
    }
}

TEST(PictureScaler, BetweenFactorsMixesNeighboursAtTheSeam) {
    // Two pixels enlarged to four, then reduced to three: the middle output
    // pixel straddles the seam and is the even mix of both.
    PictureScaler s;
    s.configure(2, 1, 3, 1);
    const auto out = scale_all(s, {0xFF000000u, 0xFFFFFFFFu});
    // The colours are 0x00 and 0xFF, so the even mix of 127.5 comes out as 0x80 on each channel;
    // alpha stays 0xFF.
    EXPECT_EQ(out, (std::vector<std::uint32_t>{0xFF000000u, 0xFF808080u, 0xFFFFFFFFu}));
}

TEST(PictureScaler, RedrawingWhatAChangeTouchesEqualsRedrawingAll) {
    struct Case {
        int w, h, to_w, to_h;
    };
    // Screen sizes shown at whole factors, between them, and reduced.
    const Case cases[] = {
        {640, 350, 640, 480}, {640, 350, 1333, 1001}, {720, 348, 2160, 1620}, {640, 350, 400, 300}, {720, 348, 720, 348},
    };
    // The changes sit at the top-left corner, near the middle, at the bottom-right and in a
    // full-height strip. Each rectangle is clipped to the frame by the loops below.
    const FrameRect changes[] = {{0, 0, 1, 1}, {317, 171, 9, 3}, {632, 340, 8, 8}, {8, 0, 16, 348}};
    for (const Case& c : cases) {
        PictureScaler s;
        s.configure(c.w, c.h, c.to_w, c.to_h);
        // The output must be the exact size requested, even when it is not a whole multiple, as
        // with 1333×1001.
        ASSERT_EQ(s.out_width(), c.to_w);
        ASSERT_EQ(s.out_height(), c.to_h);
        auto frame = random_frame(c.w, c.h, 1);
        auto shown = scale_all(s, frame);
        std::uint32_t seed = 99;
        for (const FrameRect& r : changes) {
            for (int y = r.y; y < r.y + r.h && y < c.h; ++y) {
                for (int x = r.x; x < r.x + r.w && x < c.w; ++x) {
                    seed = seed * 1103515245u + 12345u;
                    frame[static_cast<std::size_t>(y * c.w + x)] = 0xFF000000u | (seed >> 8);
                }
            }
            // Only the output rectangle that affected reports is redrawn, at (a.x, a.y) in shown
            // with the full output width as stride. Matching a full rescale afterwards shows the
            // rectangle covers every output pixel the change can alter.
            const FrameRect a = s.affected(r);
            ASSERT_GT(a.w, 0);
            ASSERT_GT(a.h, 0);
            s.scale(frame, a, shown.data() + static_cast<std::size_t>(a.y) * static_cast<std::size_t>(c.to_w) + static_cast<std::size_t>(a.x),
                    static_cast<std::size_t>(c.to_w));
            ASSERT_EQ(shown, scale_all(s, frame))
                << c.w << "x" << c.h << " to " << c.to_w << "x" << c.to_h << ", change at " << r.x << "," << r.y;
        }
        // x = c.w starts just past the right edge, so the change lies wholly outside the frame.
        EXPECT_EQ(s.affected({c.w, 0, 5, 5}).w, 0) << "a change outside the frame touches nothing";
    }
}

}  // namespace
