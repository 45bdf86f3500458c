// The browser page's storage of the site (kept by the browser): the one
// folder where both games keep their files, and the ways a player takes
// files out of it and brings them in.  A desktop build has no such storage:
// its folder is empty there and files cannot be brought in.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace platform {

// The storage's folder with its closing "/" ("/zank-kestrin/" in a page,
// set by the web back end; tests may set one), empty on the desktop.
const std::string& site_storage_folder();
void set_site_storage_folder(std::string folder);
// What the player sees of that folder: the file window's title row shows
// the folder under this name.
inline constexpr std::string_view kSiteStorageName = "saved games";

// Files in and out (a page only; false, and nothing done, elsewhere).
bool files_can_move();
// Downloads one file under its name.
void export_file(std::string_view name, std::span<const std::uint8_t> bytes);
// Downloads every file of the storage in one archive (zip).
void export_site_storage();

// What the program says of a file brought in, by its name in the storage
// and its bytes: taken, refused (not what its name says, e.g. a saved game
// that Load would refuse), or not one the program knows.
enum class ImportVerdict { Take, Refuse, Unknown };
using ImportCheck = ImportVerdict (*)(std::string_view name, std::span<const std::uint8_t> bytes);
// The check the page's own Import button uses as well (nullptr: none).
void set_import_check(ImportCheck check);
ImportVerdict check_import(std::string_view name, std::span<const std::uint8_t> bytes);

// Asks the player for files (a saved game, or an archive of the storage)
// and brings them in, each through the check: a refused file is not
// written, and one that would replace a different file of the same name is
// written only if the player says so.  Waits until the player has chosen.
struct ImportSummary {
    bool chosen = false;  // false: the player chose nothing
    int taken = 0;        // files written (or already there, the same)
    int refused = 0;      // refused by the check, or not a file the page takes
    int kept = 0;         // the player kept the file of the storage
    std::string first_taken;  // the name in the storage of the first taken
};
ImportSummary import_files();

}  // namespace platform
