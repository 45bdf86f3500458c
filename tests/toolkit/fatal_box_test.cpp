#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "graphics/driver.hpp"
#include "graphics/graph.hpp"
#include "platform/display.hpp"
#include "support/host_input.hpp"
#include "toolkit/frames.hpp"
#include "toolkit_env.hpp"

namespace {

// Looks at the box while it waits for the user, then lets the program end.
void inspect_box() {
    static bool done = false;
    if (done) return;
    done = true;
    int red = 0, black_text = 0;
    for (int y = 125; y < 150; ++y)
        for (int x = 100; x < 540; ++x) red += graphics::GetPixel(x, y) == 4;
    for (int y = 170; y < 240; ++y)
        for (int x = 100; x < 540; ++x) black_text += graphics::GetPixel(x, y) == 0;
    const bool frame_ok = graphics::GetPixel(50, 121) == 0 && graphics::GetPixel(300, 200) == 15 &&
                          graphics::GetPixel(590, 260) == 0 && graphics::GetPixel(60, 259) == 0 &&
                          graphics::GetPixel(540, 245) == 0;
    if (const char* png = std::getenv("ZK_FATAL_BOX_PNG")) platform::display_write_png(png);
    std::fprintf(stderr, "box %s red %s text %s pointer %d,%d\n", frame_ok ? "ok" : "bad", red > 200 ? "ok" : "bad",
                 black_text > 500 ? "ok" : "bad", toolkit::pointer_state().pointer_x,
                 toolkit::pointer_state().pointer_y);
}

TEST(FatalMemoryBox, DrawsTitleTextAndStatusesThenEnds) {
    EXPECT_EXIT(
        {
            test_env::start_toolkit();
            graphics::SetFillStyle(1, 1);
            graphics::FillBar(0, 0, 639, 349);
            platform::add_tick_handler(&inspect_box);
            // A key pressed after a second ends the wait.
            test_support::queue_script_text("1000 key Space\n");
            toolkit::fatal_memory_box(toolkit::kMoreMemoryTitle);
        },
        ::testing::ExitedWithCode(1), "box ok red ok text ok pointer 550,250");
    EXPECT_EQ(toolkit::fatal_memory_statuses(), "VDSKStatus[0],EMSStatus[0]");
}

// Records keep their own room, but when even a record cannot be had the
// program ends in the box.
TEST(FatalMemoryBox, ExhaustedMemoryEndsTheProgram) {
    EXPECT_EXIT(
        {
            test_env::start_toolkit(20480 + 4000 + 2048);
            for (int i = 0; i < 100; ++i) toolkit::frame_open(0, 0, 639, 349);
        },
        ::testing::ExitedWithCode(1), "");
}

}  // namespace
