#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "graphics/font_record.hpp"
#include "screen_fixture.hpp"

namespace {

using graphics::GetPixel;
using zk_test::EgaScreen;

// A 16 x 16 pointer: row r paints columns 0..r, screen mask clears a
// one-pixel border column right of it.
void set_triangle_pointer(std::int16_t hot_x, std::int16_t hot_y, std::uint16_t colour) {
    graphics::PointerState& p = graphics::pointer_state();
    for (int r = 0; r < 16; ++r) {
        const std::uint16_t paint = static_cast<std::uint16_t>(0xFFFF << (15 - r));
        const std::uint16_t border = r < 15 ? static_cast<std::uint16_t>(0x8000 >> (r + 1)) : 0;
        p.shape[static_cast<std::size_t>(r)] = static_cast<std::uint16_t>(~border);
        p.shape[static_cast<std::size_t>(16 + r)] = paint;
    }
    p.hot_x = hot_x;
    p.hot_y = hot_y;
    p.colour = colour;
}

TEST_F(EgaScreen, PointerSavesUnderAndRestoresExactly) {
    graphics::SetFillStyle(6, 9);
    graphics::FillBar(0, 0, 200, 100);
    const std::vector<int> before = zk_test::page_pixels(0);
    set_triangle_pointer(2, 3, 14);
    graphics::DrawPointer(53, 43);  // corner (51, 40), not byte-aligned
    EXPECT_EQ(GetPixel(51, 40), 14);
    EXPECT_EQ(GetPixel(52, 40), 0) << "screen-mask border";
    EXPECT_EQ(GetPixel(53, 40), before[40 * 640 + 53]);
    EXPECT_EQ(GetPixel(66, 55), 14);
    EXPECT_EQ(GetPixel(50, 40), before[40 * 640 + 50]);
    graphics::MovePointer(100, 80);
    EXPECT_EQ(GetPixel(51, 40), before[40 * 640 + 51]);
    EXPECT_EQ(GetPixel(98, 77), 14);
    graphics::ErasePointer();
    EXPECT_EQ(zk_test::page_pixels(0), before);
    EXPECT_FALSE(graphics::pointer_state().shown);
    // Hidden: moving draws nothing.
    graphics::MovePointer(60, 60);
    EXPECT_EQ(zk_test::page_pixels(0), before);
}

TEST_F(EgaScreen, PointerHotSpotRuleAndShownPage) {
    set_triangle_pointer(5, 5, 15);
    // A coordinate smaller than the hot spot is used unchanged.
    graphics::DrawPointer(3, 2);
    EXPECT_EQ(GetPixel(3, 2), 15);
    EXPECT_EQ(GetPixel(2, 2), 0);
    graphics::ErasePointer();
    graphics::DrawPointer(3, 20);
    EXPECT_EQ(GetPixel(3, 15), 15);
    graphics::ErasePointer();
    // The pointer goes to the shown page whatever the active page is.
    graphics::SetActivePage(1);
    graphics::DrawPointer(100, 100);
    EXPECT_EQ(platform::display_pixel(0, 95, 95), 15);
    EXPECT_EQ(platform::display_pixel(1, 95, 95), 0);
    graphics::ErasePointer();
    EXPECT_EQ(platform::display_pixel(0, 95, 95), 0);
    // At the right and bottom edges the off-screen part is dropped.
    graphics::SetActivePage(0);
    graphics::DrawPointer(638, 348);
    EXPECT_EQ(GetPixel(633, 343), 15);
    EXPECT_EQ(GetPixel(0, 344), 0);
    graphics::ErasePointer();
    EXPECT_TRUE(zk_test::lit_pixels().empty());
}

// A tiny font: N = 3; 'A' is a 3 x 3 block at the left, '!' one column.
std::vector<std::uint8_t> tiny_font() {
    std::vector<std::uint8_t> f(graphics::font_record_size(3), 0);
    f[0] = 3;
    auto glyph = [&](int c, int width, std::array<std::uint8_t, 3> rows) {
        const std::size_t at = 1 + static_cast<std::size_t>(c - 28) * 4;
        f[at] = static_cast<std::uint8_t>(width);
        for (int r = 0; r < 3; ++r) f[at + 1 + static_cast<std::size_t>(r)] = rows[static_cast<std::size_t>(r)];
    };
    glyph('A', 4, {0xE0, 0xE0, 0xE0});
    glyph('!', 2, {0x80, 0x80, 0x00});
    glyph('~', 9, {0xFF, 0xFF, 0xFF});
    return f;
}

class GlyphScreen : public EgaScreen {
protected:
    void SetUp() override {
        EgaScreen::SetUp();
        bytes_ = tiny_font();
        font_.bytes = bytes_;
        graphics::set_current_bitmap_font(&font_);
    }
    void TearDown() override {
        graphics::set_current_bitmap_font(nullptr);
        graphics::set_shifted_row_seed(0);
        EgaScreen::TearDown();
    }
    std::vector<std::uint8_t> bytes_;
    graphics::FontRecord font_;
};

TEST_F(GlyphScreen, RecordLayoutAndDrawing) {
    EXPECT_EQ(font_.rows(), 3);
    EXPECT_EQ(font_.advance('A'), 4);
    EXPECT_EQ(font_.advance(27), 0);
    EXPECT_EQ(font_.advance(127), 0);
    graphics::FillBar(0, 0, 40, 10);  // white ground
    graphics::DrawGlyph('A', 13, 2, 4);
    EXPECT_EQ(GetPixel(13, 2), 4);
    EXPECT_EQ(GetPixel(15, 4), 4);
    EXPECT_EQ(GetPixel(16, 2), 15) << "clear bits leave the screen";
    EXPECT_EQ(GetPixel(13, 5), 15);
    // Characters outside 28..126 draw nothing.
    const std::vector<int> before = zk_test::page_pixels(0);
    graphics::DrawGlyph(10, 0, 0, 4);
    graphics::DrawGlyph(200, 0, 0, 4);
    EXPECT_EQ(zk_test::page_pixels(0), before);
    // XOR twice restores; NOT acts as replace in the planar family.
    graphics::SetWriteMode(graphics::kXor);
    graphics::DrawGlyph('~', 21, 1, 6);
    graphics::DrawGlyph('~', 21, 1, 6);
    EXPECT_EQ(zk_test::page_pixels(0), before);
    graphics::SetWriteMode(graphics::kNot);
    graphics::DrawGlyph('!', 30, 0, 1);
    graphics::SetWriteMode(graphics::kReplace);
    EXPECT_EQ(GetPixel(30, 0), 1);
}

TEST_F(GlyphScreen, ShiftedRowsMoveOddRowsAndLoseTheLastColumnOnByteBoundaries) {
    graphics::set_shifted_row_seed(1);
    graphics::DrawGlyph('~', 8, 0, 15);   // x multiple of 8
    graphics::DrawGlyph('~', 21, 10, 15);  // other x
    // Row 1 moved: at x = 8 it covers 9..15 (its eighth column is lost).
    EXPECT_EQ(GetPixel(8, 0), 15);
    EXPECT_EQ(GetPixel(8, 1), 0);
    EXPECT_EQ(GetPixel(15, 1), 15);
    EXPECT_EQ(GetPixel(16, 1), 0);
    EXPECT_EQ(GetPixel(8, 2), 15);
    // At x = 21 the moved row keeps all eight columns: 22..29.
    EXPECT_EQ(GetPixel(21, 11), 0);
    EXPECT_EQ(GetPixel(29, 11), 15);
    EXPECT_EQ(GetPixel(28, 10), 15);
    EXPECT_EQ(GetPixel(29, 10), 0);
}

TEST(MonoGlyph, UsesTheColourMapByteForItsColumns) {
    zk_test::select_family(zk_test::Family::Hercules);
    std::vector<std::uint8_t> bytes = tiny_font();
    graphics::FontRecord font{bytes};
    graphics::set_current_bitmap_font(&font);
    graphics::DrawGlyph('~', 3, 0, 14);  // AAh: even columns lit
    for (int x = 3; x < 11; ++x) {
        EXPECT_EQ(GetPixel(static_cast<std::int16_t>(x), 0), x % 2 == 0 ? 1 : 0) << x;
    }
    graphics::SetWriteMode(graphics::kNot);
    graphics::DrawGlyph('A', 3, 0, 14);  // 55h: odd columns lit
    graphics::SetWriteMode(graphics::kReplace);
    EXPECT_EQ(GetPixel(3, 0), 1);
    EXPECT_EQ(GetPixel(4, 0), 0);
    graphics::set_current_bitmap_font(nullptr);
    graphics::reset_modes_for_tests();
}

}  // namespace
