#include "platform/video_start_env.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>

namespace platform {
namespace {

// An address the bus library refuses at once (a transport it does not have).
constexpr const char* kNoBus = "disabled:";

bool is_socket(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

// Whether an executable `program` is in a folder of the PATH value `path`
// (an empty entry is the current folder).  Built into the window module,
// which takes the program's platform code as it is linked, so it walks the
// PATH itself.
bool on_path(const char* path, std::string_view program) {
    if (path == nullptr) {
        return false;
    }
    std::string_view rest = path;
    while (true) {
        const std::size_t colon = rest.find(':');
        const std::string_view folder = rest.substr(0, colon);
        std::string file(folder.empty() ? std::string_view(".") : folder);
        file += '/';
        file += program;
        if (::access(file.c_str(), X_OK) == 0) {
            return true;
        }
        if (colon == std::string_view::npos) {
            return false;
        }
        rest.remove_prefix(colon + 1);
    }
}

}  // namespace

bool session_bus_possible(const char* address, const char* runtime_dir, const char* path) {
    if (address != nullptr && *address != '\0') {
        return true;
    }
    if (runtime_dir != nullptr && *runtime_dir != '\0' && is_socket(std::string(runtime_dir) + "/bus")) {
        return true;
    }
    return on_path(path, "dbus-launch");
}

VideoStartEnvironment::VideoStartEnvironment() {
    if (!session_bus_possible(std::getenv("DBUS_SESSION_BUS_ADDRESS"), std::getenv("XDG_RUNTIME_DIR"),
                              std::getenv("PATH"))) {
        set(bus_, "DBUS_SESSION_BUS_ADDRESS", kNoBus);
    }
    set(compose_, "XCOMPOSEFILE", "/dev/null");
}

VideoStartEnvironment::~VideoStartEnvironment() {
    for (Saved* s : {&compose_, &bus_}) {
        if (!s->changed) {
            continue;
        }
        if (s->value) {
            ::setenv(s->name, s->value->c_str(), 1);
        } else {
            ::unsetenv(s->name);
        }
    }
}

void VideoStartEnvironment::set(Saved& saved, const char* name, const char* value) {
    saved.name = name;
    if (const char* old = std::getenv(name)) {
        saved.value = old;
    }
    saved.changed = ::setenv(name, value, 1) == 0;
}

}  // namespace platform
