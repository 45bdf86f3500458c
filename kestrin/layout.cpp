/*
 * Builds, at compile time, the table of the 144 places: each place's offset from the board origin,
 * its left and right neighbours and the place resting on it. The rows table gives positions and
 * side links, the carries table gives the tile above, and a few set links join the base rows to
 * the end tiles 31, 56 and 57. The functions below only read this table, answer freeness on a
 * board, and turn places and kinds into screen points and alphabet glyphs.
 */
#include "kestrin/layout.hpp"

namespace kestrin {

namespace {

struct Row {
    // A row covers places first..last at height y; place p lies at x_first + 16 * (p - first), so
    // in {13, 20, 19, 48} place 15 lands at x 80, y 19.
    int first, last, y, x_first;
};

// Rows of every layer, in numbering order; tiles of a row are 16 pixels
// apart and linked left and right to their row neighbours.
constexpr Row kRows[] = {
    {1, 12, 0, 16},     {13, 20, 19, 48},   {21, 30, 38, 32},   {31, 31, 66, 0},
    {32, 43, 57, 16},   {44, 55, 76, 16},   {56, 57, 66, 208},  {58, 67, 95, 32},
    {68, 75, 114, 48},  {76, 87, 133, 16},
    {88, 93, 16, 60},   {94, 99, 35, 60},   {100, 105, 54, 60}, {106, 111, 73, 60},
    {112, 117, 92, 60}, {118, 123, 111, 60},
    {124, 127, 32, 72}, {128, 131, 51, 72}, {132, 135, 70, 72}, {136, 139, 89, 72},
    {140, 141, 48, 84}, {142, 143, 67, 84},
    {144, 144, 55, 91},
};

struct Carry {
    // Place first carries top_first, first + 1 carries top_first + 1, and so on: in {14, 19, 88}
    // place 19 carries 93.
    int first, last, top_first;
};

// Places first..last carry top_first.. in order.
constexpr Carry kCarries[] = {
    {14, 19, 88},   {23, 28, 94},   {35, 40, 100},  {47, 52, 106},  {60, 65, 112},
    {69, 74, 118},  {95, 98, 124},  {101, 104, 128}, {107, 110, 132}, {113, 116, 136},
    {129, 130, 140}, {133, 134, 142},
};

constexpr std::array<TileSlot, kPositions + 1> build_layout() {
    std::array<TileSlot, kPositions + 1> t{};
    for (const Row& r : kRows) {
        for (int p = r.first; p <= r.last; ++p) {
            t[p].x = static_cast<std::int16_t>(r.x_first + 16 * (p - r.first));
            t[p].y = static_cast<std::int16_t>(r.y);
            // End tiles get 0 as their side neighbour, and since present[0] is false, is_free_at
            // counts that side as open.
            t[p].left = static_cast<std::uint16_t>(p == r.first ? 0 : p - 1);
            t[p].right = static_cast<std::uint16_t>(p == r.last ? 0 : p + 1);
        }
    }
    for (const Carry& c : kCarries) {
        for (int p = c.first; p <= c.last; ++p) {
            t[p].top = static_cast<std::uint16_t>(c.top_first + (p - c.first));
        }
    }
    // The four tiles of layer 4 all carry the single top tile 144.
    for (int p = 140; p <= 143; ++p) {
        t[p].top = 144;
    }
    // The three end tiles of the base: 31 is held by nobody from the side,
    // the two middle rows lean on 31 at the left and on 56 at the right, and
    // 56 sits between 55 and 57.
    t[32].left = 31;
    t[44].left = 31;
    t[43].right = 56;
    t[55].right = 56;
    t[56].left = 55;
    t[56].right = 57;
    t[57].left = 56;
    t[57].right = 0;
    return t;
}

constexpr std::array<TileSlot, kPositions + 1> kLayout = build_layout();

// Spot checks of the built table: a carried top, the top tile's x (row {144, 144, 55, 91} gives x
// 91) and the unheld left side of 31.
static_assert(kLayout[19].top == 93 && kLayout[144].x == 91 && kLayout[31].left == 0);

}  // namespace

const std::array<TileSlot, kPositions + 1>& layout() { return kLayout; }

// The bounds follow the numbering of the rows: 1..87 base, 88..123 the six rows of six, 124..139,
// 140..143, then 144; anything above 143 gives 5 and anything at or below 87 gives 1.
int layer_of(int p) {
    if (p <= 87) return 1;
    if (p <= 123) return 2;
    if (p <= 139) return 3;
    if (p <= 143) return 4;
    return 5;
}

bool is_free(const Board& board, int p) {
    // Places outside 1..144 are never free, so callers need not check the range first.
    if (p < 1 || p > kPositions) {
        return false;
    }
    return is_free_at(board, kLayout[static_cast<std::size_t>(p)]);
}

Point home_point(int p) {
    // An out-of-range place reads entry 0, whose zero offsets give the board origin (196, 80);
    // place 1 with x 16, y 0 gives (212, 80).
    const TileSlot& s = kLayout[static_cast<std::size_t>(p >= 0 && p <= kPositions ? p : 0)];
    return {static_cast<std::int16_t>(kBoardOrigin.x + s.x), static_cast<std::int16_t>(kBoardOrigin.y + s.y)};
}

Point split_point(int p) {
    if (p < 88 || p > kPositions) {
        return home_point(p);
    }
    const TileSlot& s = kLayout[static_cast<std::size_t>(p)];
    // Layers 2 to 5 are moved to a separate area: layer 2 from (440, 24), layer 3 from (440, 133),
    // layer 4 from (440, 207) and the top tile from (510, 210); place 88, offset (60, 16), lands
    // at (500, 40).
    int x = 440, y = 24;
    if (p >= 124 && p <= 139) {
        y = 133;
    } else if (p >= 140 && p <= 143) {
        y = 207;
    } else if (p == 144) {
        x = 510;
        y = 210;
    }
    return {static_cast<std::int16_t>(x + s.x), static_cast<std::int16_t>(y + s.y)};
}

AlphabetFace alphabet_face(int kind) {
    static constexpr char kSigns[] = {'#', '$', '%', '&'};
    // Kinds 1..26 are the letters A..Z in colour 0, 27..34 the digits 1..8 in colour 2.
    if (kind >= 1 && kind <= 26) return {static_cast<char>('A' + kind - 1), 0};
    if (kind >= 27 && kind <= 34) return {static_cast<char>('1' + kind - 27), 2};
    // Kinds 35..38 and 39..42 share the same four signs and differ only in colour, 4 against 5;
    // kind 40 gives '$' in colour 5.
    if (kind >= 35 && kind <= 38) return {kSigns[kind - 35], 4};
    if (kind >= 39 && kind <= 42) return {kSigns[kind - 39], 5};
    return {};
}

}  // namespace kestrin
