// The program's command line, read once into one record (the toolkit's
// command_line.hpp reads it) which every layer then reads its part of:
// the display switches here, the memory switches in vmem, "/EGA" and
// "/HGC" in graphics, "/NOMOUSE" in the toolkit, "/NOMUSIC" in the card
// game, the command-line modes in each program's main.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display_options.hpp"
#include "platform/host_adapters.hpp"
#include "platform/input_script.hpp"

namespace platform {

// A switch of the program's own with its values (a command-line mode and its
// game number, ...).
struct ProgramSwitchValues {
    std::string name;
    std::vector<std::string> values;
    bool file_name = false;  // the values name files (anchored to the starting folder)
};

struct ProgramOptions {
    std::string program = "zk";
    bool help = false;
    bool version = false;
    bool here = false;                      // --here: the files in the current folder
    DisplayOptions display;                 // --headless --scale --no-aspect --mono --snapshot
    std::optional<HostAdapters> adapters;   // --adapter
    std::string script;                     // --script FILE
    std::vector<ScriptEvent> script_events; //   its events, read and checked
    std::optional<std::uint32_t> arena_bytes;  // --arena
    std::optional<std::uint16_t> ems_pages;    // --ems-pages N
    bool no_ems = false;                       // --ems-pages none
    // The DOS-style switches ("/EGA", "/HGC", "/NOMOUSE", "/NOMUSIC"), as
    // given and in order.
    std::vector<std::string> parameters;
    // The command-line mode asked for (none: the program opens its screen).
    std::optional<ProgramSwitchValues> mode;
    // The program's other switches, in order.
    std::vector<ProgramSwitchValues> switches;
};

const ProgramOptions& program_options();
void set_program_options(const ProgramOptions& options);

// The first value of the program's own switch of that name ("--printer"),
// when it was given.
std::optional<std::string> switch_value(std::string_view name);

// Whether a DOS-style parameter, upper-cased, contains `upper_switch`
// ("/NOMOUSE" and "/NOMUSIC" count anywhere in a parameter).
bool parameter_contains(const std::vector<std::string>& parameters, std::string_view upper_switch);

}  // namespace platform
