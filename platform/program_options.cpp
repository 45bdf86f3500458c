/*
 * Holds one global options record, replaced whole by set_program_options and read through the
 * accessors. switch_value looks up the program's own switches, and parameter_contains does a
 * case-blind substring test on the DOS-style parameters.
 */
#include "platform/program_options.hpp"

#include <algorithm>
#include <cctype>

namespace platform {
namespace {
ProgramOptions g_options;
}  // namespace

const ProgramOptions& program_options() { return g_options; }
void set_program_options(const ProgramOptions& options) { g_options = options; }

// A same-named switch with no values is skipped; only the first value of the first match counts.
std::optional<std::string> switch_value(std::string_view name) {
    for (const ProgramSwitchValues& s : g_options.switches)
        if (s.name == name && !s.values.empty()) return s.values.front();
    return std::nullopt;
}

bool parameter_contains(const std::vector<std::string>& parameters, std::string_view upper_switch) {
    // Each parameter is copied and upper-cased, so the caller's list is unchanged. The match is a
    // substring, so "/nomouse:x" contains "/NOMOUSE"; upper_switch must already be upper-case.
    for (std::string p : parameters) {
        std::transform(p.begin(), p.end(), p.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        if (p.find(upper_switch) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace platform
