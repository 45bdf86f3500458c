/*
 * Parses text picture definitions, packs each into a block of run and single-pixel records, and
 * checks the block by decoding it back into cells with for_each_packed_record. The decoder counts
 * how often each pixel is covered, so a record that overlaps another or misses a cell shows up.
 * The other tests pin down the block's byte count, its extent, the parser's error messages, what
 * the packer refuses, and the text of the generated header. The only helper parses a source that
 * must hold exactly one picture and returns that picture.
 */
#include "graphics/picture_packer.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/packed_image.hpp"

namespace {

using graphics::Picture;

// Decodes a block back into cells the way DrawPackedImage covers pixels;
// counts how often each pixel is covered.
struct Decoded {
    std::vector<int> cells;
    std::vector<int> hits;
};

// Starts with every cell transparent and uncovered, then paints each record's span on its row. Row
// and column are 1-based, and a record may give its end column before or after its start column.
Decoded decode(const std::vector<std::uint8_t>& block, int width, int height) {
    // This value is reported back for records drawn in the default colour, so the mapping below
    // can tell them apart from real colours.
    constexpr std::uint16_t kDefault = 0xDEF;
    Decoded d{std::vector<int>(static_cast<std::size_t>(width * height), graphics::kTransparentCell),
              std::vector<int>(static_cast<std::size_t>(width * height), 0)};
    graphics::for_each_packed_record(block, kDefault, [&](const graphics::PackedRecord& r) {
        int lo = std::min(r.column, r.end_column), hi = std::max(r.column, r.end_column);
        for (int c = lo; c <= hi; ++c) {
            // Converts the 1-based row and column to a flat index; row 2, column 3 of a 6-wide
            // picture gives 1*6 + 2 = 8.
            std::size_t at = static_cast<std::size_t>((r.row - 1) * width + (c - 1));
            // Only the low nibble is kept, so the black run's colour byte 10h decodes to colour 0.
            d.cells[at] = r.colour == kDefault ? graphics::kDefaultCell : (r.colour & 0x0F);
            // A pixel covered twice ends with a count of 2, which the round-trip test rejects.
            ++d.hits[at];
        }
    });
    return d;
}

// Reports a parse error or a wrong picture count as a test failure, and returns an empty Picture
// instead of indexing an empty list.
Picture only(const std::string& text) {
    auto parsed = graphics::parse_pictures(text);
    EXPECT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.pictures.size(), 1u);
    return parsed.pictures.empty() ? Picture{} : parsed.pictures[0];
}

TEST(PicturePacker, RoundTripsEveryCellOnceWithMinimalColourBytes) {
    // The source also has a comment line and a row ending in CR LF, and the parser must accept
    // both.
    Picture q = only(
        "# a key with an outline in the default colour\n"
        "picture key 6 4\n"
        "******\n"
        "*FF77*\r\n"
        "*7.00*\n"
        "******\n"
        "end\n");
    std::string error;
    auto block = graphics::pack_picture(q, error);
    ASSERT_EQ(error, "");
    Decoded d = decode(block, 6, 4);
    EXPECT_EQ(d.cells, q.cells);
    // Transparent cells must be drawn by no record, and every other cell by exactly one.
    for (std::size_t i = 0; i < q.cells.size(); ++i)
        EXPECT_EQ(d.hits[i], q.cells[i] == graphics::kTransparentCell ? 0 : 1) << "cell " << i;
    // Default: rows 1 and 4 as runs, 4 single pixels on rows 2-3 -> 3+3+2*4.
    // Colour 7: run "77" (row 2) with colour byte, pixel row 3 -> 4+2.
    // Colour F: run with colour byte 4.  Black: run with colour byte 10h: 4.
    EXPECT_EQ(block.size(), 2u + 14 + 6 + 4 + 4);
    // The first byte counts the bytes after the two-byte prefix, 28 here.
    EXPECT_EQ(block[0], block.size() - 2);
    // The black run carries colour byte 10h, never 0 (0 means the default).
    EXPECT_EQ(block[block.size() - 2], 0x10);
}

// The extent is read back from the packed bytes alone and must match the declared 5 x 3 box.
TEST(PicturePacker, ExtentOfPackedPictureIsItsDrawnBox) {
    Picture p = only("picture arrow 5 3\n..*..\n.***.\n*****\nend\n");
    std::string error;
    auto block = graphics::pack_picture(p, error);
    auto extent = graphics::PackedImageExtent(block);
    EXPECT_EQ(extent.width, 5);
    EXPECT_EQ(extent.height, 3);
}

// Each case pairs a source with a fragment the error must contain; an empty fragment means the
// source must parse with no error.
TEST(PicturePacker, RefusesMalformedSources) {
    struct Case {
        const char* text;
        const char* message_part;
    } cases[] = {
        {"picture a 3 1\nabc\nend\n", ""},  // a-c are colours: valid
        {"picture a 3 1\nab\nend\n", "line 2: row has 2 characters"},
        {"picture a 3 1\nabx\nend\n", "unknown character 'x'"},
        {"picture a 3 2\nabc\n", "ends before its last row"},
        {"picture a 3 1\nabc\nabc\n", "line 3: expected 'end'"},
        {"picture 9a 1 1\n*\nend\n", "not an identifier"},
        {"picture a 0 1\n\nend\n", "width must be 1..255"},
        {"picture a 1 128\n", "height must be 1..127"},
        {"picture a 1 1\n*\nend\npicture a 1 1\n*\nend\n", "defined twice"},
        {"pict a 1 1\n", "line 1: expected 'picture"},
    };
    for (const auto& c : cases) {
        auto parsed = graphics::parse_pictures(c.text);
        if (*c.message_part == 0) {
            EXPECT_EQ(parsed.error, "") << c.text;
        } else {
            // Only containment is checked, so each message may carry more detail than the
            // fragment.
            EXPECT_NE(parsed.error.find(c.message_part), std::string::npos) << c.text << " -> " << parsed.error;
        }
    }
}

// A picture with no drawn cell packs to an empty block and sets the error.
TEST(PicturePacker, RefusesPicturesTheFormatCannotHold) {
    std::string error;
    EXPECT_TRUE(graphics::pack_picture(only("picture blank 2 1\n..\nend\n"), error).empty());
    EXPECT_NE(error.find("draws nothing"), std::string::npos);

    // A run may end beyond column 127, but nothing may start there.
    std::string wide = "picture wide 200 1\n" + std::string(120, '.') + std::string(80, '*') + "\nend\n";
    // The run of stars starts at column 121, which is allowed, and ends at column 200.
    auto block = graphics::pack_picture(only(wide), error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(graphics::PackedImageExtent(block).width, 200);
    // The single star sits at column 131, past the last column where a record may start.
    std::string late = "picture late 200 1\n" + std::string(130, '.') + "*" + std::string(69, '.') + "\nend\n";
    EXPECT_TRUE(graphics::pack_picture(only(late), error).empty());
    EXPECT_NE(error.find("column 131"), std::string::npos);
}

// The 1 x 1 picture in colour 5 packs to 5 bytes; the first byte, 3, is the size minus 2 as in the
// round-trip test.
TEST(PicturePacker, HeaderNamesEachBlock) {
    auto parsed = graphics::parse_pictures("picture dot 1 1\n5\nend\n");
    std::string error;
    std::vector<std::vector<std::uint8_t>> blocks{graphics::pack_picture(parsed.pictures[0], error)};
    // The header wraps one std::array per block in the given namespace and names each array after
    // its picture.
    std::string header = graphics::emit_picture_header(parsed.pictures, blocks, "cards", "dot.txt");
    EXPECT_NE(header.find("namespace cards {"), std::string::npos);
    EXPECT_NE(header.find("inline constexpr std::array<std::uint8_t, 5> dot = {"), std::string::npos);
    EXPECT_NE(header.find("0x03, 0x00, 0x01, 0x81, 0x05,"), std::string::npos);
}

}  // namespace
