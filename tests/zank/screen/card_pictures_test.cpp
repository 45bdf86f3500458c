#include "zank/screen/card_pictures.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "graphics/packed_image.hpp"
#include "support/packed_raster.hpp"

namespace {

using test_support::rasterise;
using test_support::Raster;

enum Suit { spades, hearts, clubs, diamonds };

Suit suit_of(int entry) { return static_cast<Suit>((entry - 1) / 13); }
int rank_of(int entry) { return (entry - 1) % 13 + 1; }  // 1 ace .. 13 king

graphics::PackedExtent expected_face_extent(int entry) {
    Suit s = suit_of(entry);
    int r = rank_of(entry);
    switch (s) {
    case spades:
    case clubs: return {89, 96};
    case hearts: return r == 13 ? graphics::PackedExtent{88, 97} : graphics::PackedExtent{88, 96};
    case diamonds: return (r == 7 || r == 10) ? graphics::PackedExtent{88, 96} : graphics::PackedExtent{87, 96};
    }
    return {};
}

TEST(CardPictures, ExtentsMatchTheCardTable) {
    auto outline = graphics::PackedImageExtent(zank::card_outline_picture());
    EXPECT_EQ(outline.width, 91);
    EXPECT_EQ(outline.height, 100);
    auto back = graphics::PackedImageExtent(zank::card_picture(0));
    EXPECT_EQ(back.width, 86);
    EXPECT_EQ(back.height, 96);
    for (int entry = 1; entry <= 52; ++entry) {
        SCOPED_TRACE("card entry " + std::to_string(entry));
        auto got = graphics::PackedImageExtent(zank::card_picture(entry));
        auto want = expected_face_extent(entry);
        EXPECT_EQ(got.width, want.width);
        EXPECT_EQ(got.height, want.height);
    }
    EXPECT_TRUE(zank::card_picture(-1).empty());
    EXPECT_TRUE(zank::card_picture(53).empty());
}

// True when any record of the block carries a colour byte.
bool has_colour_byte(std::span<const std::uint8_t> block) {
    std::size_t end = 2 + (block[0] | (block[1] << 8)), pos = 2;
    while (pos + 2 <= end) {
        std::uint8_t a = block[pos], b = block[pos + 1];
        if (b & 0x80) return true;
        pos += 2 + ((a & 0x80) ? 1 : 0);
    }
    return false;
}

// Black pip cards take the caller's colour (no colour byte at all), red pip
// cards fix light red, court cards fix their colours from the listed set.
TEST(CardPictures, ColourRules) {
    EXPECT_EQ(test_support::colours_used(rasterise(zank::card_outline_picture())), "0F");
    EXPECT_EQ(test_support::colours_used(rasterise(zank::card_picture(0))), "078");
    for (int entry = 1; entry <= 52; ++entry) {
        SCOPED_TRACE("card entry " + std::to_string(entry));
        std::string used = test_support::colours_used(rasterise(zank::card_picture(entry)));
        bool red = suit_of(entry) == hearts || suit_of(entry) == diamonds;
        if (rank_of(entry) <= 10) {
            EXPECT_EQ(used, red ? "C" : "*");
            EXPECT_EQ(has_colour_byte(zank::card_picture(entry)), red);
        } else {
            EXPECT_GE(used.size(), 4u);
            for (char c : used) EXPECT_NE(std::string("012347BCEF").find(c), std::string::npos) << c;
        }
    }
}

// Every face pixel lands on the white inside of the outline, both where the
// faces are normally drawn (one pixel in) and at the outline's own corner,
// where the deal shows the cut card; the back stays on the card as well.
TEST(CardPictures, FacesStayInsideTheOutline) {
    Raster outline = rasterise(zank::card_outline_picture());
    for (int entry = 0; entry <= 52; ++entry) {
        SCOPED_TRACE("card entry " + std::to_string(entry));
        Raster face = rasterise(zank::card_picture(entry));
        for (int offset : {0, 1}) {
            if (entry == 0 && offset == 1) continue;  // the back is drawn at the corner only
            int outside = 0;
            for (int y = 0; y < face.height; ++y)
                for (int x = 0; x < face.width; ++x) {
                    if (!face.drawn(x, y)) continue;
                    char under = outline.at(x + offset, y + offset);
                    if (entry == 0 ? under == '.' : under != 'F') ++outside;
                }
            EXPECT_EQ(outside, 0) << "offset " << offset;
        }
    }
}

TEST(CardPictures, NoPixelIsDrawnTwiceAndNoTwoCardsLookAlike) {
    std::set<std::vector<std::string>> seen;
    for (int entry = 0; entry <= 52; ++entry) {
        Raster r = rasterise(zank::card_picture(entry));
        for (const auto& row : r.rows) EXPECT_EQ(row.find('!'), std::string::npos) << "entry " << entry;
        EXPECT_TRUE(seen.insert(r.rows).second) << "entry " << entry;
    }
}

}  // namespace

namespace {

// The pip area between the two corner indices, in face cells.
constexpr int kPipLeft = 14, kPipRight = 74;

int count_pips(const Raster& face) {
    std::vector<std::vector<bool>> seen(static_cast<std::size_t>(face.height),
                                        std::vector<bool>(static_cast<std::size_t>(face.width), false));
    int pips = 0;
    for (int y = 0; y < face.height; ++y)
        for (int x = kPipLeft; x <= kPipRight; ++x) {
            if (!face.drawn(x, y) || seen[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]) continue;
            ++pips;
            std::vector<std::pair<int, int>> todo = {{x, y}};
            while (!todo.empty()) {
                auto [cx, cy] = todo.back();
                todo.pop_back();
                if (cx < kPipLeft || cx > kPipRight || cy < 0 || cy >= face.height || !face.drawn(cx, cy)) continue;
                auto cell = seen[static_cast<std::size_t>(cy)].begin() + cx;
                if (*cell) continue;
                *cell = true;
                for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) todo.push_back({cx + dx, cy + dy});
            }
        }
    return pips;
}

// Ace to ten show one to ten separate pips; apart from the seven, whose
// extra pip sits in the upper half, the pips away from the middle row read
// the same either way up (each pip in the lower half is the upper one
// turned over; the middle row stands upright).
TEST(CardPictures, PipCardsShowTheirNumberOfPipsInTheStandardLayout) {
    for (int entry = 1; entry <= 52; ++entry) {
        int rank = rank_of(entry);
        if (rank > 10) continue;
        SCOPED_TRACE("card entry " + std::to_string(entry));
        Raster face = rasterise(zank::card_picture(entry));
        EXPECT_EQ(count_pips(face), rank);
        if (rank == 1 || rank == 7) continue;
        int mismatched = 0;
        for (int y = 0; y < face.height; ++y) {
            if (y >= 42 && y <= 55) continue;  // the middle row
            for (int x = kPipLeft; x <= kPipRight; ++x)
                mismatched += face.drawn(x, y) != face.drawn(88 - x, 97 - y);
        }
        EXPECT_EQ(mismatched, 0);
    }
}

}  // namespace
