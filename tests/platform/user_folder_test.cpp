// The per-user data folder: where it is, what is copied into it, and the
// command line's file names that keep meaning the starting folder.
#include "platform/user_folder.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "support/run_program.hpp"
#include "support/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
using test_support::slurp;
using test_support::TempFolder;

// Sets an environment variable for one test, or unsets it (nullopt).
class ScopedEnv {
public:
    // The old value is read before anything is changed, so the destructor can put back exactly
    // what was there, including "unset"; a nullopt value unsets the variable for the test.
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value->c_str(), 1);
        else ::unsetenv(name);
    }
    // Puts back the value seen at construction, or unsets the variable if it had none, so each
    // scope leaves the environment as it found it.
    ~ScopedEnv() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; every use here passes a
    // string literal.
    const char* name_;
    std::optional<std::string> old_;
};

// Enters folders and comes back to where the test started.
class UserFolder : public ::testing::Test {
protected:
    // enter_data_folder changes the current folder, so it is set back here so that later tests do
    // not start inside this test's folders.
    void TearDown() override { fs::current_path(start_); }
    // Captured when the fixture is built, before any test body has changed folder.
    fs::path start_ = fs::current_path();
    TempFolder tmp_;
};

// An absolute XDG_DATA_HOME gets the program's folder name appended; a relative, empty or unset
// one falls back to HOME plus .local/share. HOME is fixed so the expected paths are exact.
TEST_F(UserFolder, FollowsAnAbsoluteXdgDataHomeElseTheHomeFolder) {
    const ScopedEnv home("HOME", "/home/player");
    struct Case {
        std::optional<std::string> xdg;
        std::string folder;
    };
    const Case cases[] = {
        {"/data/home", "/data/home/zank-kestrin"},
        {"relative/data", "/home/player/.local/share/zank-kestrin"},
        {"", "/home/player/.local/share/zank-kestrin"},
        {std::nullopt, "/home/player/.local/share/zank-kestrin"},
    };
    for (const Case& c : cases) {
        // Made inside the loop so each case's value is undone before the next case sets its own.
        const ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(platform::user_data_folder(), c.folder) << c.xdg.value_or("(unset)");
    }
}

TEST_F(UserFolder, CreatesTheFolderPrivateAndCopiesTheShippedFileOnFirstUse) {
    fs::create_directories(tmp_ / "shipped");
    tmp_.file("shipped/Zank.Doc", "the rules\r\n");
    const std::string folder = tmp_ / "data/zank-kestrin";
    // An empty string means success. Both "data" and "zank-kestrin" are missing, so the call must
    // create nested folders before entering the innermost one.
    ASSERT_EQ(platform::enter_data_folder(folder, tmp_ / "shipped"), "");
    EXPECT_TRUE(fs::equivalent(fs::current_path(), folder));
    // The CRLF ending must survive, so the copy is byte for byte.
    EXPECT_EQ(slurp(folder + "/Zank.Doc"), "the rules\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    // Only the permission bits are compared: owner read, write and enter, nothing for anyone else.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

// The copy is replaced only when it is strictly older than the shipped file; equal times keep the
// player's copy.
TEST_F(UserFolder, ReplacesAnOlderCopyAndKeepsANewerOne) {
    const auto now = fs::file_time_type::clock::now();
    struct Case {
        const char* what;
        std::chrono::hours player_copy_age;  // against the shipped file's
        const char* kept;
    };
    const Case cases[] = {
        {"older", std::chrono::hours(1), "shipped text"},
        {"newer", -std::chrono::hours(1), "player's text"},
        {"as old", std::chrono::hours(0), "player's text"},
    };
    for (const Case& c : cases) {
        const TempFolder t;
        const std::string shipped = t / "shipped";
        fs::create_directories(shipped);
        t.file("shipped/Zank.Doc", "shipped text");
        fs::last_write_time(shipped + "/Zank.Doc", now - std::chrono::hours(10));
        const std::string folder = t / "data";
        fs::create_directories(folder);
        t.file("data/Zank.Doc", "player's text");
        // A positive age makes the player's copy older: for "older" it is dated now minus 11 hours
        // against the shipped file's 10; for "newer", now minus 9.
        fs::last_write_time(folder + "/Zank.Doc", now - std::chrono::hours(10) - c.player_copy_age);
        ASSERT_EQ(platform::enter_data_folder(folder, shipped), "") << c.what;
        EXPECT_EQ(slurp(folder + "/Zank.Doc"), c.kept) << c.what;
        // Each case enters its own folder, so the case goes back first and the next one starts
        // where the test began.
        fs::current_path(start_);
    }
}

TEST_F(UserFolder, AFolderThatCannotBeMadeIsNamedAndTheProgramStaysWhereItWas) {
    const std::string blocked = tmp_.file("not-a-folder");
    // A plain file sits where a parent folder is needed, so creation must fail; nullopt means
    // there is no shipped file to copy.
    const std::string why = platform::enter_data_folder(blocked + "/zank-kestrin", std::nullopt);
    // The reason after the colon is not pinned, only the prefix and the folder that failed.
    EXPECT_TRUE(why.starts_with("cannot create the data folder " + blocked + "/zank-kestrin: ")) << why;
    // A failure must not leave the program in some other folder.
    EXPECT_EQ(fs::current_path(), start_);
}

TEST_F(UserFolder, FileNamesOfTheCommandLineKeepMeaningTheStartingFolder) {
    platform::ProgramOptions o;
    o.display.snapshot = "end.png";
    o.script_events.resize(2);
    o.script_events[0].snapshot = "shots/a.png";
    o.switches = {{"--printer", {"out.prn"}, true}, {"--jobs", {"4"}, false}, {"--log", {"/abs/x"}, true}};
    // Relative names get the starting folder in front. Absolute names, empty snapshots and switch
    // values whose third field is false are left as they are.
    platform::anchor_file_names(o, "/start/here");
    EXPECT_EQ(o.display.snapshot, "/start/here/end.png");
    EXPECT_EQ(o.script_events[0].snapshot, "/start/here/shots/a.png");
    EXPECT_EQ(o.script_events[1].snapshot, "");  // an event, not a snapshot
    EXPECT_EQ(o.switches[0].values[0], "/start/here/out.prn");
    EXPECT_EQ(o.switches[1].values[0], "4");
    EXPECT_EQ(o.switches[2].values[0], "/abs/x");
}

}  // namespace
