// Command-line modes for studying deals without the table screen.
#pragma once

#include <optional>
#include <ostream>
#include <string_view>

namespace zank {

// Handles --print-deal N and --play N.  Returns the exit code when one of
// them was given (0 success, 1 planner fault, 2 bad argument), nothing when
// the arguments name no mode.
std::optional<int> run_command_line(int argc, char** argv);
std::optional<int> run_command_line(int argc, char** argv, std::ostream& out, std::ostream& err);

// The --help lines that describe these modes.
inline constexpr std::string_view kCommandLineHelp =
    "  --print-deal N  deal game N (a signed 32-bit number, not 0; a last digit\n"
    "                  other than 1-4 becomes 1) and print each seat's 13 cards\n"
    "                  in the order dealt, the cut card and the seat that leads\n"
    "  --play N        deal game N and let the computer play every seat to the\n"
    "                  end; print the game log entry and each seat's earnings\n";

}  // namespace zank
