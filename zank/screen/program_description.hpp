// The card game's command line: its own switches beside the library's, its
// --help lines and the least memory it plays with.
#pragma once

#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "toolkit/command_line.hpp"

namespace zank {

// The smallest --arena with which a whole AUTO match plays through with the
// score sheets, the options and the rules pages on both screens: 157,880
// bytes measured with tools/min_arena.sh, rounded up to whole kilobytes.
inline constexpr std::uint32_t kSmallestArenaBytes = 155 * 1024;

const toolkit::ProgramDescription& program_description();

// The command-line modes (run_mode) with the switches given beside them; a
// duel times its decisions on the deciding thread's processor time.
int run_command_line_mode(std::string_view mode, std::span<const std::string> values, std::ostream& out,
                          std::ostream& err);

}  // namespace zank
