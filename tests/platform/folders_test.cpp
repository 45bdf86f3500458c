/*
 * Tests host folder queries. read_folder must list names byte for byte with a folder flag and
 * leave out entries that cannot be loaded. home_folder must take HOME only when it is absolute,
 * and removable_mount_points must pick entries from a mount table. mounted_folders must be sorted.
 * Files are built in a TempFolder, and listings are sorted before comparison, so read_folder's own
 * order is never checked.
 */
#include "platform/folders.hpp"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_folder.hpp"

namespace {

using platform::FolderItem;

// Reduces each item to a (name, is folder) pair and sorts them, so the comparison does not depend
// on listing order.
std::vector<std::pair<std::string, bool>> sorted(const std::vector<FolderItem>& items) {
    std::vector<std::pair<std::string, bool>> out;
    for (const auto& i : items) out.emplace_back(i.name, i.folder);
    std::sort(out.begin(), out.end());
    return out;
}

TEST(Folders, ReadFolderGivesNamesAsStoredAndWhichAreFolders) {
    test_support::TempFolder t;
    t.file("Game.SAV");
    // The name has bytes above 0x7F, including 0xFF, which can never be valid UTF-8; it must come
    // back unchanged.
    t.file("caf\xC3\xA9\xFF.sav");
    t.file(".hidden");
    t.folder("Sub");
    // Links are judged by their targets: the link to Sub counts as a folder and the link to the
    // file does not. Dot-names are listed like any other.
    std::filesystem::create_directory_symlink(t / "Sub", t / "link-to-sub");
    std::filesystem::create_symlink(t / "Game.SAV", t / "link-to-game");

    const auto items = platform::read_folder(t.path());
    ASSERT_TRUE(items.has_value());
    const std::vector<std::pair<std::string, bool>> want = {
        {".hidden", false}, {"Game.SAV", false}, {"Sub", true},
        {"caf\xC3\xA9\xFF.sav", false}, {"link-to-game", false}, {"link-to-sub", true}};
    EXPECT_EQ(sorted(*items), want);
}

// A load from a pipe or a device would wait or read for ever; a link that
// leads nowhere cannot be loaded either.
TEST(Folders, PipesSocketsDevicesAndDanglingLinksAreNotListed) {
    test_support::TempFolder t;
    t.file("keep.sav");
    // None of these is listed: a named pipe, a bound Unix socket, a link to a device, a link to
    // the pipe and a link to nothing.
    ASSERT_EQ(::mkfifo((t / "pipe.sav").c_str(), 0600), 0);
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const std::string sock_path = t / "sock.sav";
    // sun_path has a fixed size, and the path must fit in it with room for the terminating zero
    // left by addr{}.
    ASSERT_LT(sock_path.size(), sizeof addr.sun_path);
    std::copy(sock_path.begin(), sock_path.end(), addr.sun_path);
    ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&addr), sizeof addr), 0);
    std::filesystem::create_symlink("/dev/null", t / "device.sav");
    std::filesystem::create_symlink(t / "pipe.sav", t / "link-to-pipe.sav");
    std::filesystem::create_symlink(t / "missing", t / "dangling.sav");

    const auto items = platform::read_folder(t.path());
    ::close(sock);
    ASSERT_TRUE(items.has_value());
    const std::vector<std::pair<std::string, bool>> want = {{"keep.sav", false}};
    EXPECT_EQ(sorted(*items), want);
}

TEST(Folders, AFolderThatCannotBeOpenedGivesNothing) {
    test_support::TempFolder t;
    EXPECT_FALSE(platform::read_folder(t / "absent").has_value());
    // t.file returns the new file's path, so a plain file is passed where a folder is expected.
    EXPECT_FALSE(platform::read_folder(t.file("plain")).has_value());
    EXPECT_TRUE(platform::is_folder(t.path()));
    EXPECT_FALSE(platform::is_folder(t / "plain"));
}

TEST(Folders, HomeFolderComesFromHomeWhenItIsAbsolute) {
    // HOME is process-wide, so its old value is kept and restored, or it is unset if it was
    // absent.
    const char* old = std::getenv("HOME");
    const std::string saved = old != nullptr ? old : "";
    ::setenv("HOME", "/somewhere/else", 1);
    EXPECT_EQ(platform::home_folder(), "/somewhere/else");
    ::setenv("HOME", "relative", 1);
    // A relative HOME is not used, and whatever is returned instead still starts with '/'.
    EXPECT_EQ(platform::home_folder().front(), '/');
    if (old != nullptr) {
        ::setenv("HOME", saved.c_str(), 1);
    } else {
        ::unsetenv("HOME");
    }
}

TEST(Folders, RemovableMountPointsAreThoseUnderMediaMntAndRunMedia) {
    // A mount table in the /proc/mounts layout, where \040 stands for a space. Kept: /media/me/USB
    // STICK, /mnt/backup (once, though it appears twice) and /run/media/me/DISK. Left out: / and
    // other system mounts, /mnt itself, /mediaserver/x (a shared prefix alone does not count), a
    // line with one field, and paths with .., ., an empty segment, a trailing slash or an escaped
    // zero byte.
    const std::string table =
        "/dev/sda1 / ext4 rw 0 0\n"
        "proc /proc proc rw 0 0\n"
        "/dev/sdb1 /media/me/USB\\040STICK vfat rw 0 0\n"
        "/dev/sdc1 /mnt/backup ext4 rw 0 0\n"
        "/dev/sdc2 /mnt ext4 rw 0 0\n"
        "/dev/sdd1 /run/media/me/DISK ext4 rw 0 0\n"
        "/dev/sde1 /mediaserver/x ext4 rw 0 0\n"
        "tmpfs /run/user/1000 tmpfs rw 0 0\n"
        "/dev/sdc1 /mnt/backup ext4 rw 0 0\n"
        "broken-line\n"
        // Not plain paths: nothing a player could open.
        "/dev/x /media/../etc ext4 rw 0 0\n"
        "/dev/x /mnt/./backup ext4 rw 0 0\n"
        "/dev/x /mnt//backup ext4 rw 0 0\n"
        "/dev/x /mnt/ ext4 rw 0 0\n"
        "/dev/x /mnt/a\\000b ext4 rw 0 0\n";
    const std::vector<std::string> want = {"/media/me/USB STICK", "/mnt/backup", "/run/media/me/DISK"};
    EXPECT_EQ(platform::removable_mount_points(table), want);
}

TEST(Folders, MountedFoldersExistAndAreSorted) {
    // This reads the real system, so only the sort order and that each entry is a folder can be
    // checked.
    const auto m = platform::mounted_folders();
    EXPECT_TRUE(std::is_sorted(m.begin(), m.end()));
    for (const auto& p : m) EXPECT_TRUE(platform::is_folder(p)) << p;
}

}  // namespace
