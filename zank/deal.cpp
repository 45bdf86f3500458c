/*
 * Builds and shuffles the deck, deals a game from its number and runs the deal turn by turn.
 * set_up_game puts the dealer reference in game.current and the number in the generator;
 * start_deal derives the game number, reseeds, shuffles, cuts, deals and finds the starter. After
 * that, make_play and pass_turn move game.current round the ring, while run_computers, auto_play
 * and play_out_deal call computer_turn until a human seat is due, the deal ends or game.fatal is
 * set. Screen and sound go only through Effects, so no_effects runs the same rules headless.
 */
#include "zank/deal.hpp"

#include <cstdlib>

#include "zank/legal_plays.hpp"
#include "zank/planner.hpp"
#include "zank/settlement.hpp"

namespace zank {

namespace {

// Tells sort_into_sets whether the seat after the current one is down to its last card.
bool next_has_one(const Game& game) { return game.player(Game::next_seat(game.current)).hand.size() == 1; }

// Display re-sort of the computer hands (suggested set order), drawn face up
// or down as SHOW says.
void resort_computer_hands(Game& game, Effects& fx) {
    for (Player& p : game.players) {
        if (p.human) continue;
        sort_into_sets(p.hand, next_has_one(game));
        for (Card c : p.hand) game.shown[c] = game.show_hands;
        fx.redraw_hand(p.seat, game.show_hands);
    }
}

}  // namespace

Deck build_deck() {
    Deck deck;
    for (int c = 1; c <= 52; ++c) deck.push_back(static_cast<Card>(c));
    return deck;
}

// Each pass moves every card, picked at random among those left, to the other deck, so the final
// order depends only on the generator state.
void shuffle_deck(Deck& deck, vmem::Random& random) {
    Deck b;
    while (!deck.empty()) {
        const std::size_t k = vmem::random_below(random, static_cast<std::uint16_t>(deck.size()));
        b.push_back(deck[k]);
        deck.erase_at(k);
    }
    while (!b.empty()) {
        const std::size_t k = vmem::random_below(random, static_cast<std::uint16_t>(b.size()));
        deck.push_back(b[k]);
        b.erase_at(k);
    }
}

// The state's last decimal digit gives way to the dealer seat, in 64 bits so nothing overflows:
// state 0xFFFFFF85, read as -123, gives 12 tens, so dealer seat 3 makes game 123.
std::int32_t game_number_from_state(std::uint32_t state, int dealer_seat) {
    const std::int64_t s = static_cast<std::int32_t>(state);
    const std::int64_t tens = std::llabs(s / 10) * 10;  // at most 2147483640
    return static_cast<std::int32_t>(tens + dealer_seat);
}

void start_deal(Game& game, Effects& fx) {
    vmem::Random& random = *game.random;
    fx.music_control(3);
    game.first_play = true;
    game.deal_active = true;
    game.deal_over = false;
    game.fatal.clear();
    fx.close_windows();
    const int dealer = game.current;
    // The number is read before the generator is reseeded with it, so a number given again through
    // set_up_game repeats the same shuffle, cut and deal.
    game.game_number = game_number_from_state(random.state, dealer);
    random.state = static_cast<std::uint32_t>(game.game_number);
    fx.show_game_number(game.game_number);

    Deck deck = build_deck();
    shuffle_deck(deck, random);

    game.trick = 1;
    game.table.clear();
    game.passes_left = 0;
    game.selected.fill(false);
    game.shown.fill(false);
    int seat = dealer;
    for (int i = 0; i < 4; ++i, seat = Game::next_seat(seat)) {
        Player& p = game.player(seat);
        for (CardSet& entry : p.plays) entry.clear();
        p.hand.clear();
        p.earnings = 0;
        p.pass_box = false;
        p.power_hand = false;
        fx.draw_name_plate(seat);
    }

    fx.move_control_marker(dealer);
    fx.draw_deck(0);

    // The cut is only a count: the cut card stays wherever the deal puts it.
    const Card cut = static_cast<Card>(vmem::random_below(random, 51) + 1);
    game.cut = cut;
    fx.draw_deck(cut);
    const int steps = rank_of(cut) - 1;
    for (int i = 0; i < steps; ++i) {
        game.current = Game::next_seat(game.current);
        fx.move_control_marker(game.current);
        fx.tone(500, 1, 200);
        // Tempo 0 counts as 1; the pause is 200 - 200 / tempo ms: none at 1, 100 ms at 2, 180 ms
        // at 10.
        const int t = game.tempo == 0 ? 1 : game.tempo;
        if (t != 1) fx.wait_ms(200 - 200 / t);
    }
    fx.draw_deck(0);

    // Each of the 13 rounds starts at the seat the cut reached and takes cards from the deck's
    // front; the very last card is only placed, without travel or tone.
    for (int slot = 1; slot <= 13; ++slot) {
        seat = game.current;
        for (int i = 0; i < 4; ++i, seat = Game::next_seat(seat)) {
            Player& p = game.player(seat);
            const Card c = deck.front();
            deck.erase_at(0);
            p.hand.push_back(c);
            const bool face_up = p.human || game.show_hands;
            game.shown[c] = face_up;
            game.selected[c] = false;
            const bool travelling = !deck.empty();
            fx.deal_card(seat, c, slot, face_up, travelling);
            if (travelling) fx.tone(10000, 1, 1);
        }
    }
    fx.remove_deck();
    for (int s = 1; s <= 4; ++s) game.dealt[static_cast<std::size_t>(s - 1)] = game.player(s).hand;

    // All 52 cards are dealt, so the search from the cut seat always stops at the holder of the
    // three of diamonds.
    seat = game.current;
    for (int i = 0; i < 4; ++i, seat = Game::next_seat(seat)) {
        if (game.player(seat).hand.contains(kThreeOfDiamonds)) break;
    }
    game.current = seat;
    game.control = seat;
    game.starter = seat;
    fx.move_control_marker(seat);

    for (Player& p : game.players) {
        if (!p.human) continue;
        sort_by_strength(p.hand);
        fx.redraw_hand(p.seat, true);
    }
    if (game.show_hands) resort_computer_hands(game, fx);

    fx.start_blinking(game.current);
    if (game.music_on) {
        fx.music_control(3);
        fx.play_tune(Tune::Short);
    }
}

void deal_game(Game& game, Effects& fx) {
    start_deal(game, fx);
    run_computers(game, fx);
}

bool set_up_game(Game& game, std::int32_t n) {
    if (n == 0) return false;
    // The magnitude is taken unsigned so the lowest int32 does not overflow; -1237 stores 1237,
    // its last digit 7 makes seat 1 the dealer reference, and start_deal then deals it as game
    // 1231.
    const std::uint32_t magnitude = n < 0 ? 0u - static_cast<std::uint32_t>(n) : static_cast<std::uint32_t>(n);
    int d = static_cast<int>(magnitude % 10);
    if (d == 0 || d > 4) d = 1;
    while (game.current != d) game.current = Game::next_seat(game.current);
    game.random->state = magnitude;
    return true;
}

void choose_game(Game& game, std::int32_t n, Effects& fx) {
    if (set_up_game(game, n)) deal_game(game, fx);
}

void make_play(Game& game, Effects& fx) {
    const int seat = game.current;
    Player& p = game.player(seat);
    const CardSet play = game.chosen_cards(seat);
    if (play.empty()) {
        pass_turn(game, fx);
        return;
    }
    if (!beats(game.table, play)) {
        const UserPlayCheck check = check_user_play(game.table, play, game.passes_left, game.first_play);
        fx.tone(1000, 2, 50);
        fx.show_message(check.message, game.table.size());
        return;
    }
    game.first_play = false;
    // The trick number moves on when this seat already played in the current trick, so a seat has
    // at most one play per trick; it stops at kMaxTricks so the index stays inside plays.
    if (!p.plays[static_cast<std::size_t>(game.trick)].empty() && game.trick < kMaxTricks) ++game.trick;
    p.plays[static_cast<std::size_t>(game.trick)] = play;
    fx.clear_table();
    fx.remove_pass_boxes();
    for (Player& q : game.players) q.pass_box = false;
    game.table = play;
    // When the three other seats all pass, pass_turn clears the table and the turn comes back to
    // this seat.
    game.passes_left = 3;
    remove_cards(p.hand, play);
    for (Card c : play) game.selected[c] = false;
    fx.show_play(seat, sorted_by_strength(play));
    // A seat that went out stays current, which is how callers find the winner.
    if (!p.hand.empty()) {
        fx.close_up_hand(seat);
        fx.move_control_marker(seat);
        game.control = seat;
        game.current = Game::next_seat(seat);
        return;
    }
    game.deal_over = true;
    fx.stop_blinking();
    fx.remove_control_marker();
    fx.tone(500, 7, 25);
    fx.tone(1500, 7, 25);
    if (game.music_on) {
        fx.music_control(3);
        fx.play_tune(Tune::Main);
        fx.music_control(1);
    }
    finish_deal(game, fx);
}

void user_play(Game& game, Effects& fx) {
    if (!game.deal_active || game.deal_over || !game.fatal.empty()) return;
    make_play(game, fx);
    run_computers(game, fx);
}

void pass_turn(Game& game, Effects& fx) {
    const int seat = game.current;
    // Zero at a deal's start and after three passes, so the seat that must lead cannot pass.
    if (game.passes_left == 0) {
        // The player holds the lead.
        fx.tone(1000, 2, 50);
        fx.show_message(game.first_play ? 3 : 2, game.table.size());
        return;
    }
    --game.passes_left;
    game.player(seat).pass_box = true;
    fx.show_pass_box(seat);
    fx.tone(800, 2, 100);
    // Example: seat 1 plays and seats 2, 3 and 4 pass; the third pass empties the table and seat 1
    // must lead.
    if (game.passes_left == 0) {
        fx.clear_table();
        game.table.clear();
    }
    game.current = Game::next_seat(seat);
}

namespace {

// Exactly the planner's cards become the chosen ones: cards raised before
// (by the user, ahead of AUTO or HELP) go back into the hand.
void choose_exactly(Game& game, int seat, const CardSet& x, Effects& fx) {
    // Raised cards outside the choice are lowered first, then the rest of the choice is raised,
    // hidden cards turning face up.
    for (Card c : game.player(seat).hand) {
        if (game.selected[c] && !x.contains(c)) {
            game.selected[c] = false;
            fx.lower_card(seat, c);
        }
    }
    for (Card c : x) {
        if (game.selected[c]) continue;
        fx.raise_card(seat, c, !game.shown[c]);
        game.shown[c] = true;
        game.selected[c] = true;
    }
}

}  // namespace

// The strong player's play is checked with allowed_play; a refused one sets game.fatal and returns
// an empty set, which callers must not play.
CardSet computer_choice(Game& game, Effects& fx, const StrongSettings& strong, bool* searched) {
    if (searched != nullptr) *searched = false;
    const int seat = game.current;
    const Player& p = game.player(seat);
    if (p.human || game.kinds[static_cast<std::size_t>(seat - 1)] != PlayerKind::strong) return plan_move(game, fx);
    const StrongChoice choice = strong_move(game, strong);
    if (searched != nullptr) *searched = choice.searched;
    if (allowed_play(game.table, p.hand, choice.play)) return choice.play;
    fx.tone(1000, 5, 1000);
    fx.wait_for_button();
    game.fatal = std::string(kInvalidPlayError);
    fx.fatal(kInvalidPlayError);
    return {};
}

void play_choice(Game& game, const CardSet& x, Effects& fx) {
    if (!game.fatal.empty() || game.deal_over) return;
    choose_exactly(game, game.current, x, fx);
    make_play(game, fx);
}

void computer_turn(Game& game, Effects& fx) {
    if (!game.fatal.empty() || game.deal_over) return;
    const CardSet x = computer_choice(game, fx);
    // After a fault the empty result must not be played as a pass.
    if (!game.fatal.empty()) return;
    play_choice(game, x, fx);
    fx.dispatch_events();
}

void run_computers(Game& game, Effects& fx) {
    while (!game.deal_over && game.fatal.empty() && !game.player(game.current).human) {
        computer_turn(game, fx);
        // Signalled only when another computer turn follows, so no pause comes before a human's
        // turn.
        if (!game.deal_over && game.fatal.empty() && !game.player(game.current).human) fx.computer_played();
    }
}

// Unlike run_computers this does not stop at human seats: computer_choice gives them the planner's
// play.
void play_out_deal(Game& game, Effects& fx) {
    while (!game.deal_over && game.fatal.empty()) computer_turn(game, fx);
}

void auto_play(Game& game, Effects& fx) {
    if (!game.deal_active || game.deal_over) return;
    bool pressed = false;
    do {
        fx.clear_button_presses();
        while (!(pressed = fx.button_pressed()) && !game.deal_over && game.fatal.empty()) computer_turn(game, fx);
        if (!game.fatal.empty()) return;
        if (game.deal_over && !pressed) {
            // About ten seconds before the next deal, ticking every second.
            for (int remaining = 180; remaining > 0; --remaining) {
                if ((pressed = fx.button_pressed())) break;
                // Tones sound at counts 180, 162, … 18: ten in all, the first at once.
                if (remaining % 18 == 0) fx.tone(500, 5, 1);
                fx.wait_tick();
            }
            // A last check, so a press during the final tick still stops the next deal.
            if (!pressed) pressed = fx.button_pressed();
            if (!pressed) deal_game(game, fx);
        }
    } while (!pressed && game.fatal.empty());
    // After a press mid-deal, the computers play on until a human seat is due.
    run_computers(game, fx);
}

void help_move(Game& game, Effects& fx) {
    if (!game.deal_active || game.deal_over || !game.fatal.empty()) return;
    const int seat = game.current;
    const CardSet x = plan_move(game, fx);
    if (!game.fatal.empty()) return;
    if (x.empty()) {
        fx.tone(1000, 2, 50);
        fx.show_help_pass(seat);
        return;
    }
    choose_exactly(game, seat, x, fx);
}

void toggle_show(Game& game, Effects& fx) {
    game.show_hands = !game.show_hands;
    // The new SHOW value turns every computer card, but only once a deal has been started.
    if (game.deal_active) resort_computer_hands(game, fx);
}

}  // namespace zank
