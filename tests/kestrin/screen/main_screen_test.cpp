// The clock task: one second more in the clock box, the drawing state of
// whatever it interrupted left as it was.
#include <gtest/gtest.h>

#include <cstdint>

#include "graphics/bitmap_font.hpp"
#include "graphics/bitmap_fonts.hpp"
#include "graphics/driver.hpp"
#include "graphics/graph.hpp"
#include "graphics/text_settings.hpp"
#include "kestrin/screen/board_screen.hpp"
#include "kestrin/screen/main_screen.hpp"
#include "toolkit/toolkit_env.hpp"

namespace {

using kestrin::screen::board_screen;

class Clock : public ::testing::Test {
protected:
    void SetUp() override {
        test_env::start_toolkit();
        board_screen() = {};
    }
    void TearDown() override {
        board_screen() = {};
        test_env::stop_toolkit();
    }
};

TEST_F(Clock, TickKeepsTheDrawingState) {
    using kestrin::screen::kClockRect;
    board_screen().clock_box = toolkit::frame_open(kClockRect.x1, kClockRect.y1, kClockRect.x2, kClockRect.y2);
    board_screen().game.state.elapsed_seconds = 64;
    // Somebody else's drawing state, mid-way.
    graphics::SetDrawColour(9);
    graphics::SetFillStyle(3, 12);
    graphics::SetTextJustify(graphics::kJustifyRight, graphics::kJustifyBottom);
    graphics::SetBitmapFont(&graphics::TallFont);
    kestrin::screen::clock_task(0, 0);
    EXPECT_EQ(graphics::GetDrawColour(), 9);
    EXPECT_EQ(graphics::GetFillSettings().style, 3);
    EXPECT_EQ(graphics::GetFillSettings().colour, 12);
    EXPECT_EQ(graphics::GetTextSettings().horizontal, graphics::kJustifyRight);
    EXPECT_EQ(graphics::GetTextSettings().vertical, graphics::kJustifyBottom);
    EXPECT_EQ(graphics::current_bitmap_font(), &graphics::TallFont);
    EXPECT_EQ(board_screen().game.state.elapsed_seconds, 65);
    // "01:05" in the box: black text on white from (9, 28).
    int black = 0;
    for (int y = 28; y < 41; ++y) {
        for (int x = 9; x < 56; ++x) black += graphics::GetPixel(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)) == 0;
    }
    EXPECT_GT(black, 40);
    EXPECT_EQ(graphics::GetPixel(56, 29), 15);  // the cleared field beyond the text
}

}  // namespace
