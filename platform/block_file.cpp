/*
 * Wraps a POSIX file descriptor as a movable, non-copyable random-access file. Its methods return
 * 0 on success or a DOS-style result code, mostly built by io_code_of from errno. One of the two
 * openers must succeed before size, read_at, write_at or truncate do anything; until then each
 * returns kIoNotOpen. Both openers close whatever the object held before opening. The free
 * functions answer the file-system questions around it: removal, existence, absolute paths, free
 * space and the temporary directory.
 */
#include "platform/block_file.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <utility>

namespace platform {

// Destruction closes the descriptor, and any error from that close is dropped.
BlockFile::~BlockFile() { close(); }

// The source is left holding -1, so its destructor closes nothing.
BlockFile::BlockFile(BlockFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {}

BlockFile& BlockFile::operator=(BlockFile&& other) noexcept {
    if (this != &other) {
        // The held file is closed before the other's descriptor is taken, so it is not leaked. The
        // self check keeps a self-move from closing the descriptor it would then adopt.
        close();
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::move(other.path_);
    }
    return *this;
}

std::int16_t BlockFile::create(const std::string& path) {
    close();
    // Never through a planted symbolic link, and never over a file that
    // another running program holds: it is emptied only once it is ours.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    // Open errors are mapped from errno, with kIoAccessDenied as the fallback.
    if (fd < 0) return io_code_of(errno, kIoAccessDenied);
    struct stat st {};
    // The checks run on the opened descriptor, not the path, so they apply to the very file that
    // was opened. LOCK_NB makes a lock held elsewhere fail at once instead of waiting. Any failure
    // closes the descriptor and reports kIoAccessDenied, whatever errno said.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ::flock(fd, LOCK_EX | LOCK_NB) != 0 ||
        ::ftruncate(fd, 0) != 0) {
        ::close(fd);
        return kIoAccessDenied;
    }
    // The object changes only on success; after a failed call it stays closed.
    fd_ = fd;
    path_ = path;
    return 0;
}

std::int16_t BlockFile::open_or_create(const std::string& path) {
    close();
    // Neither O_NOFOLLOW nor a lock is used here, so a symbolic link is followed and an existing
    // file keeps its contents.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return io_code_of(errno, kIoAccessDenied);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return kIoAccessDenied;
    }
    fd_ = fd;
    path_ = path;
    return 0;
}

std::int16_t BlockFile::size(std::int64_t& bytes) const {
    if (fd_ < 0) return kIoNotOpen;
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return kIoReadError;
    bytes = st.st_size;
    return 0;
}

std::int16_t BlockFile::read_at(std::int64_t position, std::span<std::uint8_t> data) const {
    if (fd_ < 0) return kIoNotOpen;
    std::size_t done = 0;
    while (done < data.size()) {
        // pread at an explicit offset leaves the descriptor's file position alone. A short read
        // continues where it stopped: a 4096-byte request answered with 1000 bytes continues at
        // position+1000 for the remaining 3096.
        const ssize_t n = ::pread(fd_, data.data() + done, data.size() - done, static_cast<off_t>(position + done));
        // A call interrupted by a signal is retried with the same arguments.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return io_code_of(errno, kIoReadError);
        if (n == 0) return kIoReadError;  // past the end of the file
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

std::int16_t BlockFile::write_at(std::int64_t position, std::span<const std::uint8_t> data) {
    if (fd_ < 0) return kIoNotOpen;
    std::size_t done = 0;
    while (done < data.size()) {
        // Like read_at, a short pwrite continues at position+done until every byte is written.
        const ssize_t n = ::pwrite(fd_, data.data() + done, data.size() - done, static_cast<off_t>(position + done));
        if (n < 0 && errno == EINTR) continue;
        // A write that reports zero bytes would loop forever, so it is reported as if the disk
        // were full (ENOSPC).
        if (n <= 0) return io_code_of(n < 0 ? errno : ENOSPC, kIoWriteError);
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

std::int16_t BlockFile::truncate(std::int64_t bytes) {
    if (fd_ < 0) return kIoNotOpen;
    // A larger size extends the file and a smaller one cuts it.
    if (::ftruncate(fd_, static_cast<off_t>(bytes)) != 0) return io_code_of(errno, kIoWriteError);
    return 0;
}

std::int16_t BlockFile::close() {
    if (fd_ < 0) return 0;
    // fd_ becomes -1 even when close fails, so the object counts as closed either way.
    const int rc = ::close(std::exchange(fd_, -1));
    return rc == 0 ? 0 : kIoWriteError;
}

std::int16_t remove_file(const std::string& path) {
    // Errors are mapped from errno, with kIoAccessDenied as the fallback.
    if (::unlink(path.c_str()) != 0) return io_code_of(errno, kIoAccessDenied);
    return 0;
}

bool file_exists(const std::string& path) {
    struct stat st {};
    // Any stat failure, including a permission error, counts as absent. Symbolic links are
    // followed, so a dangling link counts as absent too.
    return ::stat(path.c_str(), &st) == 0;
}

std::string absolute_path(const std::string& path) {
    std::error_code ec;
    auto p = std::filesystem::absolute(path, ec);
    // On failure the path comes back unchanged.
    return ec ? path : p.string();
}

std::optional<std::uint64_t> free_bytes(const std::string& directory) {
    struct statvfs vfs {};
    // An empty directory means the current directory.
    if (::statvfs(directory.empty() ? "." : directory.c_str(), &vfs) != 0) return std::nullopt;
    // f_bavail counts the blocks free to unprivileged users, in units of f_frsize; 1000 blocks of
    // 4096 bytes give 4096000.
    return std::uint64_t{vfs.f_bavail} * std::uint64_t{vfs.f_frsize};
}

std::string temp_directory() {
    std::error_code ec;
    auto p = std::filesystem::temp_directory_path(ec);
    // /tmp is the fallback when the library cannot name a directory.
    return ec ? std::string("/tmp") : p.string();
}

}  // namespace platform
