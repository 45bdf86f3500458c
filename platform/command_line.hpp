// The program's command-line parameters, kept for the library's own switches
// (the mouse switch, the display switches).
#pragma once

#include <string>
#include <vector>

namespace platform {

void set_command_line(int argc, const char* const* argv);
void set_command_line(std::vector<std::string> params);
// Parameters after the program name.
const std::vector<std::string>& command_line();

}  // namespace platform
