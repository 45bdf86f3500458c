// Checks a screen region against the same region painted white and drawn
// afresh: what an editor or a list shows after many changes must equal what
// drawing its final contents once gives.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "graphics/graph.hpp"
#include "toolkit/input.hpp"
#include "widget_screen.hpp"

namespace widget_test {

// The pointer is hidden first; the region is left as drawn afresh.  A
// mismatch is reported with the two pictures around it ('#' lit).
inline ::testing::AssertionResult region_matches_redraw(int x1, int y1, int x2, int y2,
                                                         const std::function<void()>& draw) {
    toolkit::hide_pointer();
    const auto at = [&](const std::vector<int>& v, int x, int y) {
        return v[static_cast<std::size_t>((y - y1) * (x2 - x1 + 1) + (x - x1))];
    };
    const auto grab = [&] {
        std::vector<int> v;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) v.push_back(pixel(x, y));
        return v;
    };
    const std::vector<int> seen = grab();
    graphics::SetFillStyle(1, 15);
    graphics::FillBar(static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1), static_cast<std::int16_t>(x2),
                      static_cast<std::int16_t>(y2));
    graphics::SetDrawColour(0);
    draw();
    const std::vector<int> fresh = grab();
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            if (at(seen, x, y) == at(fresh, x, y)) continue;
            std::string both;
            for (int yy = std::max(y1, y - 3); yy <= std::min(y2, y + 3); ++yy) {
                both += "\n";
                for (const auto* v : {&seen, &fresh}) {
                    for (int xx = std::max(x1, x - 8); xx <= std::min(x2, x + 8); ++xx) both += at(*v, xx, yy) ? '#' : '.';
                    both += "   ";
                }
            }
            return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") differs; shown, then drawn afresh:"
                                                 << both;
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace widget_test
