/*
 * Gives each of the four seats its number, a default name and a hand position from kLayout, with
 * seat 4 the only human seat, and gathers a seat's raised cards.
 */
#include "zank/game.hpp"

namespace zank {

namespace {

struct SeatLayout {
    std::int16_t x, y;
    bool horizontal, human;
};
// Right edge, top, left edge, bottom.
constexpr std::array<SeatLayout, 4> kLayout = {{{530, 20, false, false},
                                                {130, 14, true, false},
                                                {10, 20, false, false},
                                                {130, 243, true, true}}};

}  // namespace

Game::Game() {
    for (int seat = 1; seat <= 4; ++seat) {
        Player& p = player(seat);
        const SeatLayout& l = kLayout[static_cast<std::size_t>(seat - 1)];
        p.seat = static_cast<std::int16_t>(seat);
        p.name = std::string(kDefaultNames[static_cast<std::size_t>(seat - 1)]);
        p.hand_x = l.x;
        p.hand_y = l.y;
        p.horizontal = l.horizontal;
        p.human = l.human;
    }
}

// Walks the hand, so a play keeps hand order; an empty result is what make_play treats as a pass.
CardSet Game::chosen_cards(int seat) const {
    CardSet out;
    for (Card c : player(seat).hand)
        if (selected[c]) out.push_back(c);
    return out;
}

}  // namespace zank
