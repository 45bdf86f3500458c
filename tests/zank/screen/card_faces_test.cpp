#include "zank/screen/card_faces.hpp"

#include <gtest/gtest.h>

#include "graphics/driver.hpp"
#include "graphics/graph.hpp"
#include "graphics/modes.hpp"
#include "support/board_screen.hpp"
#include "support/packed_raster.hpp"
#include "zank/screen/card_pictures.hpp"

namespace {

class CardFaces : public ::testing::Test {
protected:
    void SetUp() override { test_support::ega_screen_with_board(2, 300, 200); }  // the green table
    static int at(int x, int y) { return test_support::pixel_at(x, y); }
    static int hex(char c) { return c <= '9' ? c - '0' : c - 'A' + 10; }
};

// Each card table entry's procedure draws that entry's picture at its
// origin; the black pip cards come out in whatever colour the caller gives.
TEST_F(CardFaces, ProceduresDrawTheirOwnPicture) {
    for (int entry : {0, 1, 12, 14, 40, 52}) {
        SetUp();
        auto procedure = zank::card_face_procedure(entry);
        ASSERT_NE(procedure, nullptr);
        procedure(30, 40, 9);
        auto r = test_support::rasterise(zank::card_picture(entry));
        for (int y = 0; y < r.height; ++y)
            for (int x = 0; x < r.width; ++x) {
                char c = r.at(x, y);
                int want = c == '.' ? 2 : c == '*' ? 9 : hex(c);
                ASSERT_EQ(at(30 + x, 40 + y), want) << "entry " << entry << " at " << x << "," << y;
            }
    }
    EXPECT_EQ(zank::card_face_procedure(-1), nullptr);
    EXPECT_EQ(zank::card_face_procedure(53), nullptr);
}

// A face-up card as the table draws it: the outline, then the face one pixel
// in; the card is white inside a black edge, with the green table showing
// only at the rounded corners.
TEST_F(CardFaces, FaceUpCardOnTheTable) {
    zank::draw_card_outline(100, 50, 0);
    zank::card_face_procedure(2)(101, 51, 0);  // two of spades
    EXPECT_EQ(at(100, 50), 2);
    EXPECT_EQ(at(100 + 45, 50), 0);
    EXPECT_EQ(at(100, 50 + 50), 0);
    EXPECT_EQ(at(100 + 90, 50 + 50), 0);
    EXPECT_EQ(at(100 + 45, 50 + 99), 0);
    EXPECT_EQ(at(100 + 10, 50 + 50), 15);
    int black = 0;
    for (int y = 51; y < 149; ++y)
        for (int x = 101; x < 190; ++x) black += at(x, y) == 0;
    EXPECT_GT(black, 100);  // pips and indices
}

}  // namespace
