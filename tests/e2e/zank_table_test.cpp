// The card table end to end: the real program, headless, driven by the input
// scripts in zank_scripts/, checked on the files it writes (the game log, the
// snapshots) and on pixels at the table's coordinates.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/png_writer.hpp"
#include "vmem/random.hpp"
#include "zank/deal.hpp"
#include "zank/effects.hpp"
#include "zank/game.hpp"
#include "zank/player_kinds.hpp"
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

    // Runs the program in the test's folder with one of the scripts (and
    // more arguments, and settings of the environment before it); the exit
    // code.
    int run_script(const std::string& name, const std::string& arguments = "", const std::string& environment = "") {
        return run_script_file(std::string(ZK_SOURCE_DIR) + "/tests/e2e/zank_scripts/" + name, arguments, environment);
    }

    // A script of the test's own, written into its folder.
    int run_own_script(const std::string& text, const std::string& arguments = "") {
        std::ofstream(dir_ / "own.txt") << text;
        return run_script_file((dir_ / "own.txt").string(), arguments);
    }

    int run_script_file(const std::string& script, const std::string& arguments, const std::string& environment = "") {
        const std::string command = "cd '" + dir_.string() + "' && " + environment + " " + ZANK_EXE +
                                    " --headless --script '" + script + "' --snapshot end.png " + arguments +
                                    " >out.txt 2>err.txt </dev/null";
        const int status = std::system(command.c_str());
        EXPECT_EQ(slurp(dir_ / "err.txt"), "");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The same with a script given as text, written to the test's folder; a
    // run that never ends is stopped (exit code 124 of timeout).
    int run_script_text(const std::string& text, const std::string& arguments = "") {
        std::ofstream(dir_ / "script.txt") << text;
        const std::string command = "cd '" + dir_.string() + "' && timeout 120 " + ZANK_EXE +
                                    " --headless --script script.txt --snapshot end.png " + arguments +
                                    " >out.txt 2>err.txt </dev/null";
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

constexpr std::uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000, kLightGrey = 0xAAAAAA;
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
    // Framed as the message windows: the white sheet from (100, 100) to
    // (375, 230) inside the light grey rectangle (95, 90)-(380, 240).
    EXPECT_EQ(pixel(score, 374, 228), kWhite);
    EXPECT_EQ(pixel(score, 95, 235), kLightGrey);
    EXPECT_EQ(pixel(score, 375, 235), kBlack);
    EXPECT_TRUE(same_region(score, snapshot("score_shown.png"), 90, 80, 388, 250));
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
    // Each cell its own 13 x 16 box, 13 pixels apart: the first ends at
    // x = 423 where the second starts at 424; the last ends at 553.
    EXPECT_EQ(pixel(full, 423, 275), kBlack);
    EXPECT_EQ(pixel(full, 424, 275), kBlack);
    EXPECT_EQ(pixel(full, 553, 275), kBlack);
    EXPECT_NE(pixel(full, 554, 275), kBlack);
    EXPECT_EQ(logged().rfind("Game Number [  2147483642]\n", 0), 0u) << logged();
    // The cut card on the deck: a blank card with its face, white inside
    // but for the pips (no back shows through).
    const platform::RgbImage cut = snapshot("cut.png");
    int white = 0;
    for (int y = 135; y <= 215; ++y)
        for (int x = 135; x <= 205; ++x) white += pixel(cut, x, y) == kWhite ? 1 : 0;
    EXPECT_GT(white, 71 * 81 * 3 / 4);

    // An empty field starts no deal: every hand as it was.
    const platform::RgbImage dealt = snapshot("dealt.png");
    const platform::RgbImage empty = snapshot("empty.png");
    const platform::RgbImage after = snapshot("after_empty.png");
    EXPECT_FALSE(same_region(dealt, empty, 400, 250, 560, 332)) << "the prompt was shown";
    EXPECT_TRUE(same_region(dealt, after, kHandX1, kHandY1, kHandX2, kHandY2));
    EXPECT_TRUE(same_region(dealt, after, 130, 14, 460, 113));
    EXPECT_TRUE(same_region(dealt, after, 520, 304, 624, 318)) << "the game number";
}

TEST_F(ZankTable, SortCyclesThroughThreeOrders) {
    ASSERT_EQ(run_script("sort.txt"), 0);
    const platform::RgbImage dealt = snapshot("dealt.png");
    const platform::RgbImage by_number = snapshot("sort1.png"), by_sets = snapshot("sort2.png");
    const platform::RgbImage by_strength = snapshot("sort3.png"), again = snapshot("sort4.png");
    // The deal lays the hand out in strength order.
    EXPECT_FALSE(same_region(dealt, by_number, kHandX1, kHandY1, kHandX2, kHandY2));
    EXPECT_FALSE(same_region(by_number, by_sets, kHandX1, kHandY1, kHandX2, kHandY2));
    EXPECT_FALSE(same_region(by_sets, by_strength, kHandX1, kHandY1, kHandX2, kHandY2));
    EXPECT_TRUE(same_region(dealt, by_strength, kHandX1, kHandY1, kHandX2, kHandY2));
    EXPECT_TRUE(same_region(by_number, again, kHandX1, kHandY1, kHandX2, kHandY2));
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

// The tops of the text lines in the message window's white box: runs of
// rows with black pixels.
std::vector<int> message_line_tops(const platform::RgbImage& img) {
    std::vector<int> tops;
    bool in_line = false;
    for (int y = 101; y < 180; ++y) {
        bool ink = false;
        for (int x = 135; x < 350 && !ink; ++x) ink = pixel(img, x, y) == kBlack;
        if (ink && !in_line) tops.push_back(y);
        in_line = ink;
    }
    return tops;
}

TEST_F(ZankTable, RefusedPlaysShowTheirMessagesWithTheirLinePositions) {
    ASSERT_EQ(run_script("refused_plays.txt"), 0);
    // Messages 3 and 6 (table empty) put their third and fourth lines 5
    // pixels lower; message 7 keeps 12 pixels between all lines.
    const std::vector<int> spaced = {105, 117, 134, 146}, even = {105, 117, 129, 141};
    EXPECT_EQ(message_line_tops(snapshot("message3.png")), spaced);
    EXPECT_EQ(message_line_tops(snapshot("message7.png")), even);
    EXPECT_EQ(message_line_tops(snapshot("message6.png")), spaced);
    // The refused cards stay selected, raised 35 pixels, and the window is
    // gone.
    const platform::RgbImage after = snapshot("after.png");
    for (int x : {140, 160, 180, 200}) EXPECT_EQ(pixel(after, x, 215), kWhite) << x;
    EXPECT_NE(pixel(after, 135, 170), kWhite);
}

TEST_F(ZankTable, FirstRunWritesTheSettingsAfterTheTitleWindow) {
    fs::remove(dir_ / "zank.usr");
    ASSERT_EQ(run_script("title_only.txt"), 0);
    EXPECT_FALSE(fs::exists(dir_ / "zank.usr")) << "not before the title window's OK";
    // The title window at (160, 120)-(520, 290): white, with black
    // rectangles inset 3 and 5 pixels.
    const platform::RgbImage title = snapshot("title.png");
    EXPECT_EQ(pixel(title, 161, 200), kWhite);
    EXPECT_EQ(pixel(title, 163, 200), kBlack);
    EXPECT_EQ(pixel(title, 164, 200), kWhite);
    EXPECT_EQ(pixel(title, 165, 200), kBlack);
    EXPECT_EQ(pixel(title, 515, 200), kBlack);

    ASSERT_EQ(run_script("quit.txt"), 0);
    const std::string saved = slurp(dir_ / "zank.usr");
    ASSERT_EQ(saved.size(), zank::kSettingsSize);
    const zank::Settings defaults;
    const zank::Settings read = zank::decode_settings(
        std::span<const std::uint8_t, zank::kSettingsSize>(reinterpret_cast<const std::uint8_t*>(saved.data()), saved.size()));
    EXPECT_EQ(read.names, defaults.names);
    EXPECT_EQ(read.human, defaults.human);
    EXPECT_EQ(read.goal, 100);
    EXPECT_TRUE(read.music_on);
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

// The message window's white text box at (130, 100)-(407, 180) shows text.
bool message_shown(const platform::RgbImage& img) {
    if (pixel(img, 135, 170) != kWhite) return false;
    for (int x = 140; x < 400; ++x)
        if (pixel(img, x, 110) == kBlack) return true;
    return false;
}

// --- the options window ------------------------------------------------------

constexpr std::uint32_t kBlue = 0x0000AA;

TEST_F(ZankTable, OptionsChangedAndSavedAreReadBackBySecondRun) {
    ASSERT_EQ(run_script("options_save.txt"), 0);
    // As the fixture wrote it (the game log on, the music off, the mouse
    // values 0), then changed in every window.
    zank::Settings expected;
    expected.names[3] = "ANNE";
    expected.human = {true, false, false, true};
    expected.mouse_horizontal = 1;
    expected.sound_on = false;
    expected.tempo = 3;
    expected.goal = 250;
    expected.game_log_on = false;
    expected.music_on = true;
    const std::string saved = slurp(dir_ / "zank.usr");
    ASSERT_EQ(saved.size(), zank::kSettingsSize);
    const auto bytes = zank::encode_settings(expected);
    EXPECT_EQ(saved, std::string(bytes.begin(), bytes.end()));

    // The speaker window with OFF held down (its face inverted: dark
    // grey), ON ready (light grey).
    const platform::RgbImage speaker = snapshot("speaker.png");
    EXPECT_EQ(pixel(speaker, 252, 209), 0x555555u);
    EXPECT_EQ(pixel(speaker, 212, 209), kLightGrey);

    // The second run reads the file: seats 1 and 4 show as people, and
    // SAVE writes the same record again.
    ASSERT_EQ(run_script("options_read.txt"), 0);
    EXPECT_EQ(slurp(dir_ / "zank.usr"), saved);
    const platform::RgbImage names = snapshot("names.png");
    EXPECT_EQ(pixel(names, 134, 134), kBlue) << "seat 1";
    EXPECT_EQ(pixel(names, 134, 149), kWhite) << "seat 2";
    EXPECT_EQ(pixel(names, 134, 179), kBlue) << "seat 4";
    // "ANNE" is shorter than "PC USER": the name box is white from x = 200.
    bool text = false, blank = true;
    for (int x = 156; x < 263; ++x) {
        text = text || (x < 190 && pixel(names, x, 184) == kBlack);
        blank = blank && (x < 200 || pixel(names, x, 184) == kWhite);
    }
    EXPECT_TRUE(text);
    EXPECT_TRUE(blank);
}

// The computer players window: seat s's row at y = 117 + 20 s, its CLASSIC
// button from x = 268 and STRONG from x = 330; the pressed one's face is
// inverted (dark grey), the other light grey.
zank::PlayerKind shown_kind(const platform::RgbImage& img, int seat) {
    const int y = 122 + 20 * seat;
    const bool classic = pixel(img, 272, y) == 0x555555u && pixel(img, 334, y) == kLightGrey;
    const bool strong = pixel(img, 272, y) == kLightGrey && pixel(img, 334, y) == 0x555555u;
    EXPECT_NE(classic, strong) << "seat " << seat;
    return strong ? zank::PlayerKind::strong : zank::PlayerKind::classic;
}

TEST_F(ZankTable, ComputerPlayersKindsAreWrittenAtOnceAndReadBackBySecondRun) {
    using zank::PlayerKind;
    // Without the file every seat is classic; seat 2 made strong writes it.
    ASSERT_EQ(run_script("players_strong.txt"), 0);
    EXPECT_EQ(slurp(dir_ / "zank.pla"), "classic strong classic classic\r\n");
    const platform::RgbImage before = snapshot("players_before.png");
    const platform::RgbImage after = snapshot("players.png");
    for (int seat = 1; seat <= 3; ++seat) {
        EXPECT_EQ(shown_kind(before, seat), PlayerKind::classic) << seat;
        EXPECT_EQ(shown_kind(after, seat), seat == 2 ? PlayerKind::strong : PlayerKind::classic) << seat;
    }
    // The user's seat is played by a person: no buttons, a white box.
    EXPECT_EQ(pixel(after, 272, 207), kWhite);
    EXPECT_EQ(pixel(after, 334, 207), kWhite);
    // The settings record is not touched by it.
    EXPECT_EQ(fs::file_size(dir_ / "zank.usr"), zank::kSettingsSize);

    // The second run shows seat 2 strong as read, and making it classic
    // again writes the file again (a choice of the state shown writes
    // nothing, so the file proves that the run read "strong").
    ASSERT_EQ(run_script("players_classic.txt"), 0);
    EXPECT_EQ(shown_kind(snapshot("players.png"), 2), PlayerKind::strong);
    EXPECT_EQ(slurp(dir_ / "zank.pla"), "classic classic classic classic\r\n");
}

TEST_F(ZankTable, DamagedComputerPlayersFileIsKeptAsideAndEverySeatIsClassic) {
    std::ofstream(dir_ / "zank.pla", std::ios::binary) << "strong strong strong\r\n";
    ASSERT_EQ(run_script("damaged_notice.txt"), 0);
    EXPECT_FALSE(fs::exists(dir_ / "zank.pla")) << "not written until a kind is chosen";
    EXPECT_EQ(slurp(dir_ / "zank.pla.bad"), "strong strong strong\r\n");
    EXPECT_TRUE(message_shown(snapshot("notice.png")));
    // The game went on: the first deal is on the table, no window over it.
    EXPECT_FALSE(message_shown(snapshot("table.png")));
    ASSERT_EQ(run_script("players_strong.txt"), 0);
    EXPECT_EQ(shown_kind(snapshot("players_before.png"), 2), zank::PlayerKind::classic);
    EXPECT_EQ(slurp(dir_ / "zank.pla"), "classic strong classic classic\r\n");
}

TEST_F(ZankTable, HotSeatPlayStopsAtEveryPersonsTurn) {
    ASSERT_EQ(run_script("hot_seat.txt"), 0);
    // Every seat a person: the seat boxes of the names window highlighted.
    const platform::RgbImage seats = snapshot("seats.png");
    for (int y : {134, 149, 164, 179}) EXPECT_EQ(pixel(seats, 134, y), kBlue) << y;
    // Each turn waited for its PLAY; HELP chose the planner's play, so the
    // deal is the one the command line plays.
    const std::string log = logged();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log, played_by_command_line("12344"));
}

// Red (colour 4) pixels of the score sheet's winner line, at (105, 192).
int winner_line_pixels(const platform::RgbImage& img) {
    int red = 0;
    for (int y = 192; y < 202; ++y)
        for (int x = 105; x < 370; ++x) red += pixel(img, x, y) == 0xAA0000u ? 1 : 0;
    return red;
}

TEST_F(ZankTable, WonMatchShowsTheWinnerLineAndTheNextDealStartsANewMatch) {
    // The game log on, the music off, a goal of 18.
    zank::Settings s;
    s.game_log_on = true;
    s.music_on = false;
    s.goal = 18;
    const auto bytes = zank::encode_settings(s);
    std::ofstream(dir_ / "zank.usr", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    ASSERT_EQ(run_script("won_match.txt"), 0);
    const platform::RgbImage won = snapshot("won.png");
    const platform::RgbImage next = snapshot("next.png");
    // Both snapshots show a score sheet (its white sheet at the top row).
    for (int x = 101; x < 375; x += 7) {
        ASSERT_EQ(pixel(won, x, 101), kWhite) << x;
        ASSERT_EQ(pixel(next, x, 101), kWhite) << x;
    }
    // Game 12344 ends with its winner at 19 in a fresh match: over the goal.
    EXPECT_GT(winner_line_pixels(won), 100);
    EXPECT_EQ(winner_line_pixels(next), 0);
    // The next deal starts a new match: every row's cash flow equals its
    // earnings, the same digits 70 pixels further right.
    for (int y = 136; y <= 184; ++y)
        for (int x = 232; x <= 296; ++x)
            ASSERT_EQ(pixel(next, x, y), pixel(next, x + 70, y)) << x << "," << y;
    // Both deals logged, the first as the command line plays it.
    const std::string log = without_cr(slurp(dir_ / "ZANK.LOG"));
    EXPECT_EQ(first_log_entry(log), played_by_command_line("12344"));
    std::size_t entries = 0;
    for (std::size_t at = log.find("Game Number ["); at != std::string::npos; at = log.find("Game Number [", at + 1))
        ++entries;
    EXPECT_EQ(entries, 2u);
}

// --- statistics --------------------------------------------------------------

// `zank --stats` in the test's folder: its standard output.
std::string stats_printed(const fs::path& dir) {
    const std::string command = "cd '" + dir.string() + "' && " + ZANK_EXE + " --stats >stats.txt 2>stats_err.txt";
    EXPECT_EQ(std::system(command.c_str()), 0);
    return slurp(dir / "stats.txt");
}

TEST_F(ZankTable, StatisticsCountEveryFinishedDealAndSurviveARestart) {
    // Each seat's earnings of game 12344 as the command line plays it.
    ASSERT_EQ(std::system((std::string(ZANK_EXE) + " --play 12344 >'" + (dir_ / "play.txt").string() + "'").c_str()), 0);
    const std::string played = slurp(dir_ / "play.txt");
    std::istringstream e(played.substr(played.rfind("earnings: ") + 10));
    std::array<int, 4> earned{};
    for (int& v : earned) e >> v;
    const int winner = static_cast<int>(std::max_element(earned.begin(), earned.end()) - earned.begin());
    // The names in byte order: seats 2, 3, 4, 1.
    const auto expected = [&](int times) {
        std::string lines;
        for (const int i : {1, 2, 3, 0}) {
            lines += std::string(zank::kDefaultNames[static_cast<std::size_t>(i)]) + " deals " +
                     std::to_string(times) + " won " + std::to_string(i == winner ? times : 0) + " matches 0 total " +
                     std::to_string(times * earned[static_cast<std::size_t>(i)]) + " best " +
                     std::to_string(earned[static_cast<std::size_t>(i)]) + "\n";
        }
        return lines;
    };
    // The deal from the clock is left for game 12344 and counts for nobody.
    ASSERT_EQ(run_script("whole_deal.txt"), 0);
    EXPECT_EQ(stats_printed(dir_), expected(1));
    ASSERT_EQ(run_script("whole_deal.txt"), 0);
    EXPECT_EQ(stats_printed(dir_), expected(2));
    EXPECT_FALSE(fs::exists(dir_ / "zank.sta.writing"));
}

TEST_F(ZankTable, DealsPlayedByAutoDoNotCountForThePersonsSeat) {
    ASSERT_EQ(run_script("auto_deal.txt"), 0);
    const std::string log = without_cr(slurp(dir_ / "ZANK.LOG"));
    std::size_t deals = 0;
    for (std::size_t at = log.find("Game Number ["); at != std::string::npos; at = log.find("Game Number [", at + 1))
        ++deals;
    ASSERT_GT(deals, 0u);
    const std::string printed = stats_printed(dir_);
    EXPECT_EQ(printed.find("PC USER"), std::string::npos) << printed;
    for (const int seat : {1, 2, 3}) {
        const std::string name(zank::kDefaultNames[static_cast<std::size_t>(seat - 1)]);
        EXPECT_NE(printed.find(name + " deals " + std::to_string(deals) + " "), std::string::npos) << printed;
    }
}

TEST_F(ZankTable, DamagedStatisticsAreKeptAsideWithANoticeAndTheGameGoesOn) {
    std::ofstream(dir_ / "zank.sta", std::ios::binary) << "zank statistics 1\r\n0 0 0 0 0 NOBODY\r\n";
    const std::string command = "cd '" + dir_.string() + "' && " + ZANK_EXE + " --stats >stats.txt 2>stats_err.txt";
    EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 1);
    EXPECT_NE(slurp(dir_ / "stats_err.txt").find("damaged"), std::string::npos);

    ASSERT_EQ(run_script("damaged_notice.txt"), 0);
    EXPECT_TRUE(message_shown(snapshot("notice.png")));
    EXPECT_FALSE(message_shown(snapshot("table.png")));
    EXPECT_EQ(slurp(dir_ / "zank.sta.bad"), "zank statistics 1\r\n0 0 0 0 0 NOBODY\r\n");
    EXPECT_FALSE(fs::exists(dir_ / "zank.sta"));
    // The counting starts again.
    ASSERT_EQ(run_script("whole_deal.txt"), 0);
    EXPECT_NE(stats_printed(dir_).find("PC USER deals 1 "), std::string::npos);
    EXPECT_EQ(slurp(dir_ / "zank.sta.bad"), "zank statistics 1\r\n0 0 0 0 0 NOBODY\r\n");
}

TEST_F(ZankTable, DamagedStatisticsThatCannotBeKeptAsideAreNeverWrittenOver) {
    const std::string damaged = "zank statistics 9\r\n";
    std::ofstream(dir_ / "zank.sta", std::ios::binary) << damaged;
    fs::create_directories(dir_ / "zank.sta.bad" / "in the way");
    // The whole deal of game 12344, its notice closed first.
    const std::string whole = slurp(std::string(ZK_SOURCE_DIR) + "/tests/e2e/zank_scripts/whole_deal.txt");
    const std::size_t title_ok = whole.find("600 click left 478 270\n");
    ASSERT_NE(title_ok, std::string::npos);
    std::string script = whole;
    script.insert(title_ok + 23, "1600 click left 370 166\n");
    ASSERT_EQ(run_own_script(script), 0);
    EXPECT_FALSE(logged().empty()) << "the deal was played to its end";
    EXPECT_EQ(slurp(dir_ / "zank.sta"), damaged);
}

// The lit pixels of the statistics page's row r (0-based) under the names.
int stats_row_ink(const platform::RgbImage& img, int row) {
    const int y1 = 60 + 12 * row;
    int ink = 0;
    for (int y = y1; y < y1 + 8; ++y)
        for (int x = 140; x < 250; ++x) ink += pixel(img, x, y) != kBlack ? 1 : 0;
    return ink;
}

TEST_F(ZankTable, StatisticsPageShowsEighteenNamesAPage) {
    std::string file = "zank statistics 1\r\n";
    for (char c = 'A'; c < 'A' + 20; ++c) file += "3 1 0 -4 7 PLAYER " + std::string(1, c) + "\r\n";
    std::ofstream(dir_ / "zank.sta", std::ios::binary) << file;
    ASSERT_EQ(run_script("stats_pages.txt"), 0);
    const platform::RgbImage first = snapshot("stats1.png");
    const platform::RgbImage second = snapshot("stats2.png");
    // A row shows a name when it is more lit than the second page's empty
    // last row (the background pattern repeats in 12 pixels).
    const int empty = stats_row_ink(second, 17);
    for (const int row : {0, 17}) EXPECT_GT(stats_row_ink(first, row), empty + 20) << row;
    EXPECT_GT(stats_row_ink(second, 1), empty + 20);
    EXPECT_EQ(stats_row_ink(second, 2), empty);
    EXPECT_TRUE(same_region(first, snapshot("stats1_again.png"), 120, 2, 500, 347));
    // Showing them changed nothing.
    EXPECT_EQ(slurp(dir_ / "zank.sta"), file);
}

// --- printing ----------------------------------------------------------------

std::string numbered_lines(int n) {
    std::string s;
    for (int i = 1; i <= n; ++i) s += "Line " + std::to_string(i) + " of the document\r\n";
    return s;
}

TEST_F(ZankTable, PrintingA56LineDocumentToAFileByteForByte) {
    std::ofstream(dir_ / "Zank.Doc", std::ios::binary) << numbered_lines(56);
    ASSERT_EQ(run_script("print_document.txt", "--printer out.prn"), 0);
    const std::string footer = "\r\n                 Page - 1\r\n\f";
    EXPECT_EQ(slurp(dir_ / "out.prn"), numbered_lines(56) + footer + "\f");
    EXPECT_FALSE(message_shown(snapshot("printed.png")));
    EXPECT_FALSE(fs::exists(dir_ / "ZANK.PRN"));

    // An empty document: a single form feed.
    std::ofstream(dir_ / "Zank.Doc", std::ios::binary | std::ios::trunc).flush();
    ASSERT_EQ(run_script("print_document.txt", "--printer out.prn"), 0);
    EXPECT_EQ(slurp(dir_ / "out.prn"), "\f");

    // 501 lines are too many, and a missing file cannot be read: message 8,
    // nothing printed.
    std::ofstream(dir_ / "Zank.Doc", std::ios::binary) << numbered_lines(501);
    fs::remove(dir_ / "out.prn");
    ASSERT_EQ(run_script("print_document.txt", "--printer out.prn"), 0);
    EXPECT_TRUE(message_shown(snapshot("printed.png")));
    EXPECT_FALSE(fs::exists(dir_ / "out.prn"));
    fs::remove(dir_ / "Zank.Doc");
    ASSERT_EQ(run_script("print_document.txt", "--printer out.prn"), 0);
    EXPECT_TRUE(message_shown(snapshot("printed.png")));
}

TEST_F(ZankTable, PrintingWithoutASpoolerWritesZankPrnAndSaysSo) {
    std::ofstream(dir_ / "Zank.Doc", std::ios::binary) << numbered_lines(3);
    // A PATH with no spooler on it.
    fs::create_directories(dir_ / "bin");
    ASSERT_EQ(run_script("print_document.txt", "", "PATH='" + (dir_ / "bin").string() + "'"), 0);
    EXPECT_EQ(slurp(dir_ / "ZANK.PRN"), numbered_lines(3) + "\f");
    EXPECT_TRUE(message_shown(snapshot("printed.png")));
}

// --- the rules pages ---------------------------------------------------------

// Whether a page button's face (light grey) shows at (x, y)-(x + 37, y + 14).
bool button_shown(const platform::RgbImage& img, int x, int y) {
    int grey = 0;
    for (int j = y; j < y + 15; ++j)
        for (int i = x; i < x + 38; ++i) grey += pixel(img, i, j) == kLightGrey ? 1 : 0;
    return grey > 100;
}

TEST_F(ZankTable, RulesPagesOpenPageAndCloseOverTheTable) {
    for (const std::string screen : {"/EGA", "/HGC"}) {
        SCOPED_TRACE(screen);
        ASSERT_EQ(run_script("rules_pages.txt", screen), 0);
        const platform::RgbImage page1 = snapshot("page1.png"), page2 = snapshot("page2.png");
        const platform::RgbImage again = snapshot("page1_again.png"), page6 = snapshot("page6.png");
        if (screen == "/EGA") {
            // exit at (340, 327), back at (390, 327), next at (440, 327).
            EXPECT_TRUE(button_shown(page1, 340, 327));
            EXPECT_FALSE(button_shown(page1, 390, 327)) << "no back on the first page";
            EXPECT_TRUE(button_shown(page1, 440, 327));
            EXPECT_TRUE(button_shown(page2, 390, 327));
            EXPECT_TRUE(button_shown(page6, 390, 327));
            EXPECT_FALSE(button_shown(page6, 440, 327)) << "no next on the last page";
            // Text in light grey and highlighted words in white, on the
            // table's panel pattern: light grey dots on black, on every
            // other row of the area from y = 6 (the rows between are black
            // but for the text).
            int grey = 0, white = 0, dots = 0, black = 0;
            for (int y = 60; y < 250; ++y)
                for (int x = 140; x < 470; ++x) {
                    if (y % 2 == 0) grey += pixel(page2, x, y) == kLightGrey ? 1 : 0;
                    white += pixel(page2, x, y) == kWhite ? 1 : 0;
                }
            for (int y = 300; y < 316; ++y)
                for (int x = 140; x < 300; ++x) {
                    dots += pixel(page1, x, y) == kLightGrey ? 1 : 0;
                    black += pixel(page1, x, y) == kBlack ? 1 : 0;
                }
            EXPECT_GT(grey, 500);
            EXPECT_GT(white, 300);
            EXPECT_EQ(dots + black, 160 * 16);
            EXPECT_EQ(dots, 160 * 16 / 8);
            // The table's panels wear the same pattern (the top panel right
            // of seat 2's hand and of the page's text).
            EXPECT_TRUE(same_region(page1, snapshot("table.png"), 472, 20, 490, 110));
        } else {
            // The plain fill: the page's background is black between the
            // lines of text (the space above the buttons).
            for (int x = 130; x < 480; ++x) ASSERT_EQ(pixel(page1, x, 310), kBlack) << x;
        }
        EXPECT_FALSE(same_region(page1, page2, 140, 30, 470, 300));
        EXPECT_TRUE(same_region(page1, again, 120, 2, 500, 320));
        // Closed: the table as it was.
        const platform::RgbImage before = snapshot("table.png"), after = snapshot("table_after.png");
        EXPECT_TRUE(same_region(before, after, kHandX1, kHandY1, kHandX2, kHandY2));
        EXPECT_TRUE(same_region(before, after, 130, 14, 460, 113));
        EXPECT_TRUE(same_region(before, after, 225, 120, 500, 231));
    }
}

// --- clear to a player ---------------------------------------------------------

// Whether two snapshots agree over the whole screen but the name plates
// (the plate of the player to move blinks).
::testing::AssertionResult same_but_plates(const platform::RgbImage& a, const platform::RgbImage& b) {
    struct Rect {
        int x1, y1, x2, y2;
    };
    constexpr Rect kPlates[] = {{528, 6, 626, 21}, {318, 0, 416, 15}, {8, 6, 106, 21}, {318, 229, 416, 244}};
    if (a.width != b.width || a.height != b.height || a.pixels.empty())
        return ::testing::AssertionFailure() << "the snapshots differ in size";
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            bool plate = false;
            for (const Rect& r : kPlates) plate = plate || (x >= r.x1 && x <= r.x2 && y >= r.y1 && y <= r.y2);
            if (!plate && pixel(a, x, y) != pixel(b, x, y))
                return ::testing::AssertionFailure() << "they differ first at (" << x << ", " << y << ")";
        }
    return ::testing::AssertionSuccess();
}

// The table after the first deal, then the steps that open a window (the
// snapshot "open.png" shows it), Escape pressed `escapes` times, and the
// table again ("closed.png").
std::string escape_script(const std::string& steps, int escapes) {
    std::string s = "600 click left 478 270\n6000 move 600 200\n+100 snapshot table.png\n" + steps +
                    "+700 snapshot open.png\n";
    for (int i = 0; i < escapes; ++i) s += "+500 key Escape\n";
    return s + "+700 move 600 200\n+100 snapshot closed.png\n+100 quit\n";
}

TEST_F(ZankTable, EscapeClosesEachWindowAsItsOkOrExitDoes) {
    struct Case {
        const char* window;
        std::string steps;
        int escapes;
    };
    // The INFO menu's entries at x = 245, y = 176 + 25 i; the options'
    // column at x = 185, y = 146 + 20 i.
    const Case cases[] = {
        {"INFO menu", "+100 key F4\n", 1},
        {"program info", "+100 key F4\n+500 click left 245 176\n", 2},
        {"rules pages", "+100 key F4\n+500 click left 245 201\n+700 click left 440 333\n", 2},
        {"print menu", "+100 key F4\n+500 click left 245 251\n", 2},
        {"options menu", "+100 key F2\n", 1},
        {"pace", "+100 key F2\n+500 click left 185 146\n", 2},
        {"names", "+100 key F2\n+500 click left 185 166\n", 2},
        {"mouse", "+100 key F2\n+500 click left 185 186\n", 2},
        {"sound test", "+100 key F2\n+500 click left 185 206\n", 2},
        {"speaker", "+100 key F2\n+500 click left 185 226\n", 2},
        {"goal prompt", "+100 key F2\n+500 click left 185 246\n+300 key 7\n", 2},
        {"game log", "+100 key F2\n+500 click left 185 266\n", 2},
        {"music", "+100 key F2\n+500 click left 185 286\n", 2},
        {"game number prompt", "+100 click left 570 311\n+500 key 5\n", 1},
        {"message 1", "+100 press right 135 300\n+100 move 200 200\n+100 move 250 60\n+100 release right 250 60\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        ASSERT_EQ(run_own_script(escape_script(c.steps, c.escapes)), 0);
        const platform::RgbImage table = snapshot("table.png");
        EXPECT_FALSE(same_but_plates(table, snapshot("open.png"))) << "the window did not open";
        // Closed, and nothing changed: no new deal, no setting switched.
        EXPECT_TRUE(same_but_plates(table, snapshot("closed.png")));
    }
}

// The print menu opens under the pointer that chose PRINT, right over its
// one entry: the pointer goes to OK, so that Enter or a second click there
// closes the menu instead of printing.
TEST_F(ZankTable, PrintMenuOpensWithThePointerOnItsOk) {
    std::ofstream(dir_ / "Zank.Doc", std::ios::binary) << numbered_lines(3);
    const std::string script =
        "600 click left 478 270\n6000 move 600 200\n+100 snapshot table.png\n+100 key F4\n"
        "+500 click left 245 251\n+700 key Enter\n"       // Enter
        "+700 click left 245 251\n+300 click left\n"      // a second click where the pointer is
        "+700 click left 285 286\n+700 move 600 200\n+100 snapshot closed.png\n+100 quit\n";
    ASSERT_EQ(run_own_script(script, "--printer out.prn"), 0);
    EXPECT_FALSE(fs::exists(dir_ / "out.prn"));
    EXPECT_TRUE(same_but_plates(snapshot("table.png"), snapshot("closed.png")));
}

// A game number outside the signed 32-bit range is refused with the
// field's tone and the prompt stays open; a number in range then deals.
TEST_F(ZankTable, GameNumberOutOfRangeIsRefusedAndThePromptStays) {
    std::string script = "600 click left 478 270\n6000 click left 570 311\n6500 key 9\n";
    for (int i = 1; i < 11; ++i) script += "+100 key 9\n";
    script += "+300 snapshot typed.png\n+100 key Enter\n+700 snapshot refused.png\n";
    for (int i = 0; i < 11; ++i) script += "+100 key Backspace\n";
    script += "+100 key 1\n+100 key 2\n+100 key 3\n+100 key 4\n+100 key 4\n+100 key Enter\n"
              "+5000 key F1\n+40000 click left 300 60\n+1000 quit\n";
    ASSERT_EQ(run_own_script(script), 0);
    // The window and its field as they were (Enter put the pointer on OK).
    EXPECT_TRUE(same_region(snapshot("typed.png"), snapshot("refused.png"), 400, 250, 560, 300))
        << "the prompt stays as it was";
    EXPECT_EQ(logged().rfind("Game Number [       12344]\n", 0), 0u) << logged();
}

// HELP's pass shows the user's PASS box for a moment, then takes it away.
TEST_F(ZankTable, HelpsPassIsShownAsWellAsSounded) {
    // Game 12344 played by HELP and PLAY: the user's turns before HELP first
    // finds nothing to play.
    vmem::Random random;
    zank::Game g;
    g.random = &random;
    zank::choose_game(g, 12344, zank::no_effects());
    int turns = 0;
    for (;; ++turns) {
        ASSERT_FALSE(g.deal_over) << "HELP never passes in game 12344";
        zank::help_move(g, zank::no_effects());
        if (g.chosen_cards(4).empty()) break;
        zank::user_play(g, zank::no_effects());
    }
    std::string script = "600 click left 478 270\n6000 click left 570 311\n6500 key 1\n+100 key 2\n+100 key 3\n"
                         "+100 key 4\n+100 key 4\n+100 key Enter\n+6000 move 600 200\n";
    for (int i = 0; i < turns; ++i) script += "+400 key F8\n+400 key F10\n";
    script += "+500 snapshot before.png\n+100 key F8\n+300 snapshot shown.png\n+1500 snapshot gone.png\n+100 quit\n";
    ASSERT_EQ(run_own_script(script), 0);
    // The user's PASS box: (163, 286)-(203, 306).
    const platform::RgbImage before = snapshot("before.png");
    EXPECT_FALSE(same_region(before, snapshot("shown.png"), 163, 286, 203, 306));
    EXPECT_TRUE(same_but_plates(before, snapshot("gone.png")));
}

// At the normal pace the table stands still a moment after each computer
// play or pass that another computer answers; the fast pace (a headless
// run's default) plays on at once.  In game 12344 the three computer seats
// answer the user's first play in about 0.4 s at the fast pace (two passes
// of 0.2 s each) and in about 1.1 s at the normal one: 0.7 s after PLAY the
// table has settled at the fast pace only.
TEST_F(ZankTable, NormalPaceHoldsEachComputerPlayAMoment) {
    const std::string script =
        "600 click left 478 270\n6000 click left 570 311\n6500 key 1\n+100 key 2\n+100 key 3\n+100 key 4\n"
        "+100 key 4\n+100 key Enter\n+8000 move 600 200\n+100 key F8\n+300 key F10\n"
        "+700 snapshot during.png\n+3000 snapshot after.png\n+100 quit\n";
    struct Case {
        const char* arguments;
        bool held;
    };
    for (const Case& c : {Case{"--pace normal", true}, Case{"", false}, Case{"--pace fast", false}}) {
        SCOPED_TRACE(c.arguments);
        ASSERT_EQ(run_own_script(script, c.arguments), 0);
        EXPECT_EQ(!same_but_plates(snapshot("during.png"), snapshot("after.png")), c.held);
    }
}

// --- the end of a run -----------------------------------------------------------

// The screen QUIT leaves: card backs in rows 50 pixels apart, 78 apart in a
// row, outlined in black.
::testing::AssertionResult tiled_with_card_backs(const platform::RgbImage& end) {
    const int d = (639 - 92) / 7;
    if (end.width != 640) return ::testing::AssertionFailure() << "no 640-pixel screen";
    if (pixel(end, 7 * d, 260) != kBlack) return ::testing::AssertionFailure() << "no outline at the last back";
    for (int y = 3; y < 50; ++y)
        for (int x = 7 * d + 3; x <= 7 * d + 87; ++x)
            if (pixel(end, x, y) != pixel(end, x, y + 250))
                return ::testing::AssertionFailure() << "the rows differ at (" << x << ", " << y << ")";
    return ::testing::AssertionSuccess();
}

// A scripted run ends as by QUIT once its script is over, wherever the
// program waits and whatever the script left behind; and closing the window
// is obeyed also in the middle of a drag from the keyboard.
TEST_F(ZankTable, EveryScriptedRunEndsAsByQuit) {
    struct Case {
        const char* name;
        const char* script;
        const char* arguments;
    };
    const Case cases[] = {
        {"a key at the title window", "1 key a\n", ""},
        {"the left button held at the title window", "1 press left 300 200\n", ""},
        {"a key in the game number prompt", "600 click left 478 270\n6000 click left 568 330\n+500 key a\n", ""},
        {"a drag held over the INFO menu", "600 click left 478 270\n6000 key F4\n+500 press right 200 200\n", ""},
        // Enter clicks the title's OK; five Shift+Tabs take the pointer 240
        // pixels left onto the INFO menu; PgDn presses the right button
        // for good; then the window is closed.
        {"the window closed during a drag from the keyboard",
         "600 key Enter\n6000 key F4\n+500 key Tab shift\n+100 key Tab shift\n+100 key Tab shift\n"
         "+100 key Tab shift\n+100 key Tab shift\n+300 key PageDown\n+500 quit\n",
         "/NOMOUSE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(run_script_text(c.script, c.arguments), 0);
        EXPECT_TRUE(tiled_with_card_backs(snapshot("end.png")));
    }
}

// A click whose press and release come at the same moment (a touchpad tap)
// presses the title window's OK.
TEST_F(ZankTable, ATitleClickWhosePressAndReleaseComeTogetherIsAClick) {
    ASSERT_EQ(run_script_text("500 snapshot title.png\n600 press left 478 270\n600 release left 478 270\n"
                              "+1000 snapshot after.png\n+100 quit\n"),
              0);
    // (Above the OK button, away from the pointer.)
    EXPECT_FALSE(same_region(snapshot("title.png"), snapshot("after.png"), 170, 125, 510, 250)) << "the title stayed";
}

}  // namespace
