/*
 * Lists a folder's entries, finds the home folder and picks removable mount points out of a mount
 * table, all through POSIX calls. read_folder trusts the entry type readdir reports and stats only
 * links and unknown types, keeping folders and regular files. removable_mount_points decodes each
 * mount-point field and keeps each plain absolute path under /media, /mnt or /run/media once.
 * mounted_folders feeds it the text of the file named by mount_table_path, drops paths that are
 * not folders now and sorts the rest.
 */
#include "platform/folders.hpp"

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

namespace platform {
namespace {

struct DirCloser {
    void operator()(DIR* d) const { ::closedir(d); }
};

enum class Kind { Folder, File, Other };

// What a name in a folder is, following links: a link that leads nowhere
// counts as other.
Kind kind_at(int dir_fd, const char* name) {
    struct stat st {};
    // Flags 0 make fstatat follow links, so a link to a folder counts as Folder, and a dangling
    // link fails here and becomes Other.
    if (::fstatat(dir_fd, name, &st, 0) != 0) return Kind::Other;
    if (S_ISDIR(st.st_mode)) return Kind::Folder;
    return S_ISREG(st.st_mode) ? Kind::File : Kind::Other;
}

// A mount table field: spaces, tabs, newlines and backslashes come as
// three-digit octal escapes.
std::string decode_field(std::string_view s) {
    const auto oct = [](char c) { return c >= '0' && c <= '7'; };
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // The test i + 3 < s.size() needs all three digits present. For "\040" (size 4, i 0), 3 <
        // 4 holds and the digits give 32, a space. A backslash without three octal digits after it
        // is copied as it is.
        if (s[i] == '\\' && i + 3 < s.size() && oct(s[i + 1]) && oct(s[i + 2]) && oct(s[i + 3])) {
            out += static_cast<char>(((s[i + 1] - '0') << 6) | ((s[i + 2] - '0') << 3) | (s[i + 3] - '0'));
            i += 3;
        } else {
            out += s[i];
        }
    }
    return out;
}

std::string& mount_table_path() {
    // A function-local static, so the default exists before any caller uses it, and
    // set_mount_table_path can replace it.
    static std::string path = "/proc/self/mounts";
    return path;
}

bool under(std::string_view path, std::string_view folder) {
    // Strictly below the folder: "/media/usb" is under "/media", but neither "/media" itself nor
    // "/mediax" is.
    return path.size() > folder.size() && path.substr(0, folder.size()) == folder && path[folder.size()] == '/';
}

// A mount point as the system writes one: an absolute path of plain steps
// (none empty, "." or ".."), without NUL bytes.
bool plain_path(std::string_view path) {
    if (path.empty() || path.front() != '/' || path.find('\0') != std::string_view::npos) return false;
    std::string_view rest = path.substr(1);
    while (true) {
        // Each pass checks one step. "/" fails at once on an empty step, and "/mnt/" fails on its
        // empty last step.
        const std::size_t slash = rest.find('/');
        const std::string_view step = rest.substr(0, slash);
        if (step.empty() || step == "." || step == "..") return false;
        if (slash == std::string_view::npos) return true;
        rest = rest.substr(slash + 1);
    }
}

}  // namespace

std::optional<std::vector<FolderItem>> read_folder(const std::string& path) {
    std::unique_ptr<DIR, DirCloser> dir(::opendir(path.c_str()));
    if (!dir) {
        return std::nullopt;
    }
    const int fd = ::dirfd(dir.get());
    std::vector<FolderItem> items;
    // readdir returns null both at the end and on error. errno is cleared before each call, so a
    // nonzero value afterwards means a read error, and then the whole listing is dropped.
    errno = 0;
    while (const dirent* e = ::readdir(dir.get())) {
        const std::string_view name = e->d_name;
        if (name == "." || name == "..") continue;
        Kind kind = e->d_type == DT_DIR ? Kind::Folder : e->d_type == DT_REG ? Kind::File : Kind::Other;
        // DT_LNK and DT_UNKNOWN (file systems that leave d_type unfilled) need a stat through the
        // folder's descriptor to learn what the name is.
        if (e->d_type == DT_LNK || e->d_type == DT_UNKNOWN) {
            kind = kind_at(fd, e->d_name);
        }
        if (kind != Kind::Other) {
            items.push_back({std::string(name), kind == Kind::Folder});
        }
        errno = 0;
    }
    if (errno != 0) {
        return std::nullopt;
    }
    return items;
}

bool is_folder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string home_folder() {
    // A HOME that is unset, empty or relative falls through to the password database.
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
        return home;
    }
    if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_dir != nullptr && pw->pw_dir[0] == '/') {
        return pw->pw_dir;
    }
    return "/";
}

std::vector<std::string> removable_mount_points(std::string_view table) {
    std::vector<std::string> points;
    std::istringstream lines{std::string(table)};
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string device, mount_point;
        // Only the first two whitespace-separated fields matter, and lines with fewer are skipped.
        // The >> split stops at raw spaces, which is why a space inside a mount point must arrive
        // escaped.
        if (!(fields >> device >> mount_point)) continue;
        const std::string p = decode_field(mount_point);
        if (!plain_path(p) || !(under(p, "/media") || under(p, "/mnt") || under(p, "/run/media"))) continue;
        // The linear duplicate check keeps the first occurrence, in table order.
        if (std::find(points.begin(), points.end(), p) == points.end()) points.push_back(p);
    }
    return points;
}

void set_mount_table_path(std::string path) { mount_table_path() = std::move(path); }

std::vector<std::string> mounted_folders() {
    // A table that cannot be opened gives empty text and so an empty list.
    std::ifstream in(mount_table_path());
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<std::string> points = removable_mount_points(text.str());
    // Existence is tested only here, so removable_mount_points depends on nothing but its text.
    std::erase_if(points, [](const std::string& p) { return !is_folder(p); });
    std::sort(points.begin(), points.end());
    return points;
}

}  // namespace platform
