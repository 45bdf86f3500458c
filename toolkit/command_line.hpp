// The one reading of a program's command line: every argument goes into the
// options record (platform/program_options.hpp), which the layers then read.
//
// One rule for both programs: the switches of the library and the program's
// own take their values as "--name VALUE" or "--name=VALUE"; the DOS-style
// switches ("/EGA", "/HGC" compared whole, any parameter containing
// "/NOMOUSE" or "/NOMUSIC"; any letter case) are accepted anywhere; at most
// one command-line mode is given; --help and --version stand alone; a value
// is never empty; /EGA and /HGC are not given together; an arena smaller
// than the program needs is refused.  Anything else is refused with one
// line naming it and exit code 2.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/program_options.hpp"
#include "vmem/memory_options.hpp"

namespace toolkit {

// A switch of one program's own: a command-line mode (it runs without a
// screen; one per run) or a setting.  It takes `values` values; with
// exactly one, "--name=VALUE" works too.
struct ProgramSwitch {
    std::string_view name;        // "--print-deal"
    std::uint8_t values = 0;
    std::string_view value_name;  // what a missing value is called: "a game number"
    bool mode = false;
    // A setting that only a command-line mode reads ("--limit"): refused
    // when no mode is given.
    bool with_mode_only = false;
};

struct ProgramDescription {
    std::string_view name;                     // "zank"
    std::string_view version;                  // "0.1.0"
    std::span<const ProgramSwitch> switches;   // the program's own
    std::string_view switches_help;            // their --help lines
    // The fatal message when the built-in stroked font cannot be registered.
    std::string_view stroked_font_error = "Triplex font error";
    // The smallest --arena with which the game plays through (measured with
    // tools/min_arena.sh); a smaller one is refused before anything starts.
    std::uint32_t min_arena_bytes = vmem::kMinArenaBytes;
};

// Reads the arguments (without the program's name) into `out`.  The answer
// is empty when they are fine, else the reason in one line (without the
// program's name).  The input script named by --script is read and checked
// here, so that a bad one stops the program before it starts.
std::string parse_command_line(const ProgramDescription& program, std::span<const std::string> args,
                               platform::ProgramOptions& out);

// The --help text.
std::string help_text(const ProgramDescription& program);

// The programs' first step: reads argv, ends with "<program>: <reason>" on
// standard error and exit code 2 on a bad argument, prints the help or the
// version and exits 0 when asked, else stores the record
// (platform::set_program_options) and returns it.
const platform::ProgramOptions& read_command_line(const ProgramDescription& program, int argc, char** argv);

// After a command-line mode: the exit code, or 1 with a one-line message
// when standard output could not be written (a full disk, a closed pipe).
int finish_mode_output(std::string_view program, int code);

}  // namespace toolkit
