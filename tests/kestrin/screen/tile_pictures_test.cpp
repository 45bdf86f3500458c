/*
 * Checks the tile and button picture data by rasterising each picture into rows of characters.
 * Each character is a hex colour digit, and '.' is a cell left undrawn. The blank tile must match
 * a fixed 21×23 grid, and every oriental face must fall only on the blank's white cells and be
 * unlike every other face. Alphabet faces map kinds to a glyph and a colour, and the keys and
 * figures must have their sizes and colours.
 */
#include "kestrin/screen/tile_pictures.hpp"

#include <gtest/gtest.h>

#include "kestrin/layout.hpp"

#include <set>
#include <string>
#include <vector>

#include "graphics/packed_image.hpp"
#include "kestrin/screen/buttons_data.hpp"
#include "support/packed_raster.hpp"

namespace {

using test_support::rasterise;
using test_support::Raster;

// 23 rows of 21 characters. The '.' cells are the corners left transparent, and F is the white
// face inside the 8 and 7 frame and edge.
TEST(TilePictures, BlankTileIsPixelExact) {
    const std::vector<std::string> want = {
        "..8888888888888......", ".8FFFFFFFFFFFFF8.8...", "8FFFFFFFFFFFFFFF878..",
        "8FFFFFFFFFFFFFFF8778.", "8FFFFFFFFFFFFFFF87778", "8FFFFFFFFFFFFFFF87778",
        "8FFFFFFFFFFFFFFF87778", "8FFFFFFFFFFFFFFF87778", "8FFFFFFFFFFFFFFF87778",
        "8FFFFFFFFFFFFFFF87778", "8FFFFFFFFFFFFFFF87778", "8FFFFFFFFFFFFFFF87778",
        "8FFFFFFFFFFFFFFF87778", "8FFFFFFFFFFFFFFF87778", "8FFFFFFFFFFFFFFF87778",
        "8FFFFFFFFFFFFFFF87778", "8FFFFFFFFFFFFFFF87778", "8FFFFFFFFFFFFFFF87778",
        "88FFFFFFFFFFFFF877778", ".88888888888888787778", "..8777777777777778778",
        "...87777777777777788.", "....888888888888888..",
    };
    EXPECT_EQ(rasterise(kestrin::blank_tile_picture()).rows, want);
}

// Each face is drawn inside the white face of the blank tile, keeps clear of
// its dark grey frame, and differs from every other kind's face.
TEST(TilePictures, FacesSitOnTheWhiteFaceAndAreAllDifferent) {
    // Used only as a mask for where faces may draw.
    Raster blank = rasterise(kestrin::blank_tile_picture());
    std::set<std::vector<std::string>> seen;
    for (int kind = 1; kind <= kestrin::kTileKinds; ++kind) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        Raster face = rasterise(kestrin::oriental_face_picture(kind));
        int drawn = 0;
        for (int y = 0; y < face.height; ++y)
            for (int x = 0; x < face.width; ++x) {
                // Cells a face leaves undrawn show the blank beneath and are not checked.
                if (!face.drawn(x, y)) continue;
                ++drawn;
                // A drawn cell outside the F area would cover the frame.
                EXPECT_EQ(blank.at(x, y), 'F') << x << "," << y;
                EXPECT_NE(face.at(x, y), '!');
                EXPECT_NE(face.at(x, y), '*');  // faces fix their colours
            }
        // Rejects a face that is empty or almost empty.
        EXPECT_GT(drawn, 8);
        std::vector<std::string> rows = face.rows;
        // Pads every face to 21×23 with '.' so faces of different raster sizes compare on one
        // grid. For example, a face 15 wide gains 6 dots per row. insert().second is false on a
        // duplicate.
        rows.resize(23, std::string(21, '.'));
        for (auto& row : rows) row.resize(21, '.');
        EXPECT_TRUE(seen.insert(rows).second);
    }
    // Kinds outside 1..kTileKinds give an empty picture.
    for (int kind : {0, 43, -1}) EXPECT_TRUE(kestrin::oriental_face_picture(kind).empty()) << kind;
}

TEST(TilePictures, AlphabetGlyphs) {
    struct Case {
        int kind;
        char character;
        std::uint16_t colour;
    };
    // The endpoints of each band are checked. Kinds 1..26 are letters in colour 0 and 27..34 are
    // digits in colour 2. Kinds 35..38 are symbols in colour 4, and 39..42 repeat those symbols in
    // colour 5. Kinds 0 and 43 give glyph 0.
    for (Case c : {Case{1, 'A', 0}, Case{26, 'Z', 0}, Case{27, '1', 2}, Case{34, '8', 2}, Case{35, '#', 4},
                   Case{38, '&', 4}, Case{39, '#', 5}, Case{42, '&', 5}, Case{0, 0, 0}, Case{43, 0, 0}}) {
        auto g = kestrin::alphabet_face(c.kind);
        EXPECT_EQ(g.glyph, c.character) << c.kind;
        EXPECT_EQ(g.colour, c.colour) << c.kind;
    }
}

TEST(KestrinPictures, KeysAndFiguresHaveTheirSizes) {
    using Case = test_support::PictureSize;
    namespace p = kestrin::pictures;
    // Each case gives a name, a picture, its width and height, and the colours the picture must
    // use. A null colour string skips that check.
    for (const Case& c : {Case{"remove", p::remove_button, 37, 21, "07"}, Case{"hint", p::hint_key, 25, 21, "07"},
                          Case{"undo", p::undo_key, 25, 21, "07"}, Case{"figure A", p::figure_a, 38, 56, nullptr},
                          Case{"figure B", p::figure_b, 38, 56, nullptr},
                          Case{"figure C", p::figure_c, 38, 56, nullptr}}) {
        const Raster r = test_support::expect_picture(c);
        const std::string used = test_support::colours_used(r);
        // Only the presence of colours 8 and 2 is required; other colours are allowed.
        if (c.colours == nullptr) {  // the figure: a dark grey robe and a green hat
            EXPECT_NE(used.find('8'), std::string::npos) << c.name;
            EXPECT_NE(used.find('2'), std::string::npos) << c.name;
        }
    }
    // the three poses differ from each other
    EXPECT_NE(rasterise(p::figure_a).rows, rasterise(p::figure_b).rows);
    EXPECT_NE(rasterise(p::figure_b).rows, rasterise(p::figure_c).rows);
    EXPECT_NE(rasterise(p::figure_a).rows, rasterise(p::figure_c).rows);
}

}  // namespace
