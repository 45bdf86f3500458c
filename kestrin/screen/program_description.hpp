// The tile game's command line: its own switches beside the library's, its
// --help lines and the least memory it plays with.
#pragma once

#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "toolkit/command_line.hpp"

namespace kestrin::screen {

// The smallest --arena with which a game plays through with its windows,
// the saved-game file window and the help pages on both screens: 280,796
// bytes measured with tools/min_arena.sh, rounded up to whole kilobytes.
inline constexpr std::uint32_t kSmallestArenaBytes = 275 * 1024;

const toolkit::ProgramDescription& program_description();

// Runs a command-line mode with the switches given beside it (--limit,
// --nodes, --jobs, --moves) as the options record holds them; the time limits are
// the solving thread's processor time.
int run_mode(std::string_view mode, std::span<const std::string> values, std::ostream& out, std::ostream& err);

}  // namespace kestrin::screen
