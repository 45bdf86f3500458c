// Names and paths as the file window takes them from the disk and from the
// user: any bytes give a drawable name no longer than themselves, a mask
// match that ends, and an expanded path of plain folder steps.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "toolkit/directory_list.hpp"
#include "toolkit/file_window.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const std::string shown = toolkit::drawable_name(bytes);
    if (shown.size() > bytes.size()) std::abort();
    for (char c : shown) {
        if (c < ' ' || c > '~') std::abort();
    }

    const std::size_t cut = bytes.find('\0');
    const std::string_view mask = bytes.substr(0, cut);
    const std::string_view name = cut == std::string_view::npos ? std::string_view{} : bytes.substr(cut + 1);
    (void)toolkit::mask_matches(mask.substr(0, 64), name.substr(0, 64));

    const std::string path = toolkit::expand_path("/" + std::string(mask));
    if (path.empty() || path.front() != '/') std::abort();
    const std::string_view folder = toolkit::folder_of(path);
    if (folder.find("//") != std::string_view::npos || folder.find("/./") != std::string_view::npos ||
        folder.find("/../") != std::string_view::npos) {
        std::abort();
    }
    if (toolkit::mask_of(path).empty()) std::abort();
    return 0;
}
