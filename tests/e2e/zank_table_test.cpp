// The card table end to end: the real program, headless, driven by the input
// scripts in zank_scripts/, checked on the files it writes (the game log, the
// snapshots) and on pixels at the table's coordinates.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/png_writer.hpp"
#include "zank/settings.hpp"

namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string without_cr(std::string s) {
    std::erase(s, '\r');
    return s;
}

// The first entry of a game log: from "Game Number [" to its closing line.
std::string first_log_entry(const std::string& log) {
    const std::size_t end = log.find(" plays.\n");
    return end == std::string::npos ? std::string() : log.substr(0, end + 8);
}

class ZankTable : public ::testing::Test {
protected:
    void SetUp() override {
        if (!program_takes_scripts()) GTEST_SKIP() << "zank has no --script yet";
        dir_ = fs::path(::testing::TempDir()) /
               ("zank_table_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // The game log on, the music off; everything else as on a first run.
        zank::Settings s;
        s.game_log_on = true;
        s.music_on = false;
        const auto bytes = zank::encode_settings(s);
        std::ofstream(dir_ / "zank.usr", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    void TearDown() override {
        if (!HasFailure() && !dir_.empty()) fs::remove_all(dir_);
    }

    static bool program_takes_scripts() {
        static const bool takes = [] {
            const std::string out = ::testing::TempDir() + "zank_help_" + std::to_string(getpid());
            const int status = std::system((std::string(ZANK_EXE) + " --help >" + out + " 2>&1").c_str());
            const bool found = status == 0 && slurp(out).find("--script") != std::string::npos;
            std::remove(out.c_str());
            return found;
        }();
        return takes;
    }

    // Runs the program in the test's folder with one of the scripts; the
    // exit code.
    int run_script(const std::string& name) {
        const std::string script = std::string(ZK_SOURCE_DIR) + "/tests/e2e/zank_scripts/" + name;
        const std::string command = "cd '" + dir_.string() + "' && " + ZANK_EXE + " --headless --script '" + script +
                                    "' --snapshot end.png >out.txt 2>err.txt </dev/null";
        const int status = std::system(command.c_str());
        EXPECT_EQ(slurp(dir_ / "err.txt"), "");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The log entry and earnings that `zank --play N` prints.
    std::string played_by_command_line(const std::string& n) {
        const std::string out = (dir_ / "play.txt").string();
        EXPECT_EQ(std::system((std::string(ZANK_EXE) + " --play " + n + " >" + out).c_str()), 0);
        return first_log_entry(slurp(out));
    }

    std::string logged() { return first_log_entry(without_cr(slurp(dir_ / "ZANK.LOG"))); }

    platform::RgbImage snapshot(const std::string& name) {
        platform::RgbImage img;
        EXPECT_TRUE(platform::read_png_rgb((dir_ / name).string(), img)) << name;
        return img;
    }

    fs::path dir_;
};

std::uint32_t pixel(const platform::RgbImage& img, int x, int y) {
    return img.pixels[static_cast<std::size_t>(y * img.width + x)];
}

// Whether two snapshots agree over a rectangle (inclusive); the first pixel
// that differs otherwise.
::testing::AssertionResult same_region(const platform::RgbImage& a, const platform::RgbImage& b, int x1, int y1,
                                       int x2, int y2) {
    if (a.width != b.width || a.height != b.height || a.pixels.empty())
        return ::testing::AssertionFailure() << "the snapshots differ in size";
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            if (pixel(a, x, y) != pixel(b, x, y))
                return ::testing::AssertionFailure() << "they differ first at (" << x << ", " << y << ")";
    return ::testing::AssertionSuccess();
}

constexpr std::uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000;
// The user's hand: thirteen cards from (130, 243), 20 pixels apart.
constexpr int kHandX1 = 130, kHandY1 = 243, kHandX2 = 460, kHandY2 = 342;

TEST_F(ZankTable, WholeDealByClicksAndKeysIsLoggedAsTheEnginePlaysIt) {
    ASSERT_EQ(run_script("whole_deal.txt"), 0);
    // The HELP suggestions are the planner's moves, so the deal is the one
    // the command line plays for every seat.
    const std::string log = logged();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log, played_by_command_line("12344"));
    EXPECT_EQ(log.rfind("Game Number [       12344]\n", 0), 0u) << log;

    // The first card raised 35 pixels by its click (its top over the deck
    // panel), and back in its slot after the second click.
    const platform::RgbImage selected = snapshot("selected.png");
    const platform::RgbImage deselected = snapshot("deselected.png");
    EXPECT_EQ(pixel(selected, 200, 215), kWhite);
    EXPECT_NE(pixel(deselected, 200, 215), kWhite);
    EXPECT_EQ(pixel(deselected, 200, 250), kWhite);

    // The score sheet: its frame at (90, 80), the white sheet inside.
    const platform::RgbImage score = snapshot("score.png");
    EXPECT_EQ(pixel(score, 90, 80), kBlack);
    EXPECT_EQ(pixel(score, 372, 150), kWhite);
}

TEST_F(ZankTable, AutoPlaysTheDealTheCommandLinePlays) {
    ASSERT_EQ(run_script("auto_deal.txt"), 0);
    const std::string log = logged();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log, played_by_command_line("777771"));
}

TEST_F(ZankTable, GameNumberPromptFullFieldEnterAndEmptyField) {
    ASSERT_EQ(run_script("game_number_prompt.txt"), 0);
    // Eleven characters fill the field; the twelfth was refused, so Enter
    // dealt -2147483642, which is game 2147483642.
    const platform::RgbImage full = snapshot("full.png");
    bool dash = false;
    for (int x = 411; x < 424; ++x) dash = dash || pixel(full, x, 278) == kBlack;
    EXPECT_TRUE(dash) << "the first cell holds the '-'";
    EXPECT_EQ(logged().rfind("Game Number [  2147483642]\n", 0), 0u) << logged();

    // An empty field starts no deal: every hand as it was.
    const platform::RgbImage dealt = snapshot("dealt.png");
    const platform::RgbImage empty = snapshot("empty.png");
    const platform::RgbImage after = snapshot("after_empty.png");
    EXPECT_FALSE(same_region(dealt, empty, 400, 250, 560, 332)) << "the prompt was shown";
    EXPECT_TRUE(same_region(dealt, after, kHandX1, kHandY1, kHandX2, kHandY2));
    EXPECT_TRUE(same_region(dealt, after, 130, 14, 460, 113));
    EXPECT_TRUE(same_region(dealt, after, 520, 304, 624, 318)) << "the game number";
}

TEST_F(ZankTable, CardDroppedOnAnotherHandShowsMessage1AndKeepsTheHand) {
    ASSERT_EQ(run_script("drag_to_other_hand.txt"), 0);
    const platform::RgbImage before = snapshot("before.png");
    const platform::RgbImage message = snapshot("message.png");
    const platform::RgbImage after = snapshot("after.png");
    // The message window with its white text box; message 1 has four lines,
    // the third 5 pixels lower, so row 129 between the lines is blank.
    EXPECT_EQ(pixel(message, 120, 80), kBlack);
    EXPECT_EQ(pixel(message, 135, 170), kWhite);
    bool text = false, blank = true;
    for (int x = 180; x < 360; ++x) {
        text = text || pixel(message, x, 110) == kBlack;
        blank = blank && pixel(message, x, 129) == kWhite;
    }
    EXPECT_TRUE(text);
    EXPECT_TRUE(blank);
    EXPECT_TRUE(same_region(before, after, kHandX1, kHandY1, kHandX2, kHandY2));
    EXPECT_TRUE(same_region(before, after, 130, 14, 460, 113));
}

TEST_F(ZankTable, QuitTilesTheScreenWithCardBacksAndEnds) {
    ASSERT_EQ(run_script("quit.txt"), 0);
    const platform::RgbImage end = snapshot("end.png");
    ASSERT_EQ(end.width, 640);
    // Rows 50 pixels apart, backs d = (639 - 92) / 7 = 78 pixels apart: the
    // last back of the first row and of the last row look alike (inside
    // their outlines, whose corners show what lies below).
    const int d = (639 - 92) / 7;
    for (int y = 3; y < 50; ++y)
        for (int x = 7 * d + 3; x <= 7 * d + 87; ++x)
            ASSERT_EQ(pixel(end, x, y), pixel(end, x, y + 250)) << x << "," << y;
    EXPECT_EQ(pixel(end, 7 * d, 260), kBlack) << "the outline's left edge";
}

}  // namespace
