#include <gtest/gtest.h>

#include <string>

#include "graphics/packed_image.hpp"
#include "support/packed_raster.hpp"
#include "zank/screen/page_buttons_data.hpp"

namespace {

// The page buttons are button keys lettered in the caller's colour; each
// is 38 x 15 and none looks like another.
TEST(PageButtons, SizesColoursAndLettering) {
    namespace p = zank::pictures;
    std::span<const std::uint8_t> blocks[] = {p::page_next, p::page_back, p::page_exit};
    std::vector<std::vector<std::string>> seen;
    for (auto block : blocks) {
        auto e = graphics::PackedImageExtent(block);
        EXPECT_EQ(e.width, 38);
        EXPECT_EQ(e.height, 15);
        auto r = test_support::rasterise(block);
        EXPECT_EQ(test_support::colours_used(r), "*78F");
        for (const auto& s : seen) EXPECT_NE(s, r.rows);
        seen.push_back(r.rows);
    }
}

}  // namespace
