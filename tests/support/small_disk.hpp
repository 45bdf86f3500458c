// Test helper: a tiny file system of the test's own, for the failures a
// player meets (a full disk, a read-only folder) that a permission bit
// cannot show when the tests run as root.  A memory file system is mounted
// in a private mount namespace of the test process (the programs a test
// starts see it too; nothing else on the machine does).  Where mounting is
// not permitted, ok() is false and the test skips:
//     test_support::SmallDisk disk;
//     if (!disk.ok()) GTEST_SKIP() << disk.why();
#pragma once

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "support/temp_folder.hpp"

namespace test_support {

class SmallDisk {
public:
    explicit SmallDisk(std::size_t bytes = 64 * 1024) {
        if (!private_mounts()) return;
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
        if (::mount("tmpfs", root_.path().c_str(), "tmpfs", 0, options.c_str()) != 0) {
            why_ = std::string("mount: ") + std::strerror(errno);
            return;
        }
        mounted_ = true;
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(root_.path().c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool ok() const { return mounted_; }
    const std::string& why() const { return why_; }
    std::string path() const { return root_.path(); }
    std::string operator/(std::string_view name) const { return root_ / name; }
    std::string file(std::string_view name, std::string_view text = {}) const { return root_.file(name, text); }

    // Fills every free byte, so that the next write of any size fails.
    void fill() const {
        const int fd = ::open((root_ / "filler").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (fd < 0) return;
        const std::vector<char> block(4096, 'x');
        for (std::size_t piece = block.size(); piece > 0; piece /= 2) {
            while (::write(fd, block.data(), piece) == static_cast<ssize_t>(piece)) {
            }
        }
        ::close(fd);
    }
    // Makes the whole disk read-only (as a write-protected one).
    bool make_read_only() const {
        return ::mount("tmpfs", root_.path().c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    // Once per process: mounts made from here on are the process's own.
    bool private_mounts() {
        static const std::string failure = [] {
            if (::unshare(CLONE_NEWNS) != 0) return std::string("unshare: ") + std::strerror(errno);
            if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
                return std::string("private mounts: ") + std::strerror(errno);
            return std::string();
        }();
        why_ = failure;
        return failure.empty();
    }

    TempFolder root_;
    bool mounted_ = false;
    std::string why_;
};

}  // namespace test_support
