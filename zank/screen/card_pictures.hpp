// The card pictures as packed blocks: the blank outline, the back and the 52
// faces, indexed like the card table (0 the back; 1..13 spades ace to king,
// 14..26 hearts, 27..39 clubs, 40..52 diamonds).
#pragma once

#include <cstdint>
#include <span>

namespace zank {

inline constexpr int kCardPictureCount = 53;  // the back and 52 faces

// The blank card, 91 x 100: white inside, black edge.
std::span<const std::uint8_t> card_outline_picture();

// Entry 0 is the back (86 x 96, drawn at the outline's corner); 1..52 the
// faces (drawn one pixel inside it).  Empty outside 0..52.
std::span<const std::uint8_t> card_picture(int entry);

}  // namespace zank
