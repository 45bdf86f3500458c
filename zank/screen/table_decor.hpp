// The fixed parts of the table and the small boxes on it: the six panels and
// the program's title, the name plates, the control marker, the "PASS"
// boxes and the game number on its button.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zank {

// The program's title in the triplex font, in two pieces side by side
// centred on centre_x, both with their top at y: all but its last character
// at first_size, the last character larger at last_size; in black unless a
// colour is given.
inline constexpr std::string_view kProgramTitle = "Zank";
void draw_program_title(std::int16_t centre_x, std::int16_t y, std::uint16_t first_size, std::uint16_t last_size,
                        std::uint16_t colour = 0);

// The longest start of a text that fits in `width` pixels of the current
// bitmap font.
std::string fitting_text(std::string_view text, int width);

// The six panels and the title, into the table's frame.
void draw_table();

// The seat's name plate, opened afresh or redrawn in place with the
// player's current name (the options window calls this after a change).
void draw_name_plate(int seat);
void move_control_marker(int seat);
void remove_control_marker();
void show_pass_box(int seat);
void remove_pass_boxes();
// The game number on its button, in bold.
void draw_game_number(std::int32_t number);

}  // namespace zank
