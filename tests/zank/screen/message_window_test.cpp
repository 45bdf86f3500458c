// Long texts in the message windows (a file's full path): broken into lines
// that fit, after a "/" where one is near, and shortened at the front when
// they would need more lines than the window has.
#include "zank/screen/message_window.hpp"

#include <gtest/gtest.h>

#include <string>

#include "graphics/bitmap_font.hpp"
#include "graphics/bitmap_fonts.hpp"

namespace {

int width(const std::string& text) {
    const graphics::FontRecord* font = graphics::current_bitmap_font();
    graphics::SetBitmapFont(&graphics::SmallFont);
    const int w = graphics::TextWidth(text);
    graphics::SetBitmapFont(font);
    return w;
}

TEST(MessageText, LongPathsFitTheWindowAndKeepTheirEnd) {
    const std::string short_path = "/home/ann/ZANK.PRN";
    EXPECT_EQ(zank::fit_message_text(short_path, 2), std::vector<std::string>{short_path});

    const std::string two_lines = "/home/ann/.local/share/zank-kestrin/games/of/the/week/printouts/ZANK.PRN";
    const std::vector<std::string> fitted = zank::fit_message_text(two_lines, 2);
    ASSERT_EQ(fitted.size(), 2u);
    EXPECT_EQ(fitted[0] + fitted[1], two_lines);
    EXPECT_EQ(fitted[0].back(), '/') << "broken after a folder";

    std::string deep = "/srv";
    for (int i = 0; i < 30; ++i) deep += "/folder" + std::to_string(i);
    deep += "/ZANK.PRN";
    for (const std::size_t lines : {std::size_t{1}, std::size_t{2}}) {
        const std::vector<std::string> cut = zank::fit_message_text(deep, lines);
        ASSERT_EQ(cut.size(), lines);
        std::string joined;
        for (const std::string& l : cut) {
            EXPECT_LE(width(l), zank::kMessageLineWidth) << l;
            joined += l;
        }
        EXPECT_EQ(joined.rfind("...", 0), 0u) << joined;
        EXPECT_TRUE(deep.ends_with(joined.substr(3))) << joined;
    }
}

}  // namespace
