/*
 * Opens, moves and closes one toolkit frame per card on the table. Hand frames are kept in
 * table().hand_frames by card, and centre frames in table().centre_frames. Positions come from
 * slot_corner or raised_corner, using the card's 1-based place in the hand, raised when
 * game.selected is set. Face-down cards copy back_image, which draw_deck captures when it draws
 * the back. lay_out_hand and show_centre_play close a card's old hand frame before they open a new
 * one.
 */
#include "zank/screen/card_frames.hpp"

#include "graphics/driver.hpp"
#include "platform/delay.hpp"
#include "platform/int16.hpp"
#include "zank/screen/card_faces.hpp"
#include "zank/screen/card_handling.hpp"

namespace zank {

namespace {

using toolkit::Frame;

using platform::u16;

// The deal moves each card in a few steps, a few milliseconds apart.
constexpr int kTravelSteps = 4;
// Four steps of 4000 microseconds take about 16 ms per dealt card.
constexpr std::uint64_t kTravelStepUs = 4000;

void draw_face(std::int16_t x, std::int16_t y, Card c) {
    draw_card_outline(x, y, 0);
    // The face is drawn one pixel inside the outline. A Card value is used directly as the picture
    // entry, so c must lie in 1..52.
    card_face_procedure(c)(static_cast<std::int16_t>(x + 1), static_cast<std::int16_t>(y + 1), 0);
}

void draw_face_down(std::int16_t x, std::int16_t y) {
    const Table& t = table();
    // Until draw_deck has drawn the back, no image has been captured, and the back is drawn
    // directly.
    if (t.back_image.empty()) {
        draw_card_back(x, y);
    } else {
        graphics::PutImage(x, y, t.back_image, graphics::kReplace);
    }
}

void close_frame(Frame*& f) {
    if (f != nullptr) toolkit::frame_close(f);
    f = nullptr;
}

// Slots count from 1; a card not in the hand gives 0.
int slot_of(const Player& p, Card c) {
    int slot = 1;
    for (Card h : p.hand) {
        if (h == c) return slot;
        ++slot;
    }
    return 0;
}

Point place_of(const Player& p, Card c) {
    const int slot = slot_of(p, c);
    return table().game.selected[c] ? raised_corner(p, slot) : slot_corner(p, slot);
}

}  // namespace

void draw_card_back(std::int16_t x, std::int16_t y) {
    draw_card_outline(x, y, 0);
    // The back is drawn at the outline's corner itself, not one pixel inside it as the faces are.
    card_face_procedure(0)(x, y, 0);
}

Frame* open_card_frame(Card c, Point at, bool face_up) {
    Frame* f = toolkit::frame_open(u16(at.x), u16(at.y), u16(at.x + kCardWidth - 1), u16(at.y + kCardHeight - 1));
    toolkit::begin_frame_drawing_all(f);
    if (face_up) {
        draw_face(at.x, at.y, c);
    } else {
        draw_face_down(at.x, at.y);
    }
    toolkit::end_frame_drawing();
    return f;
}

void turn_face_up(Frame* f, Card c) {
    toolkit::begin_frame_drawing_all(f);
    draw_face(static_cast<std::int16_t>(f->x1), static_cast<std::int16_t>(f->y1), c);
    toolkit::end_frame_drawing();
}

void draw_deck(Card face) {
    Table& t = table();
    if (t.deck == nullptr) {
        t.deck = toolkit::frame_open(kDeckX, kDeckY, kDeckX + kCardWidth - 1, kDeckY + kCardHeight - 1);
    }
    toolkit::begin_frame_drawing_all(t.deck);
    if (face == 0) {
        draw_card_back(kDeckX, kDeckY);
        // The face-down cards of the hands are copies of this image.
        t.back_image.resize(graphics::ImageSize(kDeckX, kDeckY, kDeckX + kCardWidth - 1, kDeckY + kCardHeight - 1));
        graphics::GetImage(kDeckX, kDeckY, kDeckX + kCardWidth - 1, kDeckY + kCardHeight - 1, t.back_image);
    } else {
        // The cut card: a blank card with the face drawn at its corner.
        draw_card_outline(kDeckX, kDeckY, 0);
        card_face_procedure(face)(kDeckX, kDeckY, 0);
    }
    toolkit::end_frame_drawing();
}

void remove_deck() { close_frame(table().deck); }

void deal_card_frame(int seat, Card c, int slot, bool face_up, bool travelling) {
    Table& t = table();
    const Player& p = t.game.player(seat);
    const Point to = slot_corner(p, slot);
    Frame* f = nullptr;
    if (travelling) {
        f = open_card_frame(c, {kDeckX, kDeckY}, face_up);
        for (int step = 1; step <= kTravelSteps; ++step) {
            // Integer steps toward the slot. For a slot 100 pixels right of the deck, x moves by
            // 25, 50, 75 and 100, so the last step lands exactly on the slot.
            const int x = kDeckX + (to.x - kDeckX) * step / kTravelSteps;
            const int y = kDeckY + (to.y - kDeckY) * step / kTravelSteps;
            toolkit::frame_move(f, u16(x), u16(y));
            platform::delay_us(kTravelStepUs);
        }
    } else {
        f = open_card_frame(c, to, face_up);
    }
    // Kept by card, so later clicks, raises and closes find this frame.
    t.hand_frames[c] = f;
    if (p.human) attach_card_handlers(f, c);
}

void close_hand(int seat) {
    Table& t = table();
    const CardSet& hand = t.game.player(seat).hand;
    // Top first: the later cards lie above the earlier ones.
    for (std::size_t i = hand.size(); i-- > 0;) close_frame(t.hand_frames[hand[i]]);
}

void lay_out_hand(int seat) {
    Table& t = table();
    close_hand(seat);
    const Player& p = t.game.player(seat);
    for (Card c : p.hand) {
        // A card shows its face only where game.shown is set for it.
        Frame* f = open_card_frame(c, place_of(p, c), t.game.shown[c]);
        t.hand_frames[c] = f;
        if (p.human) attach_card_handlers(f, c);
    }
    // A "PASS" box stays over the hand, and the score sheet of a finished
    // deal over everything (SHOW turns the hands while it is open).
    if (Frame* box = t.pass_boxes[seat_index(seat)]) toolkit::frame_raise_above(box, toolkit::stack_top());
    // These raises come after the cards are opened, because each new card frame opens on top of
    // the stack and would cover them.
    if (t.score_sheet != nullptr) toolkit::frame_raise_above(t.score_sheet, toolkit::stack_top());
}

void close_up_hand(int seat) {
    Table& t = table();
    const Player& p = t.game.player(seat);
    for (Card c : p.hand) {
        Frame* f = t.hand_frames[c];
        // A card without a frame is skipped. The others are only moved, not redrawn.
        if (f == nullptr) continue;
        const Point to = place_of(p, c);
        toolkit::frame_move(f, u16(to.x), u16(to.y));
    }
}

void raise_card_frame(int seat, Card c, bool turn_over) {
    Table& t = table();
    Frame* f = t.hand_frames[c];
    if (f == nullptr) return;
    const Player& p = t.game.player(seat);
    const Point to = raised_corner(p, slot_of(p, c));
    toolkit::frame_move(f, u16(to.x), u16(to.y));
    if (turn_over) turn_face_up(f, c);
}

void lower_card_frame(int seat, Card c) {
    Table& t = table();
    Frame* f = t.hand_frames[c];
    if (f == nullptr) return;
    const Player& p = t.game.player(seat);
    const Point to = slot_corner(p, slot_of(p, c));
    toolkit::frame_move(f, u16(to.x), u16(to.y));
}

void show_centre_play(const CardSet& sorted_play) {
    Table& t = table();
    const int n = static_cast<int>(sorted_play.size());
    Frame* below = t.frame;
    int i = 1;
    for (Card c : sorted_play) {
        close_frame(t.hand_frames[c]);
        // Cards are 20 pixels apart and centred on x = 273. For n = 3 they sit at 253, 273 and
        // 293; for n = 2 at 263 and 283.
        const Point at{static_cast<std::int16_t>(263 + 20 * i - 10 * n), 125};
        Frame* f = open_card_frame(c, at, true);
        // Under the hands, so that a raised card of a hand is never hidden.
        if (below != nullptr) toolkit::frame_raise_above(f, below);
        t.centre_frames.push_back(f);
        below = f;
        ++i;
    }
}

void clear_centre() {
    Table& t = table();
    // Closed from the last opened back to the first, top first, as close_hand does.
    for (auto it = t.centre_frames.rbegin(); it != t.centre_frames.rend(); ++it) toolkit::frame_close(*it);
    t.centre_frames.clear();
}

}  // namespace zank
