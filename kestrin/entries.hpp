// The keyboard logic of the two entries of the game: the 11-place game
// number prompt and the 7-letter player name.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "kestrin/game.hpp"

namespace kestrin {

inline constexpr char kBackspace = 8;
inline constexpr char kEnter = 13;

// The game number prompt: 11 characters, right-aligned, blanks at the left.
struct GameNumberEntry {
    std::array<char, 11> text{};
};
GameNumberEntry game_number_entry(std::int32_t generator_state);
// A digit or "-" moves the text one place left when the first place is
// blank; Backspace drops the last character when it is not blank.  False
// (a beep) for a refused or any other key.
bool game_number_key(GameNumberEntry& entry, char key, bool extended = false);
// Leading blanks, an optional "-", then digits to the end; anything else,
// all blanks, or a value outside -2147483647..2147483647 reads as 0.
std::int32_t read_game_number(const GameNumberEntry& entry);
// After OK: deals the number when it differs from the generator state.
// Returns whether a game was started.
bool accept_game_number(Game& game, std::int32_t number);

enum class NameKey { Appended, Removed, Ignored, Beep };
// One key of the name entry: letters (taken in upper case) and "." are
// appended up to 7, Backspace removes the last, Enter on a non-empty entry
// does nothing; everything else beeps.
NameKey name_key(std::string& entry, char key, bool extended = false);

// The end of the program: logs the game on the board if that is still due
// and, when the end came through Ctrl-Break, writes the autosave.  What
// could not be written, one line each for standard error ("kestrin: ..."),
// or nothing.
std::string finish_session(Game& game, bool through_break);

}  // namespace kestrin
