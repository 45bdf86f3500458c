// The log "KESTRIN.LOG": one fixed-column line per game, written once.
#pragma once

#include <cstdint>
#include <string>

#include "kestrin/game.hpp"

namespace kestrin {

inline constexpr const char* kLogFileName = "KESTRIN.LOG";
inline constexpr std::string_view kLogHeader =
    "Player    Date      Game No. Time        ?      !  MOVES  Status";

// month/day/year: the month and the day right-aligned in two places with
// blanks, the year in two digits ("12/15/26", " 7/ 7/90").
std::string log_date_text(const LogDate& date);
// One line without its CR LF.
std::string log_line(const Settings& settings, const GameState& state, const LogDate& date);

// Writes the line of the game on the board when logging is on and a pair was
// ever removed, with the header and the rule before it when the file is
// missing or empty; marks the game as logged in every case.  The line is
// written whole or not at all.  The result code of platform/io_codes.hpp
// (0 also when nothing was due); the game goes on either way.
std::int16_t write_log_line(Game& game);
// The same during play: a failure is told through the effects, once until a
// line is written again.
void log_game(Game& game);

}  // namespace kestrin
