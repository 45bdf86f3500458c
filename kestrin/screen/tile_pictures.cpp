/*
 * Maps tile kinds to the packed picture blocks in tiles_data. A table of 42 spans over tile_1 to
 * tile_42 is indexed by kind minus one, and the blank tile is returned on its own. Both functions
 * hand back spans that view the static picture data.
 */
#include "kestrin/screen/tile_pictures.hpp"

#include <array>

#include "kestrin/screen/tiles_data.hpp"

namespace kestrin {

namespace {

// Entry i is the face of kind i + 1. The array has kTileKinds slots and 42 initialisers, so each
// kind 1..42 has its own picture.
const std::array<std::span<const std::uint8_t>, kTileKinds> kFaces = {
    std::span<const std::uint8_t>(pictures::tile_1),
    std::span<const std::uint8_t>(pictures::tile_2),
    std::span<const std::uint8_t>(pictures::tile_3),
    std::span<const std::uint8_t>(pictures::tile_4),
    std::span<const std::uint8_t>(pictures::tile_5),
    std::span<const std::uint8_t>(pictures::tile_6),
    std::span<const std::uint8_t>(pictures::tile_7),
    std::span<const std::uint8_t>(pictures::tile_8),
    std::span<const std::uint8_t>(pictures::tile_9),
    std::span<const std::uint8_t>(pictures::tile_10),
    std::span<const std::uint8_t>(pictures::tile_11),
    std::span<const std::uint8_t>(pictures::tile_12),
    std::span<const std::uint8_t>(pictures::tile_13),
    std::span<const std::uint8_t>(pictures::tile_14),
    std::span<const std::uint8_t>(pictures::tile_15),
    std::span<const std::uint8_t>(pictures::tile_16),
    std::span<const std::uint8_t>(pictures::tile_17),
    std::span<const std::uint8_t>(pictures::tile_18),
    std::span<const std::uint8_t>(pictures::tile_19),
    std::span<const std::uint8_t>(pictures::tile_20),
    std::span<const std::uint8_t>(pictures::tile_21),
    std::span<const std::uint8_t>(pictures::tile_22),
    std::span<const std::uint8_t>(pictures::tile_23),
    std::span<const std::uint8_t>(pictures::tile_24),
    std::span<const std::uint8_t>(pictures::tile_25),
    std::span<const std::uint8_t>(pictures::tile_26),
    std::span<const std::uint8_t>(pictures::tile_27),
    std::span<const std::uint8_t>(pictures::tile_28),
    std::span<const std::uint8_t>(pictures::tile_29),
    std::span<const std::uint8_t>(pictures::tile_30),
    std::span<const std::uint8_t>(pictures::tile_31),
    std::span<const std::uint8_t>(pictures::tile_32),
    std::span<const std::uint8_t>(pictures::tile_33),
    std::span<const std::uint8_t>(pictures::tile_34),
    std::span<const std::uint8_t>(pictures::tile_35),
    std::span<const std::uint8_t>(pictures::tile_36),
    std::span<const std::uint8_t>(pictures::tile_37),
    std::span<const std::uint8_t>(pictures::tile_38),
    std::span<const std::uint8_t>(pictures::tile_39),
    std::span<const std::uint8_t>(pictures::tile_40),
    std::span<const std::uint8_t>(pictures::tile_41),
    std::span<const std::uint8_t>(pictures::tile_42),
};

}  // namespace

// The blank picture underlies every face, whichever tile set is in force.
std::span<const std::uint8_t> blank_tile_picture() { return pictures::tile_blank; }

std::span<const std::uint8_t> oriental_face_picture(int kind) {
    // Kinds outside 1..42 get an empty span; kind 1 reads slot 0, and kind 42 reads slot 41.
    if (kind < 1 || kind > kTileKinds) return {};
    return kFaces[static_cast<std::size_t>(kind - 1)];
}

}  // namespace kestrin
