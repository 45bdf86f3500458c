// The plain-text log of finished deals, appended to "ZANK.LOG".
#pragma once

#include <string>
#include <string_view>

#include "zank/game.hpp"

namespace zank {

inline constexpr std::string_view kGameLogFile = "ZANK.LOG";

// One entry: the game number, the names in seat order, one row per trick and
// the closing line; each line ends with `eol`.
std::string format_game_log(const Game& game, std::string_view eol = "\r\n");

// One 15-character cell: dash groups for the cards not played, then each
// card's short name and a blank.
std::string format_log_cell(const CardSet& play);

// Appends the entry whole to the file, creating it when absent; never cuts
// what was there.  On a failure (a full disk) nothing of the entry stays in
// the file; the entry is lost and the result code (platform/io_codes.hpp)
// says why.
std::int16_t append_game_log(const std::string& path, std::string_view entry);

}  // namespace zank
