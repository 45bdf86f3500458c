// The mount table that the file window's drive list reads, on arbitrary
// bytes: every point named is a plain absolute path under /media, /mnt or
// /run/media, named once.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/folders.hpp"

namespace {

// Aborting makes the fuzzer record the input as a crash, with the broken rule printed first.
void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

// The folder must be followed by '/' and at least one more character. "/media/x" passes, while
// "/media/" and "/mediax" fail.
bool starts_with_folder(std::string_view p, std::string_view folder) {
    return p.size() > folder.size() + 1 && p.substr(0, folder.size()) == folder && p[folder.size()] == '/';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Tables larger than 64 KiB are skipped.
    if (size > 1 << 16) return 0;
    const std::string_view table(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> points = platform::removable_mount_points(table);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const std::string& p = points[i];
        check(starts_with_folder(p, "/media") || starts_with_folder(p, "/mnt") || starts_with_folder(p, "/run/media"),
              "under /media, /mnt or /run/media");
        check(p.find('\0') == std::string::npos, "no NUL byte");
        // p is never empty here, because the folder check has already passed, so back() is valid.
        check(p.back() != '/' && p.find("//") == std::string::npos, "no empty step");
        check(p.find("/./") == std::string::npos && p.find("/../") == std::string::npos &&
                  !p.ends_with("/.") && !p.ends_with("/.."),
              "no . or .. step");
        // Only later entries are searched, so each pair of points is compared once.
        check(std::find(points.begin() + static_cast<std::ptrdiff_t>(i) + 1, points.end(), p) == points.end(),
              "each point once");
    }
    return 0;
}
