/*
 * Checks the whole-file writers: replace_file, append_whole and the clean-up of leftover
 * temporaries. replace_file writes a temporary beside the target and puts it in place, or writes
 * into the target itself when that is a pipe. It returns 0, or an io code that write_failure_text
 * turns into words. The tests cover leftovers from killed runs, a temporary still locked by
 * another run, and full or read-only disks. In each case the old content must stay whole and no
 * temporary may be left behind.
 */
#include "platform/whole_files.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "platform/io_codes.hpp"
#include "support/run_program.hpp"
#include "support/small_disk.hpp"
#include "support/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
using platform::replace_file;
using test_support::slurp;

// Gives the path of replace_file's temporary as a string, so that tests can check nothing is left
// there.
std::string temp_of(const std::string& file) { return platform::temporary_name(file).string(); }

TEST(FileReplace, ReplacesWholeKeepsPermissionsAndLeavesNoTemporary) {
    test_support::TempFolder t;
    const std::string file = t / "KESTRIN.USR";
    // The std::string_view overload is picked explicitly; 0 means the file was written.
    ASSERT_EQ(replace_file(file, std::string_view("first")), 0);
    EXPECT_EQ(slurp(file), "first");
    ::chmod(file.c_str(), 0640);
    // The file was given mode 0640 after the first write. The second write, in Flush::Plain mode,
    // must change the content but keep that mode.
    ASSERT_EQ(replace_file(file, std::string_view("second, longer"), platform::Flush::Plain), 0);
    EXPECT_EQ(slurp(file), "second, longer");
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_FALSE(fs::exists(temp_of(file)));
    // A missing parent folder is reported as kIoPathNotFound; the call does not create it.
    EXPECT_EQ(replace_file(t.path() + "/missing/zank.usr", std::string_view("x")), platform::kIoPathNotFound);
}

// A pipe (like a device such as /dev/null) named as the file is written
// into, not replaced by a plain file.
TEST(FileReplace, APipeNamedAsTheFileIsWrittenInPlace) {
    test_support::TempFolder t;
    const std::string pipe = t / "picture.png";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // The reader is opened non-blocking first, since opening a FIFO for writing waits until a
    // reader exists.
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ASSERT_EQ(replace_file(pipe, std::string_view("pixels")), 0);
    char got[16] = {};
    // Six bytes, with no terminator; got was zero-filled, so EXPECT_STREQ still sees a terminated
    // string.
    EXPECT_EQ(::read(reader, got, sizeof got), 6);
    EXPECT_STREQ(got, "pixels");
    ::close(reader);
    struct stat st {};
    ASSERT_EQ(::stat(pipe.c_str(), &st), 0);
    // The path must still be a FIFO and must not have been replaced by a regular file.
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_FALSE(fs::exists(temp_of(pipe)));
}

TEST(FileReplace, ATemporaryLeftByAKilledRunIsTakenOverOrRemovedAtStart) {
    test_support::TempFolder t;
    const std::string file = t.file("g1.sav", "old");
    // A leftover .writing file sits beside the target. The replace must take it over and still
    // leave no temporary behind.
    t.file("g1.sav.writing", "half a record from a run that was killed");
    ASSERT_EQ(replace_file(file, std::string_view("new")), 0);
    EXPECT_EQ(slurp(file), "new");
    EXPECT_FALSE(fs::exists(temp_of(file)));

    // At start-up: forsaken temporaries go, one another run is writing
    // stays, and other files are not touched.
    t.file("zank.usr.writing", "stale");
    const std::string busy = t.file("KESTRIN.USR.writing", "being written");
    t.file("notes.txt", "mine");
    t.file(".writing", "no name before the suffix");
    const int fd = ::open(busy.c_str(), O_RDONLY | O_CLOEXEC);
    // The exclusive lock stands for another run that is still writing. It is held until fd is
    // closed at the end of the test.
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    // The return is the count removed: only zank.usr.writing. The locked one, notes.txt and the
    // bare ".writing" all stay.
    EXPECT_EQ(platform::remove_stale_temporaries(t.path()), 1);
    EXPECT_FALSE(fs::exists(t / "zank.usr.writing"));
    EXPECT_TRUE(fs::exists(busy));
    EXPECT_TRUE(fs::exists(t / "notes.txt"));
    EXPECT_TRUE(fs::exists(t / ".writing"));
    ::close(fd);
}

TEST(AppendWhole, AppendsOrLeavesTheFileAsItWas) {
    // The process id keeps concurrent runs from sharing one log, and the remove clears anything an
    // earlier run left behind.
    const fs::path file = fs::path(::testing::TempDir()) / ("zk_append_" + std::to_string(::getpid()) + ".log");
    fs::remove(file);
    ASSERT_EQ(platform::append_whole(file, "first entry\r\n"), 0);  // created
    ASSERT_EQ(platform::append_whole(file, "second entry\r\n"), 0);
    EXPECT_EQ(slurp(file), "first entry\r\nsecond entry\r\n");

    // Room for a few more bytes only: the third entry would be cut.
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // With SIGXFSZ ignored, a write past RLIMIT_FSIZE fails with an error and does not kill the
    // test process.
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // The two entries take 13 and 14 bytes, so the file is 27 bytes and the limit is 32. The
    // 41-byte third entry cannot fit whole.
    small.rlim_cur = fs::file_size(file) + 5;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::int16_t third = platform::append_whole(file, "third entry, too long for the room left\r\n");
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, old_handler);
    EXPECT_EQ(third, platform::kIoWriteError);
    // A failed append must leave nothing of the cut entry behind.
    EXPECT_EQ(slurp(file), "first entry\r\nsecond entry\r\n");

    // The next entry follows the last whole one.
    ASSERT_EQ(platform::append_whole(file, "fourth\r\n"), 0);
    EXPECT_EQ(slurp(file), "first entry\r\nsecond entry\r\nfourth\r\n");
    // Only "non-zero" is required for a missing folder, not a particular code.
    EXPECT_NE(platform::append_whole(fs::path(::testing::TempDir()) / "no-such-dir" / "x.log", "x"), 0);
    fs::remove(file);
}

TEST(FileReplace, AFullOrReadOnlyDiskKeepsTheOldFileAndSaysWhy) {
    test_support::SmallDisk disk;
    // SmallDisk may be unavailable on this machine; the test is skipped with its reason.
    if (!disk.ok()) GTEST_SKIP() << disk.why();
    const std::string file = disk.file("zank.usr", "old settings");
    disk.fill();
    const std::int16_t full = replace_file(file, std::string_view("new settings"));
    EXPECT_EQ(full, platform::kIoWriteError);
    // kIoWriteError on a full disk is worded as "the disk is full".
    EXPECT_EQ(platform::write_failure_text(full), "the disk is full");
    EXPECT_EQ(slurp(file), "old settings");
    EXPECT_FALSE(fs::exists(temp_of(file)));
    // A log's first entry that finds no room leaves no empty log behind.
    EXPECT_EQ(platform::append_whole(disk / "KESTRIN.LOG", "a line\r\n"), platform::kIoWriteError);
    // The log did not exist before, so a failed first append must not leave an empty file behind.
    EXPECT_FALSE(fs::exists(disk / "KESTRIN.LOG"));

    // The filler is removed so that the next failure comes from the read-only disk alone, not from
    // a lack of space.
    ASSERT_EQ(::unlink((disk / "filler").c_str()), 0);
    ASSERT_TRUE(disk.make_read_only());
    const std::int16_t read_only = replace_file(file, std::string_view("new settings"));
    EXPECT_EQ(read_only, platform::kIoAccessDenied);
    EXPECT_EQ(platform::write_failure_text(read_only), "the folder cannot be written to");
    EXPECT_EQ(slurp(file), "old settings");
}

}  // namespace
