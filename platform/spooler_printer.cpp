/*
 * Finds the spooler program on the search path and starts it, with the printout written to its
 * standard input through a pipe. The calls run in the order open, then write as often as needed,
 * then close; the destructor calls close if a pipe or child is still open. Writes collect in a
 * buffer that goes to the pipe in pieces, and any failure sets failed_, which stays set until the
 * next open. SIGPIPE is ignored for as long as the pipe is open and restored in close.
 */
#include "platform/spooler_printer.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

extern char** environ;

namespace platform {

namespace {

// The printout goes to the spooler in pieces of this size.
constexpr std::size_t kPipeChunk = 4096;

bool executable_file(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::optional<std::string> find_program(std::string_view name, std::string_view search_path) {
    // A name that is empty or holds a '/' is not searched for at all.
    if (name.empty() || name.find('/') != std::string_view::npos) return std::nullopt;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = search_path.find(':', start);
        // When there is no further ':', npos as the length takes the rest of the path.
        const std::string_view folder = search_path.substr(start, end == std::string_view::npos ? end : end - start);
        // Empty and relative entries are skipped; for "/usr/bin::bin", only "/usr/bin" is tried.
        if (!folder.empty() && folder.front() == '/') {
            std::string path(folder);
            if (path.back() != '/') path += '/';
            path += name;
            if (executable_file(path)) return path;
        }
        if (end == std::string_view::npos) return std::nullopt;
        start = end + 1;
    }
}

std::optional<std::string> find_spooler() {
    const char* path = std::getenv("PATH");
    // With PATH unset, only /usr/bin and /bin are searched.
    return find_program(kSpoolerProgram, path == nullptr ? "/usr/bin:/bin" : path);
}

SpoolerPrinter::SpoolerPrinter(std::string program, std::vector<std::string> arguments)
    : program_(std::move(program)), arguments_(std::move(arguments)) {}

SpoolerPrinter::~SpoolerPrinter() {
    if (pipe_ >= 0 || pid_ > 0) close();
}

bool SpoolerPrinter::open() {
    failed_ = false;
    buffer_.clear();
    int fds[2] = {-1, -1};
    // Both ends are close-on-exec, so the spooler does not inherit the write end; otherwise it
    // would never see the end of its input. The dup2 onto standard input gives it its own copy of
    // the read end.
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        failed_ = true;
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The printout on standard input; the spooler's chatter ("request id
    // is ...") to nowhere; its error messages stay on standard error.
    posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> args;
    args.push_back(std::string(kSpoolerProgram));
    args.insert(args.end(), arguments_.begin(), arguments_.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, program_.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[0]);
    if (spawned != 0) {
        ::close(fds[1]);
        failed_ = true;
        return false;
    }
    pid_ = pid;
    pipe_ = fds[1];
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    // With SIGPIPE ignored, writing to a spooler that has stopped reading returns EPIPE instead of
    // ending the whole program.
    pipe_signal_saved_ = ::sigaction(SIGPIPE, &ignore, &saved_action_) == 0;
    return true;
}

void SpoolerPrinter::write(std::string_view bytes) {
    if (failed_ || pipe_ < 0) {
        failed_ = true;
        return;
    }
    buffer_.append(bytes);
    // Small writes pile up until 4096 bytes are held; three writes of 2000 bytes send 4000 bytes'
    // worth only with the third write.
    if (buffer_.size() >= kPipeChunk) flush();
}

void SpoolerPrinter::flush() {
    std::size_t done = 0;
    // A partial write carries on from `done`, and an interrupted write is tried again.
    while (!failed_ && done < buffer_.size()) {
        const ssize_t n = ::write(pipe_, buffer_.data() + done, buffer_.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            // EPIPE: the spooler stopped reading.
            failed_ = true;
        }
    }
    // Emptied even after a failure, so bytes not yet sent are dropped.
    buffer_.clear();
}

bool SpoolerPrinter::status() const { return !failed_ && pipe_ >= 0; }

bool SpoolerPrinter::reap() {
    if (pid_ <= 0) return false;
    int wstatus = 0;
    pid_t r = -1;
    do {
        r = ::waitpid(pid_, &wstatus, 0);
    } while (r < 0 && errno == EINTR);
    pid_ = -1;
    // Succeeds only when the spooler exited normally with status 0.
    return r > 0 && WIFEXITED(wstatus) && WEXITSTATUS(wstatus) == 0;
}

bool SpoolerPrinter::close() {
    if (pipe_ >= 0) {
        // The pipe must close before reap waits, since the spooler keeps reading until it sees the
        // end of its input.
        flush();
        ::close(pipe_);
        pipe_ = -1;
    }
    const bool exited_well = reap();
    if (pipe_signal_saved_) {
        ::sigaction(SIGPIPE, &saved_action_, nullptr);
        pipe_signal_saved_ = false;
    }
    if (!exited_well) failed_ = true;
    return !failed_;
}

}  // namespace platform
