#include "kestrin/screen/tile_faces.hpp"

#include <gtest/gtest.h>

#include "graphics/bitmap_fonts.hpp"
#include "graphics/driver.hpp"
#include "graphics/font_record.hpp"
#include "graphics/graph.hpp"
#include "graphics/modes.hpp"
#include "kestrin/screen/tile_pictures.hpp"
#include "support/board_screen.hpp"
#include "support/packed_raster.hpp"

namespace {

using kestrin::TileSet;

class TileFaces : public ::testing::Test {
protected:
    // a cyan board under the tile, so transparent pixels show
    void SetUp() override { test_support::ega_screen_with_board(3, 200, 100); }
    static int at(int x, int y) { return test_support::pixel_at(x, y); }
    static int hex(char c) { return c <= '9' ? c - '0' : c - 'A' + 10; }
};

// The oriental face is the blank tile with the kind's picture over it; the
// blank's transparent corners leave the board showing.
TEST_F(TileFaces, OrientalFaceIsBlankThenPicture) {
    auto blank = test_support::rasterise(kestrin::blank_tile_picture());
    for (int kind : {1, 19, 42}) {
        SetUp();
        kestrin::draw_tile_face(50, 20, kind, TileSet::Oriental);
        auto face = test_support::rasterise(kestrin::oriental_face_picture(kind));
        for (int y = 0; y < 23; ++y)
            for (int x = 0; x < 21; ++x) {
                char want = face.drawn(x, y) ? face.at(x, y) : blank.at(x, y);
                EXPECT_EQ(at(50 + x, 20 + y), want == '.' ? 3 : hex(want)) << kind << ": " << x << "," << y;
            }
    }
}

TEST_F(TileFaces, AlphabetGlyphInSerifFontAndFontKept) {
    graphics::set_current_bitmap_font(&graphics::StandardFont);
    kestrin::draw_tile_face(50, 20, 27, TileSet::Alphabet);  // "1" in green
    EXPECT_EQ(graphics::current_bitmap_font(), &graphics::StandardFont);
    // the same glyph drawn by hand over a blank tile elsewhere
    kestrin::draw_tile_face(120, 20, 0, TileSet::Alphabet);
    graphics::set_current_bitmap_font(&graphics::SerifFont);
    graphics::DrawGlyph('1', 123, 23, 2);
    int green = 0;
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 21; ++x) {
            EXPECT_EQ(at(50 + x, 20 + y), at(120 + x, 20 + y)) << x << "," << y;
            green += at(50 + x, 20 + y) == 2;
        }
    EXPECT_GT(green, 5);
}

// A kind outside 1..42 shows the blank tile and nothing else, in both sets.
TEST_F(TileFaces, UnknownKindDrawsTheBlankOnly) {
    for (TileSet set : {TileSet::Oriental, TileSet::Alphabet}) {
        SetUp();
        kestrin::draw_tile_face(50, 20, 43, set);
        for (int y = 2; y < 18; ++y)
            for (int x = 2; x < 15; ++x) EXPECT_EQ(at(50 + x, 20 + y), 15) << x << "," << y;
    }
}

}  // namespace
