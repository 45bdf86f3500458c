/*
 * Keeps the storage folder and the import check as this file's own state, set once and read by
 * everyone. In a page build, export and import go out to the page's script functions, and the page
 * calls back into zk_web_check_import for each file it brings in, which runs the installed check.
 * On the desktop every file operation does nothing.
 */
#include "platform/site_storage.hpp"

#include <utility>

#ifdef __EMSCRIPTEN__
#include <array>

#include <emscripten/emscripten.h>

#include "platform/web_host.hpp"

extern "C" {
// web_host.js
void zk_web_export_storage();
// Writes taken, refused, kept and chosen, then the first taken name (at most
// `name_size` bytes with its NUL).
void zk_web_import_files(std::int32_t* counts, char* name, int name_size);

// Called by the page for every file brought in: an ImportVerdict.
EMSCRIPTEN_KEEPALIVE int zk_web_check_import(const char* name, const std::uint8_t* bytes, int size);
}
#endif

namespace platform {
namespace {
std::string g_folder;
ImportCheck g_check = nullptr;
}  // namespace

const std::string& site_storage_folder() { return g_folder; }
void set_site_storage_folder(std::string folder) { g_folder = std::move(folder); }

void set_import_check(ImportCheck check) { g_check = check; }

ImportVerdict check_import(std::string_view name, std::span<const std::uint8_t> bytes) {
    // With no check installed, every file comes back Unknown.
    return g_check != nullptr ? g_check(name, bytes) : ImportVerdict::Unknown;
}

#ifdef __EMSCRIPTEN__

bool files_can_move() { return true; }

void export_file(std::string_view name, std::span<const std::uint8_t> bytes) { web_download(name, bytes); }

void export_site_storage() { zk_web_export_storage(); }

ImportSummary import_files() {
    std::array<std::int32_t, 4> counts{};
    std::array<char, 256> name{};
    // The page fills the counts in the order taken, refused, kept, chosen, and writes at most 256
    // bytes of the name, its NUL included.
    zk_web_import_files(counts.data(), name.data(), static_cast<int>(name.size()));
    ImportSummary s;
    s.taken = counts[0];
    s.refused = counts[1];
    s.kept = counts[2];
    s.chosen = counts[3] != 0;
    // Copies the name up to its first NUL, so a name the page left empty gives an empty string.
    s.first_taken = name.data();
    return s;
}

#else

bool files_can_move() { return false; }
void export_file(std::string_view, std::span<const std::uint8_t>) {}
void export_site_storage() {}
ImportSummary import_files() { return {}; }

#endif

}  // namespace platform

#ifdef __EMSCRIPTEN__
extern "C" int zk_web_check_import(const char* name, const std::uint8_t* bytes, int size) {
    // A negative size from the page becomes an empty span rather than a huge one.
    const std::span<const std::uint8_t> data(bytes, static_cast<std::size_t>(size > 0 ? size : 0));
    return static_cast<int>(platform::check_import(name, data));
}
#endif
