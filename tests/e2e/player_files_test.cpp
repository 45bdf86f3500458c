// The files a player relies on, end to end.  Writes that fail as a player
// meets them: a disk that is full or read-only (a small memory file system
// of the test's own; skipped where it cannot be mounted); each failure is
// said once, in the program's own window, and the old file stays as it was.
// Damaged settings: kept aside as NAME.bad, said once, the defaults in force.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/kestrin_session.hpp"
#include "support/run_program.hpp"
#include "support/small_disk.hpp"
#include "zank/settings.hpp"

namespace {

namespace fs = std::filesystem;
using kestrin_session::point;
using kestrin_session::Script;
using kestrin_session::Snapshot;
using test_support::slurp;

// Runs a program headless in `folder` on a script kept outside it (the
// folder may be full or read-only); its snapshots go beside the script.
test_support::Outcome run_in(const std::string& program, const std::string& folder, const std::string& script) {
    const std::string path = test_support::temp_path(".script");
    std::ofstream(path) << script;
    const test_support::Outcome r =
        test_support::run("cd '" + folder + "' && timeout 120 " + program + " --headless --script '" + path + "'");
    std::remove(path.c_str());
    return r;
}

std::string picture(const std::string& name) { return test_support::temp_path("_" + name); }

Snapshot read_picture(const std::string& name) {
    Snapshot s;
    EXPECT_TRUE(s.read(picture(name))) << name;
    std::remove(picture(name).c_str());
    return s;
}

// The card game's notice window: the white box with black text lines.
bool notice_shown(const Snapshot& s) {
    if (s.at(135, 170) != 0xFFFFFFu) return false;
    return s.count(0, 140, 103, 400, 140) > 100;
}

// The tile game's box: red lines on the dialog panel.
int red_text(const Snapshot& s) { return s.count(4, 100, 100, 387, 190); }

void write_zank_settings(const std::string& folder) {
    zank::Settings s;
    s.music_on = false;
    const auto bytes = zank::encode_settings(s);
    std::ofstream(folder + "/zank.usr", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST(FailedWrites, ZankSaveOnAReadOnlyDiskSaysSoAndKeepsTheOldSettings) {
    test_support::SmallDisk disk;
    if (!disk.ok()) GTEST_SKIP() << disk.why();
    write_zank_settings(disk.path());
    const std::string before = slurp(disk / "zank.usr");
    ASSERT_TRUE(disk.make_read_only());
    Script s;
    s.at(600, "click left " + point(478, 270));
    s.at(6000, "key F2");
    s.then(500, "click left " + point(160, 306));  // SAVE
    s.then(800, "snapshot " + picture("save.png"));
    s.then(100, "click left " + point(365, 166));  // the notice's OK
    s.then(500, "snapshot " + picture("after.png"));
    s.then(100, "quit");
    const test_support::Outcome r = run_in(ZANK_EXE, disk.path(), s.text());
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(notice_shown(read_picture("save.png")));
    EXPECT_FALSE(notice_shown(read_picture("after.png")));
    EXPECT_EQ(slurp(disk / "zank.usr"), before);
}

TEST(FailedWrites, ZankFirstRunOnAFullDiskSaysTheSettingsWereNotSaved) {
    test_support::SmallDisk disk;
    if (!disk.ok()) GTEST_SKIP() << disk.why();
    disk.fill();
    Script s;
    s.at(600, "click left " + point(478, 270));
    s.at(1500, "snapshot " + picture("first.png"));
    s.then(100, "click left " + point(365, 166));
    s.then(100, "quit");
    const test_support::Outcome r = run_in(ZANK_EXE, disk.path(), s.text());
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(notice_shown(read_picture("first.png")));
    EXPECT_FALSE(fs::exists(disk / "zank.usr"));
    EXPECT_FALSE(fs::exists(disk / "zank.usr.writing"));
}

// A read-only folder: the first run's options box, then Ctrl-Break with the
// log and the autosave on ends with their failures, and the statistics',
// on standard error and exit code 1.
TEST(FailedWrites, KestrinOnAReadOnlyDiskTellsAtStartAndAtCtrlBreak) {
    test_support::SmallDisk disk;
    if (!disk.ok()) GTEST_SKIP() << disk.why();
    ASSERT_TRUE(disk.make_read_only());
    Script s;
    s.at(500, "click left " + point(390, 193));
    s.at(1500, "snapshot " + picture("options.png"));
    s.then(100, "click left " + point(352, 205));
    s.at(4500, "move " + point(600, 200));
    kestrin_session::choose(s, kestrin_session::kOptionTitleX, 9);   // "  Ctrl-Break AutoSave On"
    kestrin_session::choose(s, kestrin_session::kOptionTitleX, 10);  // "  Game Logging On"
    kestrin_session::enter_game(s, kestrin_session::kClearedGame);
    s.then(200, "click left " + kestrin_session::tile(139));
    s.then(300, "click left " + kestrin_session::tile(136));
    s.then(500, "key Pause ctrl");
    s.then(5000, "quit");
    const test_support::Outcome r = run_in(KESTRIN_EXE, disk.path(), s.text());
    EXPECT_EQ(r.code, 1);
    EXPECT_GT(red_text(read_picture("options.png")), 200);
    EXPECT_EQ(r.err,
              "kestrin: the game was not counted in KESTRIN.STA: the folder cannot be written to\n"
              "kestrin: the game was not logged in KESTRIN.LOG: the folder cannot be written to\n"
              "kestrin: the game was not saved to KESTRIN.SAV: the folder cannot be written to\n");
}

// A full disk: the name typed is in force but not saved, and the box says
// why; the options file keeps the old name.
TEST(FailedWrites, KestrinNameOnAFullDiskIsNotSavedAndTheBoxSaysWhy) {
    test_support::SmallDisk disk;
    if (!disk.ok()) GTEST_SKIP() << disk.why();
    Script first;
    first.at(500, "click left " + point(390, 193));
    first.at(3000, "quit");
    ASSERT_EQ(run_in(KESTRIN_EXE, disk.path(), first.text()).code, 0);
    const std::string options = slurp(disk / "KESTRIN.USR");
    ASSERT_EQ(options.size(), 29u);
    disk.fill();

    Script s;
    s.at(500, "click left " + point(390, 193));
    s.at(4000, "move " + point(600, 200));
    kestrin_session::choose(s, kestrin_session::kFileTitleX, 6);  // "Enter PCUSER Player Name"
    s.then(1500, "key Backspace");
    for (int i = 0; i < 5; ++i) s.then(60, "key Backspace");
    for (char c : std::string("ZED")) s.then(60, "key " + std::string(1, c));
    s.then(300, "click left " + point(450, 186));
    s.then(1500, "snapshot " + picture("name.png"));
    s.then(100, "click left " + point(352, 205));
    s.then(100, "quit");
    const test_support::Outcome r = run_in(KESTRIN_EXE, disk.path(), s.text());
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_GT(red_text(read_picture("name.png")), 200);
    EXPECT_EQ(slurp(disk / "KESTRIN.USR"), options);
}

// Pictures the user asked for: --snapshot into a missing folder, then a
// script's snapshot on a full disk; each said on standard error, the exit
// code 1 at the end, no file (not even an empty one) left behind.
TEST(FailedWrites, SnapshotsThatCannotBeWrittenEndWithCode1) {
    for (const char* program : {ZANK_EXE, KESTRIN_EXE}) {
        SCOPED_TRACE(program);
        test_support::TempFolder t;
        const test_support::Outcome r = run_in(std::string(program) + " --snapshot '" + t.path() + "/missing/end.png'",
                                               t.path(), "500 quit\n");
        EXPECT_EQ(r.code, 1);
        EXPECT_NE(r.err.find("could not write " + t.path() + "/missing/end.png"), std::string::npos) << r.err;
    }
    test_support::SmallDisk disk;
    if (!disk.ok()) GTEST_SKIP() << disk.why();
    disk.fill();
    const test_support::Outcome r =
        run_in(ZANK_EXE, disk.path(), "500 snapshot " + (disk / "shot.png") + "\n+100 quit\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("could not write " + (disk / "shot.png")), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(disk / "shot.png"));
    EXPECT_FALSE(fs::exists(disk / "shot.png.writing"));
}

TEST(DamagedFiles, ZankSettingsAreKeptAsideAndTheDefaultsWritten) {
    test_support::TempFolder t;
    t.file("zank.usr", std::string(124, '\x01'));
    t.file("zank.usr.bad", "an older damaged file");
    Script s;
    s.at(600, "click left " + point(478, 270));
    s.at(1500, "snapshot " + picture("damaged.png"));
    s.then(100, "click left " + point(365, 166));
    s.then(500, "snapshot " + picture("after.png"));
    s.then(100, "quit");
    const test_support::Outcome r = run_in(ZANK_EXE, t.path(), s.text());
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(notice_shown(read_picture("damaged.png")));
    EXPECT_FALSE(notice_shown(read_picture("after.png")));
    EXPECT_EQ(slurp(t / "zank.usr.bad"), std::string(124, '\x01'));
    const auto defaults = zank::encode_settings(zank::Settings{});
    const std::string written = slurp(t / "zank.usr");
    ASSERT_EQ(written.size(), zank::kSettingsSize);
    EXPECT_EQ(written.substr(0, 112), std::string(defaults.begin(), defaults.begin() + 112)) << "names and seats";
}

TEST(DamagedFiles, KestrinOptionsAreKeptAsideAndTheDefaultsWritten) {
    test_support::TempFolder t;
    // A tile set the program never writes.
    std::string options = {'\x03', 'B', 'O', 'B', 0, 0, 0, 0, '\x07', 'G', 'a', 'r', 'r', 'e', 't', 't',
                           1, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 7, 0};
    t.file("KESTRIN.USR", options);
    Script s;
    s.at(500, "click left " + point(390, 193));
    s.at(1500, "snapshot " + picture("damaged.png"));
    s.then(100, "click left " + point(352, 205));
    s.then(100, "quit");
    const test_support::Outcome r = run_in(KESTRIN_EXE, t.path(), s.text());
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_GT(red_text(read_picture("damaged.png")), 200);
    EXPECT_EQ(slurp(t / "KESTRIN.USR.bad"), options);
    const std::string written = slurp(t / "KESTRIN.USR");
    ASSERT_EQ(written.size(), 29u);
    EXPECT_EQ(written.substr(0, 7), "\x06PCUSER");
    EXPECT_EQ(written[27], 1) << "the oriental tiles";
}

}  // namespace
