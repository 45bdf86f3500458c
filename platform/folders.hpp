// Folders of the host's file system as the file selection window sees them:
// the names in one folder, the user's home folder and the mounted file
// systems a user would open (USB sticks, other disks).  Names are bytes as
// the file system keeps them; nothing here changes their case or encoding.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct FolderItem {
    std::string name;
    bool folder = false;  // a directory, or a link to one; else a regular file
};

// The folders and regular files in a folder (links followed), "." and ".."
// left out, in the order the file system gives them.  Pipes, sockets,
// devices and links that lead nowhere are not listed: opening one for a
// load could wait for ever or read without end.  Nothing when the folder
// cannot be opened or read.
std::optional<std::vector<FolderItem>> read_folder(const std::string& path);

// Whether the path names a folder (following links).
bool is_folder(const std::string& path);

// The user's home folder: HOME when it is an absolute path, else the
// password database; "/" when neither answers.
std::string home_folder();

// Mount points of the mounted file systems under /media, /mnt and
// /run/media that exist as folders now, sorted, each once.
std::vector<std::string> mounted_folders();
// The mount table mounted_folders reads ("/proc/self/mounts"; tools that
// make pictures independent of the machine give an empty file).
void set_mount_table_path(std::string path);
// The mount points under those three folders named in a mount table in the
// format of /proc/self/mounts (octal escapes such as \040 decoded), in table
// order, each once; the existence test is left to the caller.  A line whose
// mount point is not a plain absolute path (an empty, "." or ".." step, a
// NUL byte) names nothing a player could open and is passed over.
std::vector<std::string> removable_mount_points(std::string_view mount_table);

}  // namespace platform
