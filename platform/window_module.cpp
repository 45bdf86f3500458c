#include "platform/window_module.hpp"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

// Where an installation puts the module: relative to the programs' folder,
// and as an absolute path (set by the build from its install folders).
#ifndef ZK_WINDOW_MODULE_RELATIVE
#define ZK_WINDOW_MODULE_RELATIVE "../lib/zank-kestrin/modules"
#endif
#ifndef ZK_WINDOW_MODULE_ABSOLUTE
#define ZK_WINDOW_MODULE_ABSOLUTE "/usr/local/lib/zank-kestrin/modules"
#endif

namespace platform {
namespace {

namespace fs = std::filesystem;

std::string program_folder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

// dlerror's text without the module's own path in front.
std::string load_failure(const std::string& path) {
    const char* why = dlerror();
    std::string text = why != nullptr ? why : "unknown error";
    if (text.starts_with(path + ": ")) {
        text.erase(0, path.size() + 2);
    }
    return text;
}

}  // namespace

std::vector<std::string> window_module_candidates(const std::string& folder) {
    std::vector<std::string> out;
    if (!folder.empty()) {
        out.push_back((fs::path(folder) / kWindowModuleName).string());
        out.push_back((fs::path(folder) / ZK_WINDOW_MODULE_RELATIVE / kWindowModuleName).lexically_normal().string());
    }
    const std::string installed = (fs::path(ZK_WINDOW_MODULE_ABSOLUTE) / kWindowModuleName).string();
    if (out.empty() || out.back() != installed) {
        out.push_back(installed);
    }
    return out;
}

Host* load_window_host(std::string& error) {
    static Host* loaded = nullptr;
    if (loaded != nullptr) {
        return loaded;
    }
    const std::string tail = "; run it with --headless";
    std::string folders;
    for (const std::string& path : window_module_candidates(program_folder())) {
        folders += (folders.empty() ? "" : ", ") + fs::path(path).parent_path().string();
        std::error_code ec;
        if (!fs::is_regular_file(path, ec)) {
            continue;
        }
        // Never unloaded: the host lives until the program ends.  Lazy: the
        // window library's own dependencies bind a name when it is first
        // used (binding them all now costs more than the rest of the start);
        // the module itself is linked to bind at once, so that a name the
        // program lacks fails here.
        void* module = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
        if (module == nullptr) {
            error = "the window could not be loaded (" + load_failure(path) + ")" + tail;
            return nullptr;
        }
        const auto entry = reinterpret_cast<WindowModuleEntry>(dlsym(module, kWindowModuleEntry));
        loaded = entry != nullptr ? entry(kWindowModuleInterface) : nullptr;
        if (loaded == nullptr) {
            error = path + " belongs to another build of the program" + tail;
        }
        return loaded;
    }
    error = std::string("the window module ") + kWindowModuleName + " is missing (looked in " + folders + ")" + tail;
    return nullptr;
}

}  // namespace platform
