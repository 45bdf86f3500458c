#include "platform/video_start_env.hpp"

#include "platform/spooler_printer.hpp"

#include <sys/stat.h>

#include <cstdlib>
#include <string>

namespace platform {
namespace {

// An address the bus library refuses at once (a transport it does not have).
constexpr const char* kNoBus = "disabled:";

bool is_socket(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

}  // namespace

bool session_bus_possible(const char* address, const char* runtime_dir, const char* path) {
    if (address != nullptr && *address != '\0') {
        return true;
    }
    if (runtime_dir != nullptr && *runtime_dir != '\0' && is_socket(std::string(runtime_dir) + "/bus")) {
        return true;
    }
    return path != nullptr && find_program("dbus-launch", path).has_value();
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
