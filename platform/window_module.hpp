// The window back end is a module of its own (zk_window.so, built from the
// sdl_* files) that a program loads when it opens a window.  A command-line
// mode or a headless run never loads it, nor the window library and the
// many libraries that library needs.
//
// Where the module is looked for, in this order:
//   1. beside the program (the build folder; a folder unpacked as it is);
//   2. the installed module folder, found from the program's own folder
//      (ZK_WINDOW_MODULE_DIR relative to the programs' folder, so that an
//      installed tree can be moved);
//   3. the installed module folder as an absolute path.
// The program's folder is that of /proc/self/exe (links resolved).
#pragma once

#include <string>
#include <vector>

#include "platform/host.hpp"

namespace platform {

inline constexpr const char* kWindowModuleName = "zk_window.so";
// The module's one entry point: its host when it was built against this
// interface version, else null.
inline constexpr const char* kWindowModuleEntry = "zk_window_host";
// Raised whenever Host (host.hpp) changes, so that a module of another build
// is refused instead of called wrongly.
inline constexpr int kWindowModuleInterface = 2;
using WindowModuleEntry = Host* (*)(int interface_version);

// The files tried for a program in `program_folder`, in order.
std::vector<std::string> window_module_candidates(const std::string& program_folder);

// Loads the module once and answers its host; null with `error` set to one
// line (no module found, or the window library missing).
Host* load_window_host(std::string& error);

}  // namespace platform
