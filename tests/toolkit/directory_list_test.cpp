/*
 * Tests the toolkit's directory listing: case-blind mask matching, splitting a path into folder
 * and mask, and the doubly linked entry list that list_directory builds and free_directory_list
 * releases. Listed flattens each entry into name, extension and directory flag, so a whole list
 * compares with one equality and prints readably on failure. The ListDirectory fixture starts the
 * toolkit and, on teardown, frees any list a test left before stopping the toolkit.
 */
#include "toolkit/directory_list.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_folder.hpp"
#include "toolkit_env.hpp"
#include "vmem/allocator.hpp"

namespace {

using toolkit::DirectoryEntry;

struct Listed {
    std::string name, ext;
    bool directory;
    friend bool operator==(const Listed&, const Listed&) = default;
    friend std::ostream& operator<<(std::ostream& o, const Listed& l) {
        // Directories print inside angle brackets, so a failure shows <zeta|> for a folder and
        // game|.sav for a file.
        return o << (l.directory ? "<" : "") << l.name << "|" << l.ext << (l.directory ? ">" : "");
    }
};

// Follows next pointers until null, so a null head gives an empty vector.
std::vector<Listed> listed(const DirectoryEntry* e) {
    std::vector<Listed> out;
    for (; e != nullptr; e = e->next) {
        out.push_back({std::string(toolkit::entry_name(*e)), std::string(toolkit::entry_ext(*e)), toolkit::is_directory(*e)});
    }
    return out;
}

TEST(MaskMatches, WildcardsWithoutRegardToCase) {
    struct Case {
        const char* mask;
        const char* name;
        bool match;
    };
    // A mask must match the whole name: "*.sav" rejects "game.sav.bak", and "?" takes exactly one
    // character. "K*.*" still matches "kestrin", which has no dot. An empty mask matches nothing.
    const Case cases[] = {
        {"*.sav", "KESTRIN.SAV", true},  {"*.sav", "game.sav", true},     {"*.sav", "game.Sav", true},
        {"*.sav", "game.sav.bak", false}, {"*.sav", "sav", false},         {"*.*", "README", true},
        {"*.*", "a.b.c", true},           {"*", "anything.at.all", true},  {"K*.*", "kestrin", true},
        {"K*.*", "zank", false},          {"?.sav", "a.sav", true},        {"?.sav", "ab.sav", false},
        {"game.sav", "GAME.SAV", true},   {"*a*b", "xxaxxb", true},        {"*a*b", "xxaxxbx", false},
        {"", "x", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toolkit::mask_matches(c.mask, c.name), c.match) << c.mask << " / " << c.name;
    }
}

TEST(ExpandPath, ResolvesDotsSlashesAndKeepsTheMask) {
    const std::pair<const char*, const char*> cases[] = {
        {"/home/me/*.sav", "/home/me/*.sav"},
        {"/home/me/../*.sav", "/home/*.sav"},
        {"/../../*.sav", "/*.sav"},
        {"//home//./me/*.sav", "/home/me/*.sav"},
        {"/home/me/", "/home/me/*"},
        {"/home/me/..", "/home/*"},
        {"/", "/*"},
        {"/home/Mixed Case.SAV", "/home/Mixed Case.SAV"},
    };
    for (auto [in, want] : cases) EXPECT_EQ(toolkit::expand_path(in), want) << in;
    const std::string cwd = std::filesystem::current_path().string();
    EXPECT_EQ(toolkit::expand_path("x/../*.sav"), (cwd == "/" ? "" : cwd) + "/*.sav");
    EXPECT_EQ(toolkit::folder_of("/a/b/*.sav"), "/a/b/");
    EXPECT_EQ(toolkit::mask_of("/a/b/*.sav"), "*.sav");
    // A mask with no slash has an empty folder part and is its own mask.
    EXPECT_EQ(toolkit::folder_of("*.sav"), "");
    EXPECT_EQ(toolkit::mask_of("*.sav"), "*.sav");
}

class ListDirectory : public ::testing::Test {
protected:
    void SetUp() override { test_env::start_toolkit(); }
    void TearDown() override {
        toolkit::free_directory_list(list);
        test_env::stop_toolkit();
    }
    DirectoryEntry* list = nullptr;
};

TEST_F(ListDirectory, FoldersFirstThenMatchingFilesEachSortedAndRealNamesKept) {
    test_support::TempFolder t;
    t.file("KESTRIN.SAV");
    t.file("game.sav");
    t.file("notes.txt");
    t.file(".secret.sav");
    t.file("a rather long saved game name.sav");
    t.file("caf\xC3\xA9.sav");
    t.folder("zeta");
    t.folder("Alpha.dir");
    t.folder(".cache");
    // Folders are listed even though they don't match "*.sav". Names starting with a dot are left
    // out without kAttrHidden. The extension is split at the last dot, so "Alpha.dir" becomes
    // "Alpha" and ".dir". Each group is sorted without regard to case: "a rather…", "café",
    // "game", "KESTRIN".
    const int n = toolkit::list_directory(list, t.path() + "/*.sav", toolkit::kAttrArchive | toolkit::kAttrDirectory);
    const std::vector<Listed> want = {
        {"Alpha", ".dir", true},     {"zeta", "", true},          {"a rather long saved game name", ".sav", false},
        {"caf\xC3\xA9", ".sav", false}, {"game", ".sav", false}, {"KESTRIN", ".SAV", false},
    };
    EXPECT_EQ(listed(list), want);
    EXPECT_EQ(n, 6);
    // Linked both ways.
    const DirectoryEntry* last = list;
    while (last->next != nullptr) last = last->next;
    // Starts at 1 to count the last entry itself, so walking previous links back to the head
    // counts each entry once.
    int back = 1;
    for (const DirectoryEntry* e = last; e->previous != nullptr; e = e->previous) ++back;
    EXPECT_EQ(back, n);
}

TEST_F(ListDirectory, HiddenNamesOnlyWithTheHiddenAttribute) {
    test_support::TempFolder t;
    t.file(".profile");
    t.folder(".config");
    const int n = toolkit::list_directory(list, t.path() + "/*",
                                          toolkit::kAttrArchive | toolkit::kAttrDirectory | toolkit::kAttrHidden);
    const std::vector<Listed> want = {{".config", "", true}, {".profile", "", false}};
    EXPECT_EQ(listed(list), want);
    EXPECT_EQ(n, 2);
}

TEST_F(ListDirectory, AFolderThatCannotBeReadIsAnEmptyList) {
    test_support::TempFolder t;
    // A missing folder gives 0 and leaves the list null. A plain file used as a folder also gives
    // 0.
    EXPECT_EQ(toolkit::list_directory(list, t.path() + "/absent/*.sav", toolkit::kAttrDirectory), 0);
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(toolkit::list_directory(list, t.file("plain") + "/*.sav", toolkit::kAttrDirectory), 0);
}

TEST_F(ListDirectory, APathWithoutAFolderListsTheDrives) {
    test_support::TempFolder t;
    const char* old = std::getenv("HOME");
    const std::string saved = old != nullptr ? old : "";
    ::setenv("HOME", t.path().c_str(), 1);
    const int n = toolkit::list_directory(list, "*.sav", toolkit::kAttrDirectory);
    ::setenv("HOME", saved.c_str(), 1);
    ASSERT_GE(n, 2);
    EXPECT_EQ(toolkit::full_name(*list), "/");
    EXPECT_EQ(toolkit::full_name(*list->next), t.path());
    for (const DirectoryEntry* e = list; e != nullptr; e = e->next) {
        EXPECT_TRUE(toolkit::is_directory(*e));
        EXPECT_EQ(toolkit::entry_ext(*e), "") << "a drive's folder is never split";
    }
}

TEST_F(ListDirectory, FreeingTheListGivesEveryByteBack) {
    test_support::TempFolder t;
    for (int i = 0; i < 50; ++i) t.file("file" + std::to_string(i) + ".sav");
    // The listing must lower the allocator's free total, and freeing it must restore the exact
    // amount. Because free_directory_list nulls the caller's pointer, the fixture's teardown then
    // frees nothing.
    const std::uint32_t before = vmem::total_free();
    EXPECT_EQ(toolkit::list_directory(list, t.path() + "/*.sav", toolkit::kAttrArchive), 50);
    EXPECT_LT(vmem::total_free(), before);
    toolkit::free_directory_list(list);
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(vmem::total_free(), before);
}

}  // namespace
