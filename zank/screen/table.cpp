/*
 * Holds the single table record shared by the screen code. It also works out where a seat's hand
 * slots, raised cards and name plate go from the player's hand corner and orientation, and maps a
 * hand frame back to its card or a card to its seat.
 */
#include "zank/screen/table.hpp"

namespace zank {

Table& table() {
    static Table t;
    return t;
}

Point slot_corner(const Player& p, int slot) {
    // Slots are 1-based. A horizontal hand steps 20 pixels right per slot and a vertical one steps
    // 15 down, so slot 3 of a horizontal hand at x 100 starts at x 140.
    const int i = slot - 1;
    if (p.horizontal) return {static_cast<std::int16_t>(p.hand_x + i * 20), p.hand_y};
    return {p.hand_x, static_cast<std::int16_t>(p.hand_y + i * 15)};
}

Point raised_corner(const Player& p, int slot) {
    Point c = slot_corner(p, slot);
    if (p.horizontal) {
        // The card moves 35 pixels toward y 160: down when it is above that line, up otherwise.
        c.y = static_cast<std::int16_t>(c.y < 160 ? c.y + 35 : c.y - 35);
    } else {
        // The card moves 40 pixels toward x 320.
        c.x = static_cast<std::int16_t>(c.x < 320 ? c.x + 40 : c.x - 40);
    }
    return c;
}

Point plate_corner(const Player& p) {
    return {static_cast<std::int16_t>(p.hand_x + (p.horizontal ? 190 : 0)), static_cast<std::int16_t>(p.hand_y - 12)};
}

Card card_of_frame(const toolkit::Frame* f) {
    if (f == nullptr) return 0;
    const auto& frames = table().hand_frames;
    // Index 0 is never a card, so the search starts at 1.
    for (std::size_t c = 1; c < frames.size(); ++c)
        if (frames[c] == f) return static_cast<Card>(c);
    return 0;
}

int seat_holding(Card c) {
    for (const Player& p : table().game.players)
        if (p.hand.contains(c)) return p.seat;
    return 0;
}

}  // namespace zank
