// A cleared EGA screen for the text and picture tests, with the drawing
// state at its start values, and helpers that read rectangles of it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "graphics/driver.hpp"
#include "graphics/graph.hpp"
#include "graphics/modes.hpp"
#include "screen_fixture.hpp"

namespace testing_screen {

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        zk_test::select_family(zk_test::Family::Ega);
        graphics::reset_graph_state();
        graphics::SetWriteMode(graphics::kReplace);
        graphics::SetLinePattern(0xFF);
    }
    void TearDown() override {
        graphics::SetWriteMode(graphics::kReplace);
        graphics::SetLinePattern(0xFF);
        graphics::reset_modes_for_tests();
    }

    // Colours of a rectangle of the screen, row by row.
    static std::vector<int> grab(int x1, int y1, int x2, int y2) {
        std::vector<int> out;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x)
                out.push_back(graphics::GetPixel(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)));
        return out;
    }
    // Number of pixels that are not colour 0 in a rectangle.
    static int lit(int x1, int y1, int x2, int y2) {
        int n = 0;
        for (int v : grab(x1, y1, x2, y2)) n += v != 0;
        return n;
    }
};

}  // namespace testing_screen
