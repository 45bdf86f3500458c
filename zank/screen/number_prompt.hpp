// Number prompts: a small window with a title, a right-aligned entry field of
// fixed length and the OK button (the game number prompt; the options
// window's goal prompt uses the same).  Each character sits in its own
// 13 x 16 cell box; digits and "-" go in at the right while the field has
// room, Backspace takes the last one back, any other key is refused with a
// tone.  OK (or Enter) ends the entry, Escape leaves it unused.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zank {

// The field's text after one key (a BIOS key word: character in the low
// byte); false when the key was refused.
bool entry_field_key(std::string& field, std::uint16_t key_word);

// The field read as a signed 32-bit decimal number, leading blanks allowed;
// 0 for a text that is not one (an empty field included) and for a number
// out of that range.
std::int32_t entry_field_value(std::string_view field);

// Whether the field holds a number (as above) that lies outside low..high:
// the prompt refuses it.
bool entry_field_out_of_range(std::string_view field, std::int64_t low, std::int64_t high);

struct NumberPrompt {
    std::uint16_t x1, y1, x2, y2;  // the window
    std::string_view title;        // centred on title_x, top at title_y
    std::int16_t title_x, title_y;
    std::int16_t field_x, field_y;
    int cells;
    std::int16_t ok_x, ok_y;
    std::int64_t low, high;  // the numbers the prompt takes
};

// Opens the prompt with the field showing `initial` right-aligned, waits for
// OK and closes it.  Answers the field's value; nothing when Escape closed
// the prompt.  OK on a number outside low..high is refused with the field's
// tone, and the prompt stays open.
std::optional<std::int32_t> run_number_prompt(const NumberPrompt& prompt, std::string_view initial);

// The game number button's prompt: "Enter Game Number", 11 cells, any
// signed 32-bit number.
inline constexpr NumberPrompt kGameNumberPrompt{
    400, 250, 560, 332, "Enter Game Number", 480, 255, 411, 270, 11, 414, 304, INT32_MIN, INT32_MAX};
// The options' goal prompt: "Enter Goal Amount", 5 cells; the goal is a
// 16-bit number (0 keeps the old one).
inline constexpr NumberPrompt kGoalPrompt{
    200, 120, 360, 185, "Enter Goal Amount", 280, 125, 255, 140, 5, 214, 160, 0, UINT16_MAX};

}  // namespace zank
