/*
 * Keeps the parameters after the program name in a file-local vector; either setter replaces them,
 * and command_line reads them back.
 */
#include "platform/command_line.hpp"

#include <utility>

namespace platform {
namespace {
std::vector<std::string> g_params;
}

void set_command_line(int argc, const char* const* argv) {
    g_params.clear();
    for (int i = 1; i < argc; ++i) {
        // A null argument is stored as an empty string.
        g_params.emplace_back(argv[i] != nullptr ? argv[i] : "");
    }
}

void set_command_line(std::vector<std::string> params) { g_params = std::move(params); }

const std::vector<std::string>& command_line() { return g_params; }

}  // namespace platform
