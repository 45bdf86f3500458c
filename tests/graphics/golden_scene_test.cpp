// One scene drawn with every primitive, in each family, compared pixel for
// pixel with the stored picture.  ZK_UPDATE_GOLDEN=1 rewrites the pictures
// (look at them before committing).
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "graphics/font_record.hpp"
#include "platform/png_writer.hpp"
#include "screen_fixture.hpp"

namespace {

using namespace graphics;  // NOLINT: the scene reads like a drawing program

// A 7-row font with blocky digits 0..9 and a few letters drawn from text.
std::vector<std::uint8_t> scene_font() {
    std::vector<std::uint8_t> f(font_record_size(7), 0);
    f[0] = 7;
    auto glyph = [&](char c, const std::array<const char*, 7>& rows) {
        const std::size_t at = 1 + static_cast<std::size_t>(c - 28) * 8;
        int width = 0;
        for (int r = 0; r < 7; ++r) {
            std::uint8_t bits = 0;
            for (int x = 0; rows[static_cast<std::size_t>(r)][x] != '\0'; ++x) {
                if (rows[static_cast<std::size_t>(r)][x] == '#') bits = static_cast<std::uint8_t>(bits | (0x80 >> x));
                width = std::max(width, x + 2);
            }
            f[at + 1 + static_cast<std::size_t>(r)] = bits;
        }
        f[at] = static_cast<std::uint8_t>(width);
    };
    glyph('Z', {"#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"});
    glyph('K', {"#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"});
    glyph('!', {"#", "#", "#", "#", "#", " ", "#"});
    glyph(' ', {"   ", "", "", "", "", "", ""});
    glyph(28, {"   #   ", "  ###  ", " ##### ", "#######", " ##### ", "  ###  ", "   #   "});
    return f;
}

void draw_scene() {
    const int mx = GetMaxX();
    const int my = GetMaxY();
    // Background: every fill style in a strip of bars.
    for (int s = 0; s <= 12; ++s) {
        SetFillStyle(static_cast<std::uint16_t>(s), static_cast<std::uint16_t>(1 + s % 15));
        FillBar(static_cast<std::int16_t>(10 + s * 45), 10, static_cast<std::int16_t>(50 + s * 45), 60);
    }
    const std::array<std::uint8_t, 8> checker = {0xF0, 0xF0, 0xF0, 0xF0, 0x0F, 0x0F, 0x0F, 0x0F};
    SetFillPattern(checker, 14);
    FillBar(10, 70, 200, 150);
    // Lines in every direction from one centre, in changing colours.
    for (int i = 0; i < 24; ++i) {
        const int dx = (i % 6) * 20 - 50;
        const int dy = (i / 6) * 25 - 40;
        DrawLine(330, 120, static_cast<std::int16_t>(330 + dx * 2), static_cast<std::int16_t>(120 + dy), static_cast<std::uint16_t>(i % 16));
    }
    SetDrawColour(15);
    Rectangle(220, 75, 440, 165);
    MoveTo(450, 75);
    LineTo(600, 165);
    LineTo(450, 165);
    Line(450, 75, 450, 165);
    // Patterned horizontal lines, pixels, XOR outlines.
    for (int k = 0; k < 8; ++k) {
        SetLinePattern(static_cast<std::uint8_t>(0xFF >> k));
        DrawLine(10, static_cast<std::int16_t>(160 + k * 2), 200, static_cast<std::int16_t>(160 + k * 2), 13);
    }
    SetLinePattern(0xFF);
    for (int x = 0; x < 64; ++x) PutPixel(static_cast<std::int16_t>(470 + x), static_cast<std::int16_t>(190 + (x * x) % 37), static_cast<std::uint16_t>(x % 16));
    XorFrame(5, 5, 205, 155, 15);
    XorCorners(215, 70, 445, 170, 12);
    // Images: taken at an odd x, put back with each mode at odd places.
    std::vector<std::uint8_t> img(ImageSize(27, 15, 87, 55));
    GetImage(27, 15, 87, 55, img);
    const std::uint16_t modes[] = {kReplace, kAnd, kOr, kXor, kNot};
    for (int m = 0; m < 5; ++m) PutImage(static_cast<std::int16_t>(13 + m * 70), 190, img, modes[m]);
    // Cut a piece of the image and paste it into another at an odd place.
    std::vector<std::uint8_t> piece(ImageSize(5, 5, 30, 25));
    CutImage(5, 5, 30, 25, piece, img);
    PasteImage(33, 13, piece, img);
    PutImage(371, 240, img, kReplace);
    // Text through DrawGlyph, shifted rows for the second line.
    std::vector<std::uint8_t> bytes = scene_font();
    FontRecord font{bytes};
    set_current_bitmap_font(&font);
    const char text[] = {28, 'Z', 'K', ' ', '!', 28};
    int x = 20;
    for (char c : text) {
        DrawGlyph(static_cast<std::uint8_t>(c), static_cast<std::int16_t>(x), 260, 15);
        set_shifted_row_seed(1);
        DrawGlyph(static_cast<std::uint8_t>(c), static_cast<std::int16_t>(x), 275, 10);
        set_shifted_row_seed(0);
        x += font.advance(static_cast<unsigned char>(c));
    }
    set_current_bitmap_font(nullptr);
    // The pointer, drawn last on the shown page, near the bottom-right corner.
    PointerState& p = pointer_state();
    for (int r = 0; r < 16; ++r) {
        p.shape[static_cast<std::size_t>(r)] = static_cast<std::uint16_t>(~(0xFFFF << (15 - std::min(r, 11))) | 0x1FFF);
        p.shape[static_cast<std::size_t>(16 + r)] = static_cast<std::uint16_t>(r < 11 ? (0x7FFF << (15 - r)) & 0x7FFF : 0);
    }
    p.hot_x = 1;
    p.hot_y = 1;
    p.colour = 15;
    DrawPointer(static_cast<std::int16_t>(mx - 300), static_cast<std::int16_t>(my - 60));
    DrawPointer(static_cast<std::int16_t>(mx - 5), static_cast<std::int16_t>(my - 3));
}

class GoldenScene : public ::testing::TestWithParam<zk_test::Family> {
protected:
    void SetUp() override { zk_test::select_family(GetParam()); }
    void TearDown() override {
        pointer_state() = PointerState{};
        for (int r = 0; r < 16; ++r) pointer_state().shape[static_cast<std::size_t>(r)] = 0xFFFF;
        graphics::reset_modes_for_tests();
    }
};

TEST_P(GoldenScene, MatchesTheStoredPicture) {
    draw_scene();
    const std::string name = std::string("scene_") + zk_test::family_name(GetParam()) + ".png";
    const std::string stored = std::string(ZK_SOURCE_DIR) + "/tests/graphics/golden/" + name;
    const char* update = std::getenv("ZK_UPDATE_GOLDEN");
    if (update != nullptr && std::string(update) == "1") {
        ASSERT_TRUE(platform::display_write_png(stored));
    }
    const std::string fresh = ::testing::TempDir() + std::to_string(::getpid()) + "_" + name;
    ASSERT_TRUE(platform::display_write_png(fresh));
    platform::RgbImage want, got;
    ASSERT_TRUE(platform::read_png_rgb(stored, want)) << stored;
    ASSERT_TRUE(platform::read_png_rgb(fresh, got));
    ASSERT_EQ(got.width, want.width);
    ASSERT_EQ(got.height, want.height);
    int differences = 0;
    for (std::size_t i = 0; i < want.pixels.size(); ++i) {
        if (got.pixels[i] != want.pixels[i] && differences++ < 5) {
            ADD_FAILURE() << "pixel " << i % static_cast<std::size_t>(want.width) << ","
                          << i / static_cast<std::size_t>(want.width) << " differs";
        }
    }
    EXPECT_EQ(differences, 0);
}

INSTANTIATE_TEST_SUITE_P(Families, GoldenScene,
                         ::testing::Values(zk_test::Family::Ega, zk_test::Family::Hercules, zk_test::Family::Cga),
                         [](const auto& info) { return zk_test::family_name(info.param); });

}  // namespace
