#include "graphics/packed_image.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "graphics/picture_packer.hpp"
#include "text_screen.hpp"

namespace {

using Block = std::vector<std::uint8_t>;
using graphics::DrawPackedImage;
using graphics::GetPixel;

class PackedImage : public testing_screen::ScreenTest {};

// The opening records of the ace of diamonds: a run on row 3 in colour 12,
// then two single pixels on row 4 in the same colour.
const Block kAceStart = {0x08, 0x00, 0x85, 0x83, 0x0C, 0x07, 0x04, 0x04, 0x08, 0x04};

TEST_F(PackedImage, DrawsTheWorkedExample) {
    DrawPackedImage(100, 50, kAceStart, 3);
    for (int x : {104, 105, 106}) EXPECT_EQ(GetPixel(static_cast<std::int16_t>(x), 52), 12) << x;
    EXPECT_EQ(GetPixel(103, 53), 12);
    EXPECT_EQ(GetPixel(107, 53), 12);
    EXPECT_EQ(lit(90, 40, 130, 70), 5);

    auto whole = graphics::PackedImageExtent(kAceStart);
    EXPECT_EQ(whole.width, 8);
    EXPECT_EQ(whole.height, 4);
    // The run alone: its end column 7 counts, not only its start column 5.
    auto run = graphics::PackedImageExtent(Block{0x04, 0x00, 0x85, 0x83, 0x0C, 0x07});
    EXPECT_EQ(run.width, 7);
    EXPECT_EQ(run.height, 3);
}

TEST_F(PackedImage, ColourBytesAndTheDefaultColour) {
    // One pixel record (L = 2) draws exactly one pixel in the default colour.
    DrawPackedImage(10, 10, Block{0x02, 0x00, 0x01, 0x01}, 9);
    EXPECT_EQ(GetPixel(10, 10), 9);
    EXPECT_EQ(lit(0, 0, 40, 40), 1);

    // Colour 5, then a colour byte 0 (back to the default) that stays in force.
    DrawPackedImage(20, 20, Block{0x09, 0x00, 0x01, 0x81, 0x05, 0x02, 0x81, 0x00, 0x03, 0x01, 0x02}, 14);
    EXPECT_EQ(GetPixel(20, 20), 5);
    EXPECT_EQ(GetPixel(21, 20), 14);
    EXPECT_EQ(GetPixel(22, 20), 14);
}

TEST_F(PackedImage, PackedPictureDrawsAsWritten) {
    // Black is stored so that it does not read as "the default colour".
    auto parsed = graphics::parse_pictures("picture p 4 2\n*0.C\n00**\nend\n");
    ASSERT_EQ(parsed.error, "");
    std::string error;
    auto block = graphics::pack_picture(parsed.pictures[0], error);
    graphics::SetFillStyle(1, 15);
    graphics::FillBar(0, 0, 20, 20);
    DrawPackedImage(5, 5, block, 2);
    EXPECT_EQ(grab(4, 5, 9, 5), (std::vector<int>{15, 2, 0, 15, 12, 15}));
    EXPECT_EQ(grab(4, 6, 9, 6), (std::vector<int>{15, 0, 0, 2, 2, 15}));
}

TEST_F(PackedImage, ReversedRunCoversTheSamePixels) {
    DrawPackedImage(0, 100, Block{0x03, 0x00, 0x84, 0x01, 0x0A}, 4);
    DrawPackedImage(0, 101, Block{0x03, 0x00, 0x8A, 0x01, 0x04}, 4);
    EXPECT_EQ(grab(0, 100, 20, 100), grab(0, 101, 20, 101));
    EXPECT_EQ(lit(0, 100, 20, 100), 7);
}

TEST_F(PackedImage, HonoursWriteModeAndLinePattern) {
    // A run over columns 1..4 and a pixel at column 2: in XOR the pixel
    // covered twice is toggled twice; a second drawing restores everything.
    const Block overlap = {0x05, 0x00, 0x81, 0x01, 0x04, 0x02, 0x01};
    graphics::SetWriteMode(graphics::kXor);
    DrawPackedImage(200, 10, overlap, 6);
    EXPECT_EQ(grab(200, 10, 203, 10), (std::vector<int>{6, 0, 6, 6}));
    DrawPackedImage(200, 10, overlap, 6);
    EXPECT_EQ(lit(190, 0, 220, 20), 0);
    graphics::SetWriteMode(graphics::kReplace);

    // Runs go through the screen-aligned line pattern; single pixels do not.
    graphics::SetLinePattern(0xAA);
    DrawPackedImage(8, 200, Block{0x05, 0x00, 0x81, 0x01, 0x08, 0x02, 0x02}, 15);
    EXPECT_EQ(grab(8, 200, 15, 200), (std::vector<int>{15, 0, 15, 0, 15, 0, 15, 0}));
    EXPECT_EQ(GetPixel(9, 201), 15);
}

TEST_F(PackedImage, NeverReadsBeyondTheBlock) {
    struct Case {
        const char* what;
        Block block;
        int pixels;
    } cases[] = {
        {"empty length", {0x00, 0x00, 0x01, 0x01}, 0},
        {"no length field", {0x02}, 0},
        {"length past the end", {0x40, 0x00, 0x01, 0x01, 0x02, 0x01}, 2},
        {"colour byte cut off", {0x04, 0x00, 0x01, 0x01, 0x02, 0x81}, 1},
        {"run end cut off by the length", {0x04, 0x00, 0x01, 0x01, 0x82, 0x01, 0x09}, 1},
    };
    for (const auto& c : cases) {
        SetUp();
        DrawPackedImage(30, 30, c.block, 2);
        EXPECT_EQ(lit(20, 20, 60, 40), c.pixels) << c.what;
    }
}

}  // namespace
