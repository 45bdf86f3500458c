/*
 * Moves a program into the per-user data folder. The command line's file names are first made
 * absolute against the starting folder; then the folder is created if missing, the shipped files
 * are copied in where the copy there is missing or older, and the folder becomes the current one.
 * Each copy carries the source's time of change, so the time comparison alone decides what is
 * copied later. Every step answers an empty string on success, else a message.
 */
#include "platform/user_folder.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/folders.hpp"

#ifndef ZK_DATA_FROM_PROGRAM
// A path relative to the program's own folder; the build may define another.
#define ZK_DATA_FROM_PROGRAM "../share/zank-kestrin"
#endif

namespace platform {
namespace {

namespace fs = std::filesystem;

// Empty names and absolute paths come back unchanged; otherwise, for example, "saves/a" with start
// "/work" becomes "/work/saves/a", with "." and ".." removed.
std::string anchored(const std::string& name, const std::string& start) {
    if (name.empty() || name.front() == '/') return name;
    return (fs::path(start) / name).lexically_normal().string();
}

// Copies `from` over `to` with its time of change, so that a later copy of
// the shipped file counts as newer and the player's own edits as newer still.
std::string copy_with_time(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    // The copy goes to a ".part" file that is renamed only when complete, so `to` is never left
    // half-written.
    const fs::path part = to.string() + ".part";
    fs::copy_file(from, part, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::last_write_time(part, fs::last_write_time(from, ec), ec);
    if (!ec) fs::rename(part, to, ec);
    if (ec) {
        fs::remove(part);
        return "cannot copy " + from.string() + " to " + to.string() + ": " + ec.message();
    }
    return {};
}

}  // namespace

std::string user_data_folder() {
    const char* base = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, as the base directory rules say.
    const std::string root = base != nullptr && base[0] == '/' ? std::string(base) : home_folder() + "/.local/share";
    return root + "/" + std::string(kDataFolderName);
}

std::optional<std::string> shipped_data_folder() {
    std::error_code ec;
    // The running program's path comes from the /proc link; where that cannot be read, there is no
    // shipped folder.
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return std::nullopt;
    const fs::path dir = program.parent_path();
    // The installed location is tried before the build folder's share folder.
    for (const fs::path& candidate : {dir / ZK_DATA_FROM_PROGRAM, dir / "share" / std::string(kDataFolderName)}) {
        if (is_folder(candidate.string())) return candidate.lexically_normal().string();
    }
    return std::nullopt;
}

std::string enter_data_folder(const std::string& folder, const std::optional<std::string>& shipped) {
    std::error_code ec;
    // Made private to the player, as the base directory rules ask.
    if (!is_folder(folder)) {
        fs::create_directories(folder, ec);
        if (ec) return "cannot create the data folder " + folder + ": " + ec.message();
        ::chmod(folder.c_str(), 0700);
    }
    if (shipped) {
        // A folder that cannot be read leaves the loop empty and sets ec, which is answered after
        // the loop.
        for (const fs::directory_entry& e : fs::directory_iterator(*shipped, ec)) {
            // Only regular files are copied; subfolders are not.
            if (!e.is_regular_file()) continue;
            const fs::path to = fs::path(folder) / e.path().filename();
            std::error_code missing;
            const auto have = fs::last_write_time(to, missing);
            // Because copies keep the shipped file's time, an unchanged shipped file is not copied
            // again, and a file the player edited, being newer, is kept.
            if (!missing && have >= e.last_write_time()) continue;
            // The first failed copy ends the whole step.
            if (std::string why = copy_with_time(e.path(), to); !why.empty()) return why;
        }
        if (ec) return "cannot read " + *shipped + ": " + ec.message();
    }
    if (::chdir(folder.c_str()) != 0) return "cannot enter the data folder " + folder + ": " + std::strerror(errno);
    return {};
}

void anchor_file_names(ProgramOptions& options, const std::string& start) {
    options.display.snapshot = anchored(options.display.snapshot, start);
    for (ScriptEvent& e : options.script_events) e.snapshot = anchored(e.snapshot, start);
    // Only switches marked as naming files have their values anchored.
    for (ProgramSwitchValues& s : options.switches) {
        if (!s.file_name) continue;
        for (std::string& v : s.values) v = anchored(v, start);
    }
}

std::string move_to_user_data_folder(ProgramOptions& options) {
    std::error_code ec;
    // Read before the folder is entered, since names must be anchored to where the program
    // started.
    const fs::path start = fs::current_path(ec);
    if (ec) return "cannot read the current folder: " + ec.message();
    anchor_file_names(options, start.string());
    return enter_data_folder(user_data_folder(), shipped_data_folder());
}

}  // namespace platform
