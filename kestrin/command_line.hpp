// The modes of the kestrin program that run without a screen:
//   --print-deal N   the stored kinds of positions 1..144 dealt from
//                    generator state N, then the state after the deal
//   --solve N        deals game N and runs the completion search on it
#pragma once

#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace kestrin {

inline constexpr std::string_view kPrintDealMode = "--print-deal";
inline constexpr std::string_view kSolveMode = "--solve";

// Runs a mode with its values (the program's command line has checked their
// count) and returns its exit code: 0, or 2 after a one-line message on
// `err` for a bad argument.
int run_mode(std::string_view mode, std::span<const std::string> values, std::ostream& out, std::ostream& err);

// The --help lines of the program's own switches.
inline constexpr std::string_view kCommandLineHelp =
    "Command-line modes (no window; the output goes to standard output):\n"
    "  --print-deal N        print the kinds dealt from game number N and the next\n"
    "                        game number\n"
    "  --solve N             deal game N and run the completion search on it: the\n"
    "                        result, the moves count and the move history\n";

}  // namespace kestrin
