/*
 * Maps picture entries to packed image bytes held in cards_data. Entry 0 is the back. Entries 1 to
 * 52 run ace to king in each suit, in the order spades, hearts, clubs, diamonds. With suit s (0
 * spades to 3 diamonds) and rank r (1 ace to 13 king), the entry is 1 + 13 s + (r - 1). For
 * example, the queen of hearts is 1 + 13 + 11 = 25. The blank outline has its own accessor outside
 * the table.
 */
#include "zank/screen/card_pictures.hpp"

#include <array>

#include "zank/screen/cards_data.hpp"

namespace zank {

namespace {

// The Card values used elsewhere are passed here directly as entries, so this order fixes which
// face each card value shows. The order must stay in step with the cards' numbering. Each span
// views its cards_data array without copying it.
const std::array<std::span<const std::uint8_t>, kCardPictureCount> kCards = {
    std::span<const std::uint8_t>(pictures::card_back),
    std::span<const std::uint8_t>(pictures::card_ace_spades),
    std::span<const std::uint8_t>(pictures::card_2_spades),
    std::span<const std::uint8_t>(pictures::card_3_spades),
    std::span<const std::uint8_t>(pictures::card_4_spades),
    std::span<const std::uint8_t>(pictures::card_5_spades),
    std::span<const std::uint8_t>(pictures::card_6_spades),
    std::span<const std::uint8_t>(pictures::card_7_spades),
    std::span<const std::uint8_t>(pictures::card_8_spades),
    std::span<const std::uint8_t>(pictures::card_9_spades),
    std::span<const std::uint8_t>(pictures::card_10_spades),
    std::span<const std::uint8_t>(pictures::card_jack_spades),
    std::span<const std::uint8_t>(pictures::card_queen_spades),
    std::span<const std::uint8_t>(pictures::card_king_spades),
    std::span<const std::uint8_t>(pictures::card_ace_hearts),
    std::span<const std::uint8_t>(pictures::card_2_hearts),
    std::span<const std::uint8_t>(pictures::card_3_hearts),
    std::span<const std::uint8_t>(pictures::card_4_hearts),
    std::span<const std::uint8_t>(pictures::card_5_hearts),
    std::span<const std::uint8_t>(pictures::card_6_hearts),
    std::span<const std::uint8_t>(pictures::card_7_hearts),
    std::span<const std::uint8_t>(pictures::card_8_hearts),
    std::span<const std::uint8_t>(pictures::card_9_hearts),
    std::span<const std::uint8_t>(pictures::card_10_hearts),
    std::span<const std::uint8_t>(pictures::card_jack_hearts),
    std::span<const std::uint8_t>(pictures::card_queen_hearts),
    std::span<const std::uint8_t>(pictures::card_king_hearts),
    std::span<const std::uint8_t>(pictures::card_ace_clubs),
    std::span<const std::uint8_t>(pictures::card_2_clubs),
    std::span<const std::uint8_t>(pictures::card_3_clubs),
    std::span<const std::uint8_t>(pictures::card_4_clubs),
    std::span<const std::uint8_t>(pictures::card_5_clubs),
    std::span<const std::uint8_t>(pictures::card_6_clubs),
    std::span<const std::uint8_t>(pictures::card_7_clubs),
    std::span<const std::uint8_t>(pictures::card_8_clubs),
    std::span<const std::uint8_t>(pictures::card_9_clubs),
    std::span<const std::uint8_t>(pictures::card_10_clubs),
    std::span<const std::uint8_t>(pictures::card_jack_clubs),
    std::span<const std::uint8_t>(pictures::card_queen_clubs),
    std::span<const std::uint8_t>(pictures::card_king_clubs),
    std::span<const std::uint8_t>(pictures::card_ace_diamonds),
    std::span<const std::uint8_t>(pictures::card_2_diamonds),
    std::span<const std::uint8_t>(pictures::card_3_diamonds),
    std::span<const std::uint8_t>(pictures::card_4_diamonds),
    std::span<const std::uint8_t>(pictures::card_5_diamonds),
    std::span<const std::uint8_t>(pictures::card_6_diamonds),
    std::span<const std::uint8_t>(pictures::card_7_diamonds),
    std::span<const std::uint8_t>(pictures::card_8_diamonds),
    std::span<const std::uint8_t>(pictures::card_9_diamonds),
    std::span<const std::uint8_t>(pictures::card_10_diamonds),
    std::span<const std::uint8_t>(pictures::card_jack_diamonds),
    std::span<const std::uint8_t>(pictures::card_queen_diamonds),
    std::span<const std::uint8_t>(pictures::card_king_diamonds),
};

}  // namespace

// The outline sits apart from the numbered entries and is reached only here; it is drawn under
// every card and the deck.
std::span<const std::uint8_t> card_outline_picture() { return pictures::card_outline; }

std::span<const std::uint8_t> card_picture(int entry) {
    // An entry out of range gives an empty span, not a picture.
    if (entry < 0 || entry >= kCardPictureCount) return {};
    return kCards[static_cast<std::size_t>(entry)];
}

}  // namespace zank
