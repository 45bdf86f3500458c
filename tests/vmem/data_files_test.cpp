// An entry is appended whole or not at all.  A file-size limit stands in for
// a full disk: the write stops part way, as it would there.
#include "vmem/data_files.hpp"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(AppendWhole, AppendsOrLeavesTheFileAsItWas) {
    const fs::path file = fs::path(::testing::TempDir()) / ("zk_append_" + std::to_string(::getpid()) + ".log");
    fs::remove(file);
    ASSERT_TRUE(vmem::append_whole(file, "first entry\r\n"));  // created
    ASSERT_TRUE(vmem::append_whole(file, "second entry\r\n"));
    EXPECT_EQ(contents(file), "first entry\r\nsecond entry\r\n");

    // Room for a few more bytes only: the third entry would be cut.
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = fs::file_size(file) + 5;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool third = vmem::append_whole(file, "third entry, too long for the room left\r\n");
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, old_handler);
    EXPECT_FALSE(third);
    EXPECT_EQ(contents(file), "first entry\r\nsecond entry\r\n");

    // The next entry follows the last whole one.
    ASSERT_TRUE(vmem::append_whole(file, "fourth\r\n"));
    EXPECT_EQ(contents(file), "first entry\r\nsecond entry\r\nfourth\r\n");
    EXPECT_FALSE(vmem::append_whole(fs::path(::testing::TempDir()) / "no-such-dir" / "x.log", "x"));
    fs::remove(file);
}

}  // namespace
