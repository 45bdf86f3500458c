// The display adapters the host machine pretends to have.  A modern host has
// no adapter to probe; by default it offers a VGA-class colour adapter.  A
// setting (tests, the --adapter switch) simulates other machines: Hercules,
// CGA, MDA-only, or two adapters at once.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace platform {

struct AdapterFound {
    std::uint8_t adapter = 0;  // 1 MDA, 2 CGA, 3 EGA, 4 MCGA, 5 VGA, 80h-82h Hercules
    std::uint8_t display = 0;  // 1 mono, 2 CGA colour, 3 EGA colour, 4 analog mono, 5 analog colour
};

struct HostAdapters {
    // Adapters in the order the probes find them (adapter 0 = none).
    std::array<AdapterFound, 2> found{{{5, 5}, {0, 0}}};
    // The BIOS video mode at start (7 when a monochrome text screen is
    // active); it decides which of two adapters is the active one.
    std::uint8_t bios_video_mode = 3;
};

const HostAdapters& host_adapters();
void set_host_adapters(const HostAdapters& adapters);

// Names: vga, ega, ega-mono, mcga, cga, hgc, hgc-plus, incolor, mda, none;
// two adapters joined by '+' ("ega+hgc"): the first is the active one.
bool parse_host_adapters(std::string_view text, HostAdapters& out);

}  // namespace platform
