/*
 * Holds the process-wide adapter setting and parses adapter names into it. parse_host_adapters
 * splits at the first '+', looks each half up in a fixed name table and writes out only when every
 * part is known. The starting BIOS mode follows the first adapter's display.
 */
#include "platform/host_adapters.hpp"

#include <string>

namespace platform {
namespace {

HostAdapters g_adapters;

bool parse_one(std::string_view name, AdapterFound& out) {
    struct Entry {
        std::string_view name;
        AdapterFound found;
    };
    // Each pair is an adapter code and a display code, as AdapterFound describes them.
    static constexpr Entry kNames[] = {
        {"vga", {5, 5}},  {"ega", {3, 3}},        {"ega-mono", {3, 1}}, {"mcga", {4, 5}}, {"cga", {2, 2}},
        {"hgc", {0x80, 1}}, {"hgc-plus", {0x81, 1}}, {"incolor", {0x82, 3}}, {"mda", {1, 1}}, {"none", {0, 0}},
    };
    for (const Entry& e : kNames) {
        if (e.name == name) {
            out = e.found;
            return true;
        }
    }
    return false;
}

}  // namespace

const HostAdapters& host_adapters() { return g_adapters; }
void set_host_adapters(const HostAdapters& adapters) { g_adapters = adapters; }

bool parse_host_adapters(std::string_view text, HostAdapters& out) {
    HostAdapters h;
    // Clearing found makes a single name leave the second adapter as none rather than the default
    // VGA.
    h.found = {};
    const std::size_t plus = text.find('+');
    if (!parse_one(text.substr(0, plus), h.found[0])) {
        return false;
    }
    // Everything after the first '+' must be one name: "ega+hgc+cga" fails, since "hgc+cga" has no
    // entry.
    if (plus != std::string_view::npos && !parse_one(text.substr(plus + 1), h.found[1])) {
        return false;
    }
    // The first adapter named is the active one at start.
    h.bios_video_mode = h.found[0].display == 1 ? 7 : 3;
    out = h;
    return true;
}

}  // namespace platform
