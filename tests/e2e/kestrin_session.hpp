// The tile solitaire driven end to end: an input script built line by line,
// the real program run headless on it in a folder of the test's own, and the
// snapshots and files it leaves there.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kestrin/layout.hpp"
#include "platform/display.hpp"
#include "platform/png_writer.hpp"
#include "support/run_program.hpp"

namespace kestrin_session {

namespace fs = std::filesystem;

// ---- the script ----------------------------------------------------------------

// Builds a script line by line at absolute virtual times (ms).
class Script {
public:
    Script& at(int ms, const std::string& action) {
        t_ = ms;
        text_ += std::to_string(ms) + " " + action + "\n";
        return *this;
    }
    Script& then(int ms, const std::string& action) { return at(t_ + ms, action); }
    int time() const { return t_; }
    const std::string& text() const { return text_; }

private:
    std::string text_;
    int t_ = 0;
};

inline std::string point(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }

// The middle of a tile at its home point.
inline std::string tile(int position) {
    const kestrin::Point p = kestrin::home_point(position);
    return point(p.x + 10, p.y + 11);
}

// Menu titles on the bar, and the rows of their entries (entry i from 1).
constexpr int kFileTitleX = 100, kOptionTitleX = 150, kKestrinTitleX = 40;
inline int entry_y(int entry) { return 24 + 14 * (entry - 1); }

// Hovering over the title opens its menu; the click chooses the entry.
inline void choose(Script& s, int title_x, int entry) {
    s.then(300, "move " + point(title_x, 8));
    s.then(300, "click left " + point(title_x + 20, entry_y(entry)));
}

// The title box's OK; the first game is dealt about half a second later.
inline void start(Script& s) {
    s.at(500, "click left " + point(390, 193));
    s.at(4000, "move " + point(600, 200));
}

// The game number prompt: eleven Backspaces empty the entry, then the
// digits, then OK; the game is dealt.
inline void enter_game(Script& s, int number) {
    s.then(300, "click left " + point(570, 333));
    s.then(600, "key Backspace");
    for (int i = 0; i < 10; ++i) s.then(60, "key Backspace");
    for (char c : std::to_string(number)) s.then(60, c == '-' ? std::string("key Minus") : "key " + std::string(1, c));
    s.then(300, "click left " + point(430, 310));
    s.then(3000, "move " + point(600, 200));
}

// A game that Run Tile Completion clears without a step back.
constexpr int kClearedGame = 25;

// ---- running the program --------------------------------------------------------

struct Played {
    fs::path dir;
    test_support::Outcome outcome;

    std::string file(const std::string& name) const { return test_support::slurp((dir / name).string()); }
    bool has(const std::string& name) const { return fs::exists(dir / name); }
};

// Runs kestrin headless on the script in a fresh folder of the test's own,
// where it keeps its files and writes its snapshots; the folders of a test
// that passed are removed.
class KestrinScreen : public ::testing::Test {
protected:
    Played run_kestrin(const Script& script) { return run_kestrin_in(new_folder(), script); }
    // An empty folder of the test's own.
    fs::path new_folder() {
        const fs::path dir = test_support::temp_path("_kestrin_" + std::to_string(dirs_.size()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        dirs_.push_back(dir);
        return dir;
    }
    // Runs it again in the folder of an earlier run, with the files that
    // run left; extra switches (such as "/HGC") go on the command line.
    Played run_kestrin_in(const fs::path& dir, const Script& script, const std::string& switches = "") {
        Played r;
        r.dir = dir;
        std::ofstream(r.dir / "script.txt") << script.text();
        r.outcome = test_support::run("cd '" + r.dir.string() + "' && " + KESTRIN_EXE + " --headless " + switches +
                                      " --script script.txt");
        return r;
    }
    void TearDown() override {
        if (HasFailure()) return;
        for (const fs::path& d : dirs_) fs::remove_all(d);
    }

private:
    std::vector<fs::path> dirs_;
};

// ---- snapshots --------------------------------------------------------------------

struct Snapshot {
    platform::RgbImage image;
    bool read(const fs::path& path) { return platform::read_png_rgb(path.string(), image); }
    std::uint32_t at(int x, int y) const {
        return image.pixels[static_cast<std::size_t>(y * image.width + x)];
    }
    // Pixels of the colour number in the rectangle.
    int count(int colour, int x1, int y1, int x2, int y2) const {
        const std::uint32_t rgb = platform::standard_palette(colour);
        int n = 0;
        for (int y = y1; y <= y2; ++y) {
            for (int x = x1; x <= x2; ++x) n += at(x, y) == rgb ? 1 : 0;
        }
        return n;
    }
    std::vector<std::uint32_t> block(int x, int y, int w, int h) const {
        std::vector<std::uint32_t> b;
        for (int j = 0; j < h; ++j) {
            for (int i = 0; i < w; ++i) b.push_back(at(x + i, y + j));
        }
        return b;
    }
};

inline Snapshot snapshot(const Played& r, const std::string& name) {
    Snapshot s;
    EXPECT_TRUE(s.read(r.dir / name)) << name << " in " << r.dir;
    return s;
}

inline std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream s(text);
    for (std::string line; std::getline(s, line);) out.push_back(line);
    return out;
}

}  // namespace kestrin_session
