// The tile solitaire's statistics end to end: games counted across runs in
// one folder, the Statistics page of the Kestrin menu, kestrin --stats, and
// a damaged statistics file kept aside with a box.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/kestrin_session.hpp"
#include "kestrin/statistics.hpp"

namespace kestrin_session {
namespace {

constexpr int kStatisticsEntry = 2;   // of the Kestrin menu
const std::string kDialogOk = point(352, 205);
const std::string kPageCancel = point(481, 320);

// 139 and 136 of game 25 are a free pair from the start.
void take_a_pair(Script& s) {
    enter_game(s, kClearedGame);
    s.then(200, "click left " + tile(139));
    s.then(300, "click left " + tile(136));
    s.then(300, "move 600 200");
}

kestrin::Statistics figures(const fs::path& dir) {
    const kestrin::StatisticsRead read = kestrin::read_statistics(dir / kestrin::kStatisticsFileName);
    EXPECT_EQ(read.state, kestrin::StatisticsFile::Read);
    return read.players;
}

// A cleared game in one run, a game left with a pair taken in the next: both
// counted under the player name, the page of the second run shows the
// first, and --stats prints them from the folder the game keeps its files
// in (the data folder without --here, which it does not make when missing).
TEST_F(KestrinScreen, StatisticsAcrossARestart) {
    Script first;
    start(first);
    enter_game(first, kClearedGame);
    choose(first, kOptionTitleX, 3);  // "  Run Tile Completion "
    first.then(600, "click left " + kDialogOk);
    first.then(8000, "quit");
    const Played r1 = run_kestrin(first);
    ASSERT_EQ(r1.outcome.code, 0) << r1.outcome.err;
    const kestrin::Statistics after_first = figures(r1.dir);
    ASSERT_EQ(after_first.size(), 1u);
    const kestrin::PlayerStatistics& cleared = after_first[0];
    EXPECT_EQ(cleared.name, "PCUSER");
    EXPECT_EQ(cleared.started, 1u);
    EXPECT_EQ(cleared.cleared, 1u);
    EXPECT_EQ(cleared.current_run, 1u);
    EXPECT_GT(cleared.best_seconds, 0u);

    Script second;
    start(second);
    take_a_pair(second);
    choose(second, kKestrinTitleX, kStatisticsEntry);
    second.then(1500, "snapshot page.png");
    second.then(100, "click left " + kPageCancel);
    second.then(1000, "move 600 200");
    second.then(100, "snapshot closed.png");
    second.then(100, "quit");
    const Played r2 = run_kestrin_in(r1.dir, second);
    ASSERT_EQ(r2.outcome.code, 0) << r2.outcome.err;
    const Snapshot page = snapshot(r2, "page.png");
    EXPECT_GT(page.count(2, 200, 28, 440, 55), 100);          // the green title
    EXPECT_GT(page.count(7, 466, 315, 499, 325), 100);        // CANCEL
    EXPECT_LT(page.count(7, 516, 315, 599, 325), 20);         // no LAST, no NEXT
    EXPECT_GT(page.count(9, 40, 60, 600, 200), 500);          // the figures, in blue
    EXPECT_EQ(snapshot(r2, "closed.png").count(2, 200, 28, 440, 55), 0);

    const kestrin::Statistics after_second = figures(r2.dir);
    ASSERT_EQ(after_second.size(), 1u);
    kestrin::PlayerStatistics expected = cleared;
    expected.started = 2;
    expected.current_run = 0;
    expected.tiles_left = 142;
    EXPECT_EQ(after_second[0], expected);

    const std::string table = kestrin::statistics_lines(after_second);
    const test_support::Outcome here = test_support::run("cd '" + r2.dir.string() + "' && " + KESTRIN_EXE + " --stats");
    EXPECT_EQ(here.code, 0) << here.err;
    EXPECT_EQ(here.out, table);
    EXPECT_TRUE(here.out.starts_with("PCUSER started 2 cleared 1 best ")) << here.out;

    const fs::path home = new_folder();
    const std::string data_home = "XDG_DATA_HOME='" + home.string() + "' ";
    const test_support::Outcome none = test_support::run(data_home + KESTRIN_PROGRAM + " --stats");
    EXPECT_EQ(none.code, 0) << none.err;
    EXPECT_EQ(none.out, "");
    EXPECT_FALSE(fs::exists(home / "zank-kestrin"));
    fs::create_directories(home / "zank-kestrin");
    fs::copy_file(r2.dir / kestrin::kStatisticsFileName, home / "zank-kestrin" / kestrin::kStatisticsFileName);
    EXPECT_EQ(test_support::run(data_home + KESTRIN_PROGRAM + " --stats").out, table);
}

// A damaged file: --stats refuses it and leaves it; the game keeps it aside
// as KESTRIN.STA.bad with a box at start-up and counts afresh.
TEST_F(KestrinScreen, ADamagedStatisticsFileIsKeptAside) {
    const fs::path dir = new_folder();
    const std::string damaged = "these are not statistics\r\n";
    std::ofstream(dir / kestrin::kStatisticsFileName, std::ios::binary) << damaged;
    const test_support::Outcome stats = test_support::run("cd '" + dir.string() + "' && " + KESTRIN_EXE + " --stats");
    EXPECT_EQ(stats.code, 1);
    EXPECT_EQ(stats.out, "");
    EXPECT_NE(stats.err.find("is damaged"), std::string::npos) << stats.err;

    Script s;
    s.at(500, "click left " + point(390, 193));
    s.at(1500, "snapshot box.png");
    s.at(2000, "click left " + kDialogOk);
    s.at(4000, "move 600 200");
    take_a_pair(s);
    s.then(100, "quit");
    const Played r = run_kestrin_in(dir, s);
    ASSERT_EQ(r.outcome.code, 0) << r.outcome.err;
    // The red lines of the box on the dialog panel.
    EXPECT_GT(snapshot(r, "box.png").count(4, 100, 100, 387, 170), 300);
    EXPECT_EQ(r.file("KESTRIN.STA.bad"), damaged);
    EXPECT_EQ(figures(r.dir), (kestrin::Statistics{{"PCUSER", 1, 0, 0, 0, 0, 0, 142}}));
}

}  // namespace
}  // namespace kestrin_session
