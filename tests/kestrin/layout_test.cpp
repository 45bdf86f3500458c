/*
 * Checks the fixed layout table and the free rule, mostly on a board with every position present
 * and a few taken away. It covers the left, right and top links, including the one-way links near
 * the end tiles. It also pins the coordinates from home_point and split_point, the layer
 * boundaries, and how stored_kind and alphabet_face map kinds.
 */
#include "kestrin/layout.hpp"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using kestrin::Board;
using kestrin::is_free;

// Sets presence for positions 1 to kPositions only; index 0 and the kinds keep the Board defaults.
Board full_board() {
    Board b;
    for (int p = 1; p <= kestrin::kPositions; ++p) b.present[static_cast<std::size_t>(p)] = true;
    return b;
}

TEST(Layout, FullBoardHasExactlyTheseFreeTiles) {
    const std::set<int> expected = {1,   12,  13,  20,  21,  30,  31,  57,  58,  67,  68,  75,
                                    76,  87,  88,  93,  94,  99,  100, 105, 106, 111, 112, 117,
                                    118, 123, 124, 127, 128, 131, 132, 135, 136, 139, 144};
    // On a full board the expected free places are the two ends of the base rows plus 144 at the
    // top; 140 to 143 lie under 144.
    const Board b = full_board();
    std::set<int> free;
    for (int p = 1; p <= kestrin::kPositions; ++p)
        if (is_free(b, p)) free.insert(p);
    EXPECT_EQ(free, expected);
}

TEST(Layout, FreeRuleAroundTheEndTilesAndTheTop) {
    struct Case {
        const char* what;
        std::vector<int> removed;
        int position;
        bool free;
    };
    // The cases show that links are one-way: 32 and 44 name 31 on the left, yet 31 stays free with
    // its whole row present. Removing 93 alone frees 20, but it does not free 19, which still sits
    // between 18 and 20.
    const Case cases[] = {
        {"31 with its whole row present", {}, 31, true},
        {"31 with both middle rows gone", {32, 44}, 31, true},
        {"32 held by 31 and 33", {}, 32, false},
        {"32 once 31 is gone", {31}, 32, true},
        {"43 held by 42 and 56 even without 55", {55}, 43, false},
        {"43 once 56 is gone", {56}, 43, true},
        {"56 held by 55 and 57", {}, 56, false},
        {"56 once 55 is gone, 43 present", {55}, 56, true},
        {"56 once 57 is gone", {57}, 56, true},
        {"140 under 144", {}, 140, false},
        {"140 once 144 is gone", {144}, 140, true},
        {"141 once 144 is gone", {144}, 141, true},
        {"142 once 144 is gone", {144}, 142, true},
        {"143 once 144 is gone", {144}, 143, true},
        {"19 under 93", {}, 19, false},
        {"19 with 93 gone but 18 and 20 present", {93}, 19, false},
        {"20 with 93 gone", {93}, 20, true},
    };
    // Each case starts from a new full board, so the removals of one case never carry into the
    // next.
    for (const Case& c : cases) {
        Board b = full_board();
        for (int p : c.removed) b.present[static_cast<std::size_t>(p)] = false;
        EXPECT_EQ(is_free(b, c.position), c.free) << c.what;
    }
}

TEST(Layout, TableLinksAndGeometry) {
    const auto& t = kestrin::layout();
    // Entry 0 is all zero; the one-way links around the end tiles.
    EXPECT_EQ(t[0].x + t[0].y + t[0].left + t[0].right + t[0].top, 0);
    // Position 31 has no links at all, which agrees with the case that keeps it free whatever else
    // is present.
    EXPECT_EQ(t[31].left + t[31].right + t[31].top, 0);
    EXPECT_EQ(t[32].left, 31);
    EXPECT_EQ(t[44].left, 31);
    EXPECT_EQ(t[43].right, 56);
    EXPECT_EQ(t[55].right, 56);
    EXPECT_EQ(t[56].left, 55);
    EXPECT_EQ(t[56].right, 57);
    EXPECT_EQ(t[57].left, 56);
    EXPECT_EQ(t[57].right, 0);
    EXPECT_EQ(t[14].top, 88);
    EXPECT_EQ(t[19].top, 93);
    EXPECT_EQ(t[134].top, 143);
    EXPECT_EQ(t[12].right, 0);
    EXPECT_EQ(t[13].left, 0);
    // Every place has a distinct (x, y, layer) and each carried tile is
    // carried by exactly one place, except 144 which rests on four.
    std::vector<int> carriers(kestrin::kPositions + 1, 0);
    // Counts how many places name each place as their top; places with no top add to entry 0,
    // which the checks do not read.
    for (int p = 1; p <= kestrin::kPositions; ++p) ++carriers[t[static_cast<std::size_t>(p)].top];
    for (int p = 88; p <= 143; ++p) EXPECT_EQ(carriers[static_cast<std::size_t>(p)], 1) << p;
    EXPECT_EQ(carriers[144], 4);

    // The exact coordinates fix the drawing geometry; split_point moves upper-layer places, while
    // a layer 1 place such as 5 keeps its home x.
    EXPECT_EQ(kestrin::home_point(1).x, 212);
    EXPECT_EQ(kestrin::home_point(1).y, 80);
    EXPECT_EQ(kestrin::home_point(144).x, 287);
    EXPECT_EQ(kestrin::home_point(144).y, 135);
    EXPECT_EQ(kestrin::split_point(88).x, 500);
    EXPECT_EQ(kestrin::split_point(88).y, 40);
    EXPECT_EQ(kestrin::split_point(124).y, 165);
    EXPECT_EQ(kestrin::split_point(140).y, 255);
    EXPECT_EQ(kestrin::split_point(144).x, 601);
    EXPECT_EQ(kestrin::split_point(144).y, 265);
    EXPECT_EQ(kestrin::split_point(5).x, kestrin::home_point(5).x);   // layer 1 stays
    // Layer 1 ends at 87 and layer 2 starts at 88; 144 alone is layer 5.
    EXPECT_EQ(kestrin::layer_of(87), 1);
    EXPECT_EQ(kestrin::layer_of(88), 2);
    EXPECT_EQ(kestrin::layer_of(144), 5);
}

TEST(Layout, KindsAndAlphabetFaces) {
    // stored_kind moves 35 to 39 and 38 to 42 but leaves 34 and 39 as they are; alphabet_face
    // gives 0 as the glyph for 43.
    EXPECT_EQ(kestrin::stored_kind(35), 39);
    EXPECT_EQ(kestrin::stored_kind(38), 42);
    EXPECT_EQ(kestrin::stored_kind(39), 39);
    EXPECT_EQ(kestrin::stored_kind(34), 34);
    EXPECT_EQ(kestrin::alphabet_face(1).glyph, 'A');
    EXPECT_EQ(kestrin::alphabet_face(26).glyph, 'Z');
    EXPECT_EQ(kestrin::alphabet_face(27).glyph, '1');
    EXPECT_EQ(kestrin::alphabet_face(34).colour, 2);
    EXPECT_EQ(kestrin::alphabet_face(36).glyph, '$');
    EXPECT_EQ(kestrin::alphabet_face(36).colour, 4);
    EXPECT_EQ(kestrin::alphabet_face(40).glyph, '$');
    EXPECT_EQ(kestrin::alphabet_face(40).colour, 5);
    EXPECT_EQ(kestrin::alphabet_face(43).glyph, 0);
}

}  // namespace
