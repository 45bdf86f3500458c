// The environment the window library's video start-up sees, changed for
// this process only and only while it starts, then put back as it was:
//
//  - The session message bus.  With no address given, none at
//    $XDG_RUNTIME_DIR/bus and no dbus-launch on the PATH to start one, the
//    bus library would still fork and try to launch one from every PATH
//    folder before giving up; it is told at once that there is no bus.
//    Whenever a bus could be found, nothing is changed.
//  - The X input method's compose table (the thousands of lines of
//    dead-key and Compose sequences parsed at every start).  The window
//    takes keys as key events, never composed text, so the table is empty.
#pragma once

#include <optional>
#include <string>

namespace platform {

// Whether a session bus can be reached or started with these values of
// DBUS_SESSION_BUS_ADDRESS, XDG_RUNTIME_DIR and PATH (null: unset).
bool session_bus_possible(const char* address, const char* runtime_dir, const char* path);

class VideoStartEnvironment {
public:
    VideoStartEnvironment();
    ~VideoStartEnvironment();
    VideoStartEnvironment(const VideoStartEnvironment&) = delete;
    VideoStartEnvironment& operator=(const VideoStartEnvironment&) = delete;

private:
    struct Saved {
        const char* name = nullptr;
        std::optional<std::string> value;  // as it was; none: unset
        bool changed = false;
    };
    void set(Saved& saved, const char* name, const char* value);
    Saved bus_;
    Saved compose_;
};

}  // namespace platform
