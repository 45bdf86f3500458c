// The version of both programs: the project's version, set once in the build
// (CMakeLists.txt) and shown by --version, the title screens, the manual
// pages, the desktop metadata and the package.
#pragma once

#include <string_view>

#ifndef ZK_VERSION
#error "ZK_VERSION comes from the build (the project's version)"
#endif

namespace platform {

inline constexpr std::string_view kVersion = ZK_VERSION;

}  // namespace platform
