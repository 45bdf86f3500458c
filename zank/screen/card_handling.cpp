/*
 * Gives the user's card frames a click procedure and a drop procedure. A click toggles
 * game.selected and moves the card up or back. A drop uses drop_probe to pick a point in the
 * dropped rectangle; the card frame under that point is the target, and reorder_hand and
 * lay_out_hand redraw the hand. A drop on no card, or on another seat's card, opens the message
 * window instead.
 */
#include "zank/screen/card_handling.hpp"

#include "sound/tone.hpp"
#include "toolkit/click_areas.hpp"
#include "toolkit/dispatch.hpp"
#include "toolkit/input.hpp"
#include "zank/screen/card_frames.hpp"
#include "zank/screen/message_window.hpp"
#include "zank/screen/table.hpp"

namespace zank {

namespace {

using toolkit::ClickArea;
using toolkit::Frame;

// Polls the pointer until every button is up.
void wait_for_release() {
    while (toolkit::read_pointer().buttons != 0) toolkit::wait_for_input(1);
}

// Selects an unselected card, puts a selected one back.
std::uint16_t click_card(Frame* f, ClickArea*) {
    Table& t = table();
    const Card c = card_of_frame(f);
    const int seat = seat_holding(c);
    // A frame that is not a card held by some seat does nothing and returns 0.
    if (c == 0 || seat == 0) return 0;
    sound::Tone(1000, 1, 10);
    wait_for_release();
    bool& selected = t.game.selected[c];
    selected = !selected;
    if (selected) {
        raise_card_frame(seat, c, false);
    } else {
        lower_card_frame(seat, c);
    }
    return 1;
}

std::uint16_t drop_card(Frame* f, ClickArea* dropped) {
    Table& t = table();
    const Card c = card_of_frame(f);
    const int seat = seat_holding(c);
    if (c == 0 || seat == 0) return 0;
    Player& p = t.game.player(seat);
    const ProbePoint probe = drop_probe(p.horizontal, static_cast<std::int16_t>(f->x1), static_cast<std::int16_t>(f->y1),
                                        static_cast<std::int16_t>(dropped->ax1), static_cast<std::int16_t>(dropped->ay1));
    const Card target = card_of_frame(toolkit::frame_at(probe.x, probe.y));
    // A card dropped on itself leaves the hand as it is.
    if (target == c) return 1;
    if (target == 0 || seat_holding(target) != seat) {
        // The drag took the pointer away; the window needs it.
        toolkit::show_pointer();
        show_message_window(1, t.game.table.size());
        toolkit::hide_pointer();
        return 1;
    }
    p.hand = reorder_hand(p.hand, c, target);
    lay_out_hand(seat);
    return 1;
}

}  // namespace

void attach_card_handlers(Frame* f, Card) {
    toolkit::define_click_area(f, 0, 0, static_cast<std::uint16_t>(kCardWidth - 1),
                               static_cast<std::uint16_t>(kCardHeight - 1), true, &click_card, false);
    toolkit::frame_set_movable(f, true);
    toolkit::frame_set_drop_procedure(f, &drop_card);
}

ProbePoint drop_probe(bool horizontal, std::int16_t from_x, std::int16_t from_y, std::int16_t x, std::int16_t y) {
    // For example, a horizontal card dragged from x = 200 to x = 150 moved left, so the probe is
    // at (171, y + 75).
    if (horizontal) return {static_cast<std::int16_t>(x < from_x ? x + 21 : x + 2), static_cast<std::int16_t>(y + 75)};
    return {static_cast<std::int16_t>(x + 75), static_cast<std::int16_t>(y < from_y ? y + 16 : y + 2)};
}

CardSet reorder_hand(const CardSet& hand, Card moved, Card target) {
    std::size_t to = 0;
    for (std::size_t i = 0; i < hand.size(); ++i)
        if (hand[i] == target) to = i;
    CardSet rest = hand;
    rest.remove(moved);
    CardSet out;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        // For hand A B C D, moving D onto A gives rest A B C, and D is put in at 0: D A B C.
        if (i == to) out.push_back(moved);
        out.push_back(rest[i]);
    }
    // This handles a target in the last slot. Moving B onto D gives rest A C D with `to` = 3,
    // which the loop never reaches, so the result is A C D B.
    if (to >= rest.size()) out.push_back(moved);
    return out;
}

}  // namespace zank
