// Started without --here, the programs keep their files in the per-user data
// folder wherever they were started, find "Zank.Doc" there on the first run,
// and write what the command line names into the starting folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "support/run_program.hpp"
#include "support/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;
using test_support::run;
using test_support::slurp;
using test_support::TempFolder;

TEST(UserDataFolder, AFirstRunFromAnyFolderPrintsTheShippedDocumentAndKeepsItsFilesThere) {
    const TempFolder tmp;
    const std::string start = tmp / "start", data = tmp / "data/zank-kestrin";
    fs::create_directories(start);
    const std::string environment = "XDG_DATA_HOME='" + tmp.path() + "/data' ";
    const std::string script = std::string(ZK_SOURCE_DIR) + "/tests/e2e/zank_scripts/print_document.txt";
    const auto r = run("cd '" + start + "' && " + environment + ZANK_PROGRAM + " --headless /NOMUSIC --script '" +
                       script + "' --snapshot end.png --printer out.prn");
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string doc = slurp(std::string(ZK_SOURCE_DIR) + "/zank/Zank.Doc");
    EXPECT_EQ(slurp(data + "/Zank.Doc"), doc);
    const std::string printed = slurp(start + "/out.prn");
    EXPECT_EQ(printed.substr(0, 200), doc.substr(0, 200));
    EXPECT_TRUE(fs::exists(start + "/end.png"));
    EXPECT_TRUE(fs::exists(start + "/printed.png"));  // the script's own snapshot

    // The tile game writes its options on the first run (once its title box
    // is closed): into the data folder; the starting folder keeps only what
    // the command line and the scripts named.
    const std::string quit = tmp.file("deal.txt", "1500 click left 390 193\n+2000 quit\n");
    const auto k = run("cd '" + start + "' && " + environment + KESTRIN_PROGRAM + " --headless --script '" + quit +
                       "' --snapshot title.png");
    ASSERT_EQ(k.code, 0) << k.err;
    EXPECT_TRUE(fs::exists(data + "/KESTRIN.USR"));
    std::set<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(start)) names.insert(e.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"end.png", "out.prn", "print_menu.png", "printed.png", "title.png"}));
}

TEST(UserDataFolder, StatsReadsTheDataFolderWhereverItIsStarted) {
    const TempFolder tmp;
    const std::string environment = "XDG_DATA_HOME='" + tmp.path() + "/data' ";
    tmp.file("zank.sta", "zank statistics 1\r\n1 1 0 9 9 HERE\r\n");
    const auto none = run("cd '" + tmp.path() + "' && " + environment + ZANK_PROGRAM + " --stats");
    EXPECT_EQ(none.code, 0);
    EXPECT_EQ(none.out, "");
    EXPECT_EQ(none.err, "zank: no statistics yet: no deal was played to its end (" + tmp.path() +
                            "/data/zank-kestrin/zank.sta)\n");
    EXPECT_FALSE(fs::exists(tmp / "data")) << "--stats makes no folder";
    tmp.folder("data/zank-kestrin");
    tmp.file("data/zank-kestrin/zank.sta", "zank statistics 1\r\n2 1 1 -3 9 THERE\r\n");
    const auto some = run("cd '" + tmp.path() + "' && " + environment + ZANK_PROGRAM + " --stats");
    EXPECT_EQ(some.code, 0);
    EXPECT_EQ(some.out, "THERE deals 2 won 1 matches 1 total -3 best 9\n");
    const auto here = run("cd '" + tmp.path() + "' && " + environment + ZANK_PROGRAM + " --here --stats");
    EXPECT_EQ(here.out, "HERE deals 1 won 1 matches 0 total 9 best 9\n");
}

TEST(UserDataFolder, ADataFolderThatCannotBeMadeEndsTheProgramWithCodeOne) {
    const TempFolder tmp;
    const std::string blocked = tmp.file("blocked");
    const auto r = run("XDG_DATA_HOME='" + blocked + "' " + ZANK_PROGRAM + " --headless");
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.starts_with("zank: cannot create the data folder " + blocked + "/zank-kestrin: ")) << r.err;
}

}  // namespace
