// The modes of the kestrin program that run without a screen:
//   --print-deal N   the stored kinds of positions 1..144 dealt from
//                    generator state N, then the state after the deal
//   --solve N, --analyse N, --survey A B   the searches (solver_modes.hpp)
#pragma once

#include <optional>
#include <ostream>

namespace kestrin {

// Handles a mode named on the command line and returns its exit code (0, or
// 2 after a one-line message on standard error for a bad argument);
// nullopt when no mode was asked for.
std::optional<int> run_command_line(int argc, char** argv);
// progress: the long modes may show a progress line on err.
std::optional<int> run_command_line(int argc, char** argv, std::ostream& out, std::ostream& err,
                                    bool progress = false);

}  // namespace kestrin
