// The tile set and the fixed five-layer layout of the 144 places: which
// tiles match, which neighbours hold a tile, and where each tile is shown.
#pragma once

#include <array>
#include <cstdint>

namespace kestrin {

inline constexpr int kPositions = 144;   // places 1..144; index 0 is "none"
inline constexpr int kKinds = 42;        // tile kinds 1..42
inline constexpr int kPairs = 72;

// One place of the layout.  x and y are offsets from the board origin; left,
// right and top name neighbouring places (0 for none).
struct TileSlot {
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::uint16_t left = 0;
    std::uint16_t right = 0;
    std::uint16_t top = 0;
};

// The built-in table, index 0..144 (entry 0 is all zero).
const std::array<TileSlot, kPositions + 1>& layout();

// Layer 1..5 of a place.
int layer_of(int position);

// What lies on the board: which places hold a tile and the stored kind of
// each.  present[0] is always false.
struct Board {
    std::array<bool, kPositions + 1> present{};
    std::array<std::uint16_t, kPositions + 1> kind{};
};

// A tile can be taken when nothing rests on it and at least one of its two
// side neighbours is gone.  Only the three links of the table count.
bool is_free(const Board& board, int position);

// The same rule on the links of one place, for callers that keep the table
// at hand (the searches ask it many millions of times).
inline bool is_free_at(const Board& board, const TileSlot& slot) {
    if (board.present[slot.top]) {
        return false;
    }
    if (!board.present[slot.left]) {
        return true;
    }
    return !board.present[slot.right];
}

// ---- screen geometry (plain data for the screen side) ----

struct Point {
    std::int16_t x = 0;
    std::int16_t y = 0;
};

inline constexpr Point kBoardTopLeft{134, 40};
inline constexpr Point kBoardBottomRight{483, 297};
inline constexpr Point kBoardOrigin{134 + 62, 40 + 40};   // (196, 80)
inline constexpr int kTileWidth = 21;
inline constexpr int kTileHeight = 23;

// Top-left corner of a tile's frame in its home position.
Point home_point(int position);
// Top-left corner in the split display; layer 1 keeps its home point.
Point split_point(int position);

// ---- tile kinds ----

// The stored kind of a tile dealt as kind 35..38 is raised by 4, so the
// eight single tiles form four matching pairs.
constexpr std::uint16_t stored_kind(std::uint16_t dealt) {
    return (dealt >= 35 && dealt <= 38) ? static_cast<std::uint16_t>(dealt + 4) : dealt;
}

// The alphabet set shows one glyph per kind in one of four colours.
struct AlphabetFace {
    char glyph = 0;
    std::uint8_t colour = 0;
};
AlphabetFace alphabet_face(int kind);   // glyph 0 outside 1..42

inline constexpr std::uint8_t kOrientalTiles = 1;
inline constexpr std::uint8_t kAlphabetTiles = 0;

}  // namespace kestrin
