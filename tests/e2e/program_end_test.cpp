// Both programs end as when their window is closed when they are asked to
// from outside: SIGTERM and SIGHUP, and the display going away under a
// window.  The tile game then autosaves as after Ctrl-Break; the card game
// tiles the screen with card backs.  Nothing is left running.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "kestrin_session.hpp"
#include "support/run_program.hpp"

namespace {

namespace fs = std::filesystem;
using kestrin_session::KestrinScreen;
using kestrin_session::Script;
using kestrin_session::point;
using kestrin_session::tile;

// A program started in the background in its folder, with the environment
// given before it.
class Running {
public:
    Running(const fs::path& dir, const std::string& command) {
        pid_ = ::fork();
        if (pid_ == 0) {
            ::setpgid(0, 0);
            const std::string line = "cd '" + dir.string() + "' && exec " + command + " >out.txt 2>err.txt </dev/null";
            ::execl("/bin/sh", "sh", "-c", line.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }
    ~Running() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

    void signal(int sig) const { ::kill(pid_, sig); }

    // The exit code once it ended within the time; -1 if it had to be
    // killed, -2 when a signal ended it.
    int wait_for_end(std::chrono::seconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        int status = 0;
        while (std::chrono::steady_clock::now() < end) {
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return -1;
    }

private:
    pid_t pid_ = -1;
};

// Waits until the file exists (a snapshot the script writes when the
// program is where the test wants it).
bool appears(const fs::path& file, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (fs::exists(file)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// A private X server for a window test, taken away by the test.
class XServer {
public:
    XServer() {
        if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) return;
        for (int n = 100 + ::getpid() % 700; n < 900 && display_.empty(); n += 7) {
            if (fs::exists("/tmp/.X" + std::to_string(n) + "-lock")) continue;
            pid_ = ::fork();
            if (pid_ == 0) {
                ::execlp("Xvfb", "Xvfb", (":" + std::to_string(n)).c_str(), "-screen", "0", "1280x1024x24",
                         static_cast<char*>(nullptr));
                ::_exit(127);
            }
            if (appears("/tmp/.X11-unix/X" + std::to_string(n), std::chrono::seconds(10))) {
                display_ = ":" + std::to_string(n);
            } else {
                stop();
            }
        }
    }
    ~XServer() { stop(); }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    const std::string& display() const { return display_; }
    void stop() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }

private:
    pid_t pid_ = -1;
    std::string display_;
};

// The tile game: Ctrl-Break AutoSave on, game 25 dealt, one pair taken,
// then "ready.png"; nothing more happens until the end of time.
Script ready_to_autosave() {
    Script s;
    kestrin_session::start(s);
    kestrin_session::choose(s, kestrin_session::kOptionTitleX, 9);  // "  Ctrl-Break AutoSave On"
    kestrin_session::enter_game(s, kestrin_session::kClearedGame);
    s.then(200, "click left " + tile(139));
    s.then(300, "click left " + tile(136));
    s.then(500, "snapshot ready.png");
    s.at(999999999, "move " + point(600, 200));
    return s;
}

// The script with every time `ms` later: a window runs in real time, and
// a program that starts slowly on a busy machine must not miss the title
// box's OK.
std::string later(const std::string& script, int ms) {
    std::string out;
    std::size_t at = 0;
    while (at < script.size()) {
        const std::size_t end = script.find('\n', at);
        const std::string line = script.substr(at, end - at);
        const std::size_t space = line.find(' ');
        out += std::to_string(std::stoll(line.substr(0, space)) + ms) + line.substr(space) + "\n";
        at = end + 1;
    }
    return out;
}

class ProgramEnd : public KestrinScreen {
protected:
    // Starts the program on the script in a new folder, waits for its
    // "ready.png", asks it to end with `stop` and answers its exit code.
    template <typename Stop>
    int run_and_stop(const std::string& program, const std::string& script, const std::string& environment,
                     const std::string& switches, Stop stop) {
        dir_ = new_folder();
        std::ofstream(dir_ / "script.txt") << script;
        Running r(dir_, environment + " " + program + " " + switches + " --script script.txt");
        if (!appears(dir_ / "ready.png", std::chrono::seconds(120))) {
            ADD_FAILURE() << "never ready: " << test_support::slurp((dir_ / "err.txt").string());
            return -3;
        }
        stop(r);
        return r.wait_for_end(std::chrono::seconds(60));
    }
    std::string file(const std::string& name) const { return test_support::slurp((dir_ / name).string()); }

    fs::path dir_;
};

// The card game until its first deal, then "ready.png", then nothing until
// the end of time.
const char* const kZankReady = "600 click left 478 270\n6000 snapshot ready.png\n999999999 move 600 200\n";

TEST_F(ProgramEnd, StopSignalsEndLikeClosingTheWindow) {
    for (const int sig : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(sig);
        const int code = run_and_stop(KESTRIN_EXE, ready_to_autosave().text(), "", "--headless",
                                      [sig](const Running& r) { r.signal(sig); });
        EXPECT_EQ(code, 0) << file("err.txt");
        EXPECT_EQ(file("KESTRIN.SAV").size(), 170u) << "the Ctrl-Break autosave";

        EXPECT_EQ(run_and_stop(ZANK_EXE, kZankReady, "", "--headless --snapshot end.png",
                               [sig](const Running& r) { r.signal(sig); }),
                  0)
            << file("err.txt");
        // The screen QUIT leaves: the last back of the first row outlined.
        platform::RgbImage end;
        ASSERT_TRUE(platform::read_png_rgb((dir_ / "end.png").string(), end));
        EXPECT_EQ(end.pixels[static_cast<std::size_t>(260 * end.width + 7 * ((639 - 92) / 7))], 0x000000u);
    }
}

TEST_F(ProgramEnd, TheDisplayGoingAwayEndsLikeClosingTheWindow) {
    XServer x;
    if (x.display().empty()) GTEST_SKIP() << "no Xvfb to take away";
    // (The desktop's message bus library, loaded by the window library,
    // keeps a buffer it never frees: not this program's leak.)
    const std::string env = "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ASAN_OPTIONS=detect_leaks=0 DISPLAY=" + x.display();
    EXPECT_EQ(run_and_stop(KESTRIN_EXE, later(ready_to_autosave().text(), 3000), env, "",
                           [&x](const Running&) { x.stop(); }),
              0)
        << file("err.txt");
    EXPECT_EQ(file("KESTRIN.SAV").size(), 170u) << "the Ctrl-Break autosave";
    EXPECT_NE(file("err.txt").find("the display went away"), std::string::npos) << file("err.txt");

    XServer y;
    ASSERT_FALSE(y.display().empty());
    const std::string env2 = "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ASAN_OPTIONS=detect_leaks=0 DISPLAY=" + y.display();
    EXPECT_EQ(run_and_stop(ZANK_EXE, later(kZankReady, 3000), env2, "", [&y](const Running&) { y.stop(); }), 0)
        << file("err.txt");
}

}  // namespace
