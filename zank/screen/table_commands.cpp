/*
 * Builds the ten command buttons from a fixed table of label, corner and procedure, gives each the
 * key F1 plus its index, and adds the game number area. Each command is a click-area procedure
 * that first checks the press on its area and then checks the deal's state. It then hands off to
 * deal, play or window code, passing the shared screen effects. Every procedure returns 1. Hand
 * commands act on the seat that user_seat picks.
 */
#include "zank/screen/table_commands.hpp"

#include <array>
#include <optional>
#include <string_view>

#include "toolkit/buttons.hpp"
#include "toolkit/click_areas.hpp"
#include "toolkit/dispatch.hpp"
#include "toolkit/hot_keys.hpp"
#include "toolkit/input.hpp"
#include "zank/card_sets.hpp"
#include "zank/deal.hpp"
#include "zank/screen/blinking.hpp"
#include "zank/screen/card_frames.hpp"
#include "zank/screen/info_menu.hpp"
#include "zank/screen/number_prompt.hpp"
#include "zank/screen/options_window.hpp"
#include "zank/screen/screen_effects.hpp"
#include "zank/screen/table.hpp"
#include "zank/screen/table_decor.hpp"
#include "zank/screen/table_exit.hpp"

namespace zank {

namespace {

using toolkit::ClickArea;
using toolkit::Frame;

// One button: its label, its top-left corner in the table frame, and the procedure that both its
// click and its key run.
struct Command {
    std::string_view label;
    std::int16_t x, y;
    toolkit::AreaProcedure procedure;
};

// F1..F10, scan codes 59..68.
constexpr std::uint16_t kF1 = 59;
// The order matters: entry i gets key F1+i and slot i of button_areas, so AUTO is F1 and PLAY is
// F10. The two columns sit at x 410 and 450, in rows 18 pixels apart.
constexpr std::array<Command, 10> kCommands = {{{"AUTO", 410, 134, &auto_command},
                                                {"OPTS", 450, 134, &options_command},
                                                {"SAME", 410, 152, &same_command},
                                                {"INFO", 450, 152, &info_command},
                                                {"SHOW", 410, 170, &show_command},
                                                {"SORT", 450, 170, &sort_command},
                                                {"QUIT", 410, 188, &quit_command},
                                                {"HELP", 450, 188, &help_command},
                                                {"GAME", 410, 206, &game_command},
                                                {"PLAY", 450, 206, &play_command}}};

// Every command acts only when this returns true.
bool pressed(Frame* f, ClickArea* a) { return toolkit::press_feedback_on_area(f, a); }

Game& game() { return table().game; }

void wait_for_release() {
    toolkit::wait_for_buttons_up(1);
    toolkit::clear_button_history();
}

// The human hand a hand command acts on: the mover's when it is human, else
// the first human seat from the bottom one round.
int user_seat() {
    const Game& g = game();
    if (g.player(g.current).human) return g.current;
    // If no seat is human, the bottom seat 4 is used.
    for (int seat : {4, 1, 2, 3})
        if (g.player(seat).human) return seat;
    return 4;
}

}  // namespace

void create_table_controls() {
    Table& t = table();
    for (std::size_t i = 0; i < kCommands.size(); ++i) {
        const Command& c = kCommands[i];
        ClickArea* a = toolkit::add_label_button(t.frame, c.x, c.y, c.label, c.procedure);
        t.button_areas[i] = a;
        // Entry 9 gets scan code 59 + 9 = 68, which is F10.
        toolkit::bind_hot_key(t.frame, a, static_cast<std::uint16_t>(kF1 + i), false, c.procedure);
    }
    // The area covers 520..624 by 304..319, the button that draw_game_number paints; drawing 0
    // leaves it blank.
    t.game_number_area = toolkit::define_click_area(t.frame, 520, 304, 624, 319, true, &game_number_command, false);
    draw_game_number(0);
}

void start_new_deal() { deal_game(game(), screen_effects()); }

void sort_hand(int seat) {
    Table& t = table();
    Player& p = t.game.player(seat);
    show_hidden_plate();
    // Every card of the hand is deselected before it is reordered.
    for (Card c : p.hand) t.game.selected[c] = false;
    switch (t.next_sort) {
    case 0:
        sort_by_number(p.hand);
        break;
    case 1:
        // The flag tells the set sorter whether the next seat holds exactly one card.
        sort_into_sets(p.hand, t.game.player(Game::next_seat(seat)).hand.size() == 1);
        break;
    default:
        sort_by_strength(p.hand);
        break;
    }
    // The order cycles 0, 1, 2, 0, and one counter serves every seat, so the next SORT on any hand
    // uses the following order.
    t.next_sort = (t.next_sort + 1) % 3;
    lay_out_hand(seat);
}

std::uint16_t auto_command(Frame* f, ClickArea* a) {
    if (!pressed(f, a)) return 1;
    // AUTO needs a deal that is running and not over.
    if (!game().deal_active || game().deal_over) return 1;
    Table& t = table();
    // auto_in_deal stays set after AUTO stops, marking the deal, while auto_running is cleared as
    // soon as auto_play returns.
    t.auto_running = true;
    t.auto_in_deal = true;
    auto_play(game(), screen_effects());
    t.auto_running = false;
    // The click that stopped it is not for the table.
    wait_for_release();
    return 1;
}

std::uint16_t options_command(Frame* f, ClickArea* a) {
    if (pressed(f, a)) open_options_window();
    return 1;
}

std::uint16_t same_command(Frame* f, ClickArea* a) {
    // SAME replays the current game number, and only while a deal is active.
    if (pressed(f, a) && game().deal_active) choose_game(game(), game().game_number, screen_effects());
    return 1;
}

std::uint16_t info_command(Frame* f, ClickArea* a) {
    if (pressed(f, a)) open_info_menu();
    return 1;
}

std::uint16_t show_command(Frame* f, ClickArea* a) {
    if (pressed(f, a)) toggle_show(game(), screen_effects());
    return 1;
}

std::uint16_t sort_command(Frame* f, ClickArea* a) {
    // SORT works only during a deal that is not over.
    if (pressed(f, a) && game().deal_active && !game().deal_over) sort_hand(user_seat());
    return 1;
}

std::uint16_t quit_command(Frame* f, ClickArea* a) {
    if (pressed(f, a)) quit_table();
    return 1;
}

std::uint16_t help_command(Frame* f, ClickArea* a) {
    if (pressed(f, a)) help_move(game(), screen_effects());
    return 1;
}

std::uint16_t game_command(Frame* f, ClickArea* a) {
    if (pressed(f, a)) start_new_deal();
    return 1;
}

std::uint16_t play_command(Frame* f, ClickArea* a) {
    if (pressed(f, a)) user_play(game(), screen_effects());
    return 1;
}

std::uint16_t game_number_command(Frame* f, ClickArea* a) {
    if (!pressed(f, a)) return 1;
    // A cancelled prompt or a zero leaves the current game as it is.
    const std::optional<std::int32_t> n = run_number_prompt(kGameNumberPrompt, "");
    if (n && *n != 0) choose_game(game(), *n, screen_effects());
    return 1;
}

}  // namespace zank
