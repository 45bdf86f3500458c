// What the window library's video start-up is shown: a session bus is
// declared absent only where none can be found or started, and every
// variable is back as it was once the start is over.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "platform/video_start_env.hpp"
#include "support/temp_folder.hpp"

namespace {

using platform::session_bus_possible;

// A listening socket file at path (what a running bus leaves in the
// runtime folder); closed and removed with the object.
class SocketFile {
public:
    explicit SocketFile(const std::string& path) : path_(path) {
        fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
        bound_ = fd_ >= 0 && ::bind(fd_, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0;
    }
    ~SocketFile() {
        if (fd_ >= 0) ::close(fd_);
        ::unlink(path_.c_str());
    }
    SocketFile(const SocketFile&) = delete;
    SocketFile& operator=(const SocketFile&) = delete;
    bool bound() const { return bound_; }

private:
    std::string path_;
    int fd_ = -1;
    bool bound_ = false;
};

TEST(VideoStartEnvironment, DeclaresNoBusOnlyWhereNoneCanBeFoundOrStarted) {
    const test_support::TempFolder runtime;       // holds a bus
    const test_support::TempFolder empty_runtime;  // holds a file named "bus", not a socket
    const test_support::TempFolder tools;          // holds an executable dbus-launch
    const test_support::TempFolder other_tools;    // holds one that cannot be run
    const SocketFile bus(runtime / "bus");
    ASSERT_TRUE(bus.bound());
    empty_runtime.file("bus");
    ::chmod(tools.file("dbus-launch", "#!/bin/sh\n").c_str(), 0755);
    ::chmod(other_tools.file("dbus-launch", "#!/bin/sh\n").c_str(), 0644);
    const std::string rt = runtime.path(), empty = empty_runtime.path();
    const std::string with_launcher = other_tools.path() + "::/nonexistent:" + tools.path();
    const std::string without = other_tools.path() + ":/nonexistent";

    struct Case {
        const char* address;
        const char* runtime_dir;
        const char* path;
        bool possible;
    };
    const Case cases[] = {
        {"unix:path=/run/user/1000/bus", nullptr, nullptr, true},  // an address given
        {"", rt.c_str(), without.c_str(), true},                   // the runtime folder's bus
        {nullptr, nullptr, with_launcher.c_str(), true},           // a launcher to start one
        {nullptr, empty.c_str(), without.c_str(), false},          // "bus" that is no socket
        {"", "", without.c_str(), false},                          // nothing at all
        {nullptr, nullptr, nullptr, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(session_bus_possible(c.address, c.runtime_dir, c.path), c.possible)
            << (c.address ? c.address : "(unset)") << " | " << (c.runtime_dir ? c.runtime_dir : "(unset)") << " | "
            << (c.path ? c.path : "(unset)");
    }
}

std::optional<std::string> env(const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr ? std::optional<std::string>(v) : std::nullopt;
}

TEST(VideoStartEnvironment, ChangesTheVariablesOnlyWhileItLasts) {
    const auto saved_address = env("DBUS_SESSION_BUS_ADDRESS");
    const auto saved_runtime = env("XDG_RUNTIME_DIR");
    const auto saved_path = env("PATH");
    const auto saved_compose = env("XCOMPOSEFILE");
    const test_support::TempFolder none;
    ::unsetenv("XDG_RUNTIME_DIR");
    ::setenv("PATH", none.path().c_str(), 1);

    // No bus to be had: declared absent, and put back unset.
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    ::setenv("XCOMPOSEFILE", "/home/someone/.XCompose", 1);
    {
        const platform::VideoStartEnvironment start;
        EXPECT_EQ(env("DBUS_SESSION_BUS_ADDRESS"), "disabled:");
        EXPECT_EQ(env("XCOMPOSEFILE"), "/dev/null");
    }
    EXPECT_EQ(env("DBUS_SESSION_BUS_ADDRESS"), std::nullopt);
    EXPECT_EQ(env("XCOMPOSEFILE"), "/home/someone/.XCompose");

    // A bus given: left alone; a compose file not set is unset again.
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/tmp/bus", 1);
    ::unsetenv("XCOMPOSEFILE");
    {
        const platform::VideoStartEnvironment start;
        EXPECT_EQ(env("DBUS_SESSION_BUS_ADDRESS"), "unix:path=/tmp/bus");
        EXPECT_EQ(env("XCOMPOSEFILE"), "/dev/null");
    }
    EXPECT_EQ(env("DBUS_SESSION_BUS_ADDRESS"), "unix:path=/tmp/bus");
    EXPECT_EQ(env("XCOMPOSEFILE"), std::nullopt);

    const auto restore = [](const char* name, const std::optional<std::string>& v) {
        if (v) ::setenv(name, v->c_str(), 1);
        else ::unsetenv(name);
    };
    restore("DBUS_SESSION_BUS_ADDRESS", saved_address);
    restore("XDG_RUNTIME_DIR", saved_runtime);
    restore("PATH", saved_path);
    restore("XCOMPOSEFILE", saved_compose);
}

}  // namespace
