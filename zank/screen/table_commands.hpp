// The table's commands: the ten buttons with their keys F1..F10 and the game
// number button, each a procedure of the table's frame.
#pragma once

#include <cstdint>

#include "toolkit/frames.hpp"

namespace zank {

// The buttons, their click areas and hot keys, and the game number button.
void create_table_controls();

// GAME: a new deal from wherever the generator has got to.
void start_new_deal();

// SORT's three orders in turn on a hand: number order, suggested sets,
// strength order, then number order again.
void sort_hand(int seat);

// The command procedures (for tests and the keys).
std::uint16_t auto_command(toolkit::Frame* f, toolkit::ClickArea* a);
std::uint16_t options_command(toolkit::Frame* f, toolkit::ClickArea* a);
std::uint16_t same_command(toolkit::Frame* f, toolkit::ClickArea* a);
std::uint16_t info_command(toolkit::Frame* f, toolkit::ClickArea* a);
std::uint16_t show_command(toolkit::Frame* f, toolkit::ClickArea* a);
std::uint16_t sort_command(toolkit::Frame* f, toolkit::ClickArea* a);
std::uint16_t quit_command(toolkit::Frame* f, toolkit::ClickArea* a);
std::uint16_t help_command(toolkit::Frame* f, toolkit::ClickArea* a);
std::uint16_t game_command(toolkit::Frame* f, toolkit::ClickArea* a);
std::uint16_t play_command(toolkit::Frame* f, toolkit::ClickArea* a);
std::uint16_t game_number_command(toolkit::Frame* f, toolkit::ClickArea* a);

}  // namespace zank
