#include "platform/whole_files.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/io_codes.hpp"

namespace platform {

namespace fs = std::filesystem;

namespace {

// Another run writing the same file holds its temporary file for a few
// milliseconds; it is waited for this many times 10 ms before giving up.
constexpr int kLockAttempts = 200;

class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }
    void reset(int fd = -1) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }

private:
    int fd_;
};

// True when the open file still is the one the name shows: a run that held
// the lock before may have renamed it into place or removed it meanwhile.
bool still_named(int fd, const fs::path& name) {
    struct stat by_fd {};
    struct stat by_name {};
    return ::fstat(fd, &by_fd) == 0 && ::lstat(name.c_str(), &by_name) == 0 && S_ISREG(by_name.st_mode) &&
           by_fd.st_dev == by_name.st_dev && by_fd.st_ino == by_name.st_ino;
}

// Opens the temporary file (creating it, or taking over one a killed run
// left) and locks it.  Never through a symbolic link.
std::int16_t open_locked(const fs::path& temp, Descriptor& out) {
    for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
        Descriptor fd(::open(temp.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666));
        // Only a missing folder can make the name not found here.
        if (fd.get() < 0) return errno == ENOENT ? kIoPathNotFound : io_code_of(errno, kIoAccessDenied);
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK) return kIoAccessDenied;
            fd.reset();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        if (still_named(fd.get(), temp)) {
            out.reset(fd.release());
            return 0;
        }
    }
    return kIoAccessDenied;
}

std::int16_t write_all(int fd, std::span<const std::uint8_t> data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n < 0 ? io_code_of(errno, kIoWriteError) : kIoWriteError;
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

// fsync, where the file system has it (some answer EINVAL: nothing to do).
std::int16_t flush_to_disk(int fd) {
    if (::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP) return 0;
    return io_code_of(errno, kIoWriteError);
}

// The rename itself reaches the disk with the folder's entry.
void flush_folder(const fs::path& file) {
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0) ::fsync(fd.get());
}

}  // namespace

FileReplacement::~FileReplacement() { abandon(); }

std::int16_t FileReplacement::open(const fs::path& file, Flush flush) {
    abandon();
    failure_ = 0;
    file_ = file;
    temp_ = temporary_name(file);
    flush_ = flush;
    direct_ = false;
    // A device or a pipe given as the file (/dev/null, /dev/stdout) is
    // written as it is: renaming a file over it would put a plain file in
    // its place.
    struct stat target {};
    if (::stat(file_.c_str(), &target) == 0 && !S_ISREG(target.st_mode) && !S_ISDIR(target.st_mode)) {
        fd_ = ::open(file_.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd_ < 0) return failure_ = io_code_of(errno, kIoAccessDenied);
        direct_ = true;
        return 0;
    }
    Descriptor fd;
    if (const std::int16_t rc = open_locked(temp_, fd); rc != 0) return failure_ = rc;
    fd_ = fd.release();
    // The new file keeps the old one's permissions.
    struct stat old {};
    if (::stat(file_.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd_, old.st_mode & 07777);
    if (::ftruncate(fd_, 0) != 0) fail(io_code_of(errno, kIoWriteError));
    return failure_;
}

std::int16_t FileReplacement::write(std::span<const std::uint8_t> bytes) {
    if (fd_ < 0 && failure_ == 0) failure_ = kIoNotOpen;
    if (failure_ == 0) fail(write_all(fd_, bytes));
    return failure_;
}

std::int16_t FileReplacement::write(std::string_view bytes) {
    return write(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::int16_t FileReplacement::commit() {
    if (fd_ < 0) return failure_ != 0 ? failure_ : kIoNotOpen;
    if (direct_) {
        ::close(std::exchange(fd_, -1));
        return failure_;
    }
    if (failure_ == 0 && flush_ == Flush::ToDisk) fail(flush_to_disk(fd_));
    if (failure_ == 0 && ::rename(temp_.c_str(), file_.c_str()) != 0) fail(io_code_of(errno, kIoAccessDenied));
    if (failure_ == 0) {
        if (flush_ == Flush::ToDisk) flush_folder(file_);
        ::close(std::exchange(fd_, -1));
        return 0;
    }
    abandon();
    return failure_;
}

void FileReplacement::abandon() {
    if (fd_ < 0) return;
    // Still locked, so the name is still ours to remove.
    if (!direct_) ::unlink(temp_.c_str());
    ::close(std::exchange(fd_, -1));
}

void FileReplacement::fail(std::int16_t code) {
    if (failure_ == 0) failure_ = code;
}

fs::path temporary_name(const fs::path& file) {
    fs::path temp = file;
    temp += kTemporarySuffix;
    return temp;
}

std::int16_t replace_file(const fs::path& file, std::span<const std::uint8_t> contents, Flush flush) {
    FileReplacement replacement;
    if (const std::int16_t rc = replacement.open(file, flush); rc != 0) return rc;
    replacement.write(contents);
    return replacement.commit();
}

std::int16_t replace_file(const fs::path& file, std::string_view contents, Flush flush) {
    return replace_file(file, std::span(reinterpret_cast<const std::uint8_t*>(contents.data()), contents.size()),
                        flush);
}

std::int16_t append_whole(const fs::path& file, std::string_view bytes) {
    struct stat before {};
    const bool existed = ::stat(file.c_str(), &before) == 0;
    if (existed && !S_ISREG(before.st_mode)) return kIoAccessDenied;
    const Descriptor fd(::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666));
    if (fd.get() < 0) return errno == ENOENT ? kIoPathNotFound : io_code_of(errno, kIoAccessDenied);
    struct stat opened {};
    if (::fstat(fd.get(), &opened) != 0) return kIoWriteError;
    const std::int16_t rc = write_all(fd.get(), std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    if (rc == 0) return 0;
    if (::ftruncate(fd.get(), opened.st_size) == 0 && !existed && opened.st_size == 0) ::unlink(file.c_str());
    return rc;
}

fs::path kept_aside_name(const fs::path& file) {
    fs::path bad = file;
    bad += kKeptAsideSuffix;
    return bad;
}

std::int16_t keep_aside(const fs::path& file) {
    if (::rename(file.c_str(), kept_aside_name(file).c_str()) != 0) return io_code_of(errno, kIoAccessDenied);
    return 0;
}

int remove_stale_temporaries(const fs::path& folder) {
    std::error_code ec;
    fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec);
    int removed = 0;
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const fs::path& name = it->path();
        const std::string leaf = name.filename().string();
        if (leaf.size() <= kTemporarySuffix.size() || !leaf.ends_with(kTemporarySuffix)) continue;
        std::error_code kind_error;
        if (!it->is_regular_file(kind_error) || it->is_symlink(kind_error)) continue;
        const Descriptor fd(::open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        // A file some run still writes is locked: only a forsaken one goes.
        if (fd.get() < 0 || ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0 || !still_named(fd.get(), name)) continue;
        if (::unlink(name.c_str()) == 0) ++removed;
    }
    return removed;
}

std::vector<std::uint8_t> read_file_start(const fs::path& file, std::size_t max_bytes) {
    // A FIFO or a device would block the read (or never end): only regular
    // files are opened.
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return {};
    std::vector<std::uint8_t> bytes(max_bytes);
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(max_bytes));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

std::string_view write_failure_text(std::int16_t code) {
    switch (code) {
        case kIoFileNotFound:
        case kIoPathNotFound: return "the folder is missing";
        case kIoAccessDenied: return "the folder cannot be written to";
        case kIoTooManyFiles: return "too many files are open";
        case kIoWriteError: return "the disk is full";
        default: return "the disk cannot be written";
    }
}

}  // namespace platform
