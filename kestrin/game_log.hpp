// The log "KESTRIN.LOG": one fixed-column line per game, written once.
#pragma once

#include <string>

#include "kestrin/game.hpp"

namespace kestrin {

inline constexpr const char* kLogFileName = "KESTRIN.LOG";
inline constexpr std::string_view kLogHeader =
    "Player    Date      Game No. Time        ?      !  MOVES  Status";

// month/day/(year - 1900), each right-aligned in two places with blanks,
// cut to 9 characters.
std::string log_date_text(const LogDate& date);
// One line without its CR LF.
std::string log_line(const Settings& settings, const GameState& state, const LogDate& date);

// Writes the line of the game on the board when logging is on and a pair was
// ever removed, creating the file with its header and rule when it is
// missing; marks the game as logged in every case.  The line is written
// whole or not at all; a write failure is silent: the game goes on.
void write_log_line(Game& game);

}  // namespace kestrin
