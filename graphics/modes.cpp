/*
 * Tracks the chosen adapter, graphics mode, driver family and page offsets in one file-local Modes
 * record. DetectAdapter reads the host's adapter list, auto_mode_choice turns the adapter into a
 * mode family while honouring the AllowAdapter switches, and each Select*Mode function calls
 * SetGraphicMode to set the display before installing the matching driver family and bytes per
 * line. The page functions keep the drawing page and the shown page apart. FatalGraphicsError
 * stores a message and registers exit_hook, which restores text mode and then prints that message
 * as the program exits.
 */
#include "graphics/modes.hpp"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "graphics/drawing_page.hpp"
#include "graphics/driver.hpp"
#include "graphics/graph.hpp"
#include "platform/display.hpp"
#include "platform/exit_steps.hpp"
#include "platform/host_adapters.hpp"

namespace graphics {
namespace {

struct ModeInfo {
    int width, height, planes;
};
// By graphics mode number.
constexpr ModeInfo kModes[] = {
    {720, 348, 1},  // kModeHercules720
    {640, 350, 4},  // kModeEga640
    {640, 480, 4},  // kModeVga640
    {800, 600, 4},  // kModeSvga800
    {640, 200, 1},  // kModeCga640
};

// mode stays -1 and mode_code kModeNone until a mode is set; pending holds the fatal message that
// exit_hook prints.
struct Modes {
    bool allow_cga = true, allow_ega = true, allow_vga = true, allow_hercules = true;
    std::int16_t driver = 0;
    std::int16_t mode = -1;
    bool graphics_on = false;
    std::int16_t error = 0;
    std::int16_t mode_code = kModeNone;
    std::int16_t bytes_per_line = 0;
    // The BIOS data area: video mode (449h), shown page (462h), page offset (44Eh).
    std::uint8_t bios_video_mode = 3;
    std::uint8_t bios_page = 0;
    std::uint16_t bios_page_offset = 0;
    std::uint16_t active_offset = 0;
    std::string pending;
};
Modes g;

// Restores text mode before printing, so the message lands on the text screen; a newline is
// written even when pending is empty.
void exit_hook() {
    restore_text_mode();
    std::fputs(g.pending.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// mode_code is set only here, after SetGraphicMode has returned, so a fatal error inside
// SetGraphicMode leaves it unset.
void install_family(const DriverFamily& family, std::int16_t bpl, std::int16_t code) {
    install_driver(family);
    g.bytes_per_line = bpl;
    g.mode_code = code;
}

}  // namespace

// info is cleared first; entries whose adapter is 0 are skipped, and any adapter found after the
// second pair is full is dropped.
void DetectAdapter(AdapterInfo& info) {
    info = AdapterInfo{};
    const platform::HostAdapters& host = platform::host_adapters();
    // Each adapter found goes into the first pair if it is free, else the second.
    for (const platform::AdapterFound& f : host.found) {
        if (f.adapter == 0) {
            continue;
        }
        if (info.adapter == 0) {
            info.adapter = f.adapter;
            info.display = f.display;
        } else if (info.second_adapter == 0) {
            info.second_adapter = f.adapter;
            info.second_display = f.display;
        }
    }
    // With two older adapters the BIOS video mode tells which one is active
    // (codes compared as signed bytes, so the Hercules cards count as below 4).
    auto below4 = [](std::uint8_t code) { return static_cast<std::int8_t>(code) < 4; };
    // The pair is swapped when the first display's being 1 disagrees with the BIOS text mode: BIOS
    // mode 3 gives 3 & 7 = 3, so not mono, and a first display of 1 moves to second place.
    if (info.second_adapter != 0 && below4(info.adapter) && below4(info.second_adapter)) {
        const bool mono_text = (host.bios_video_mode & 7) == 7;
        if ((info.display == 1) != mono_text) {
            std::swap(info.adapter, info.second_adapter);
            std::swap(info.display, info.second_display);
        }
    }
}

// Codes other than the four adapter modes are ignored here, and adapter_allowed reports false for
// them.
void AllowAdapter(std::int16_t code, bool allowed) {
    switch (code) {
        case kModeCga: g.allow_cga = allowed; break;
        case kModeEga: g.allow_ega = allowed; break;
        case kModeVga: g.allow_vga = allowed; break;
        case kModeHercules: g.allow_hercules = allowed; break;
        default: break;
    }
}

bool adapter_allowed(std::int16_t code) {
    switch (code) {
        case kModeCga: return g.allow_cga;
        case kModeEga: return g.allow_ega;
        case kModeVga: return g.allow_vga;
        case kModeHercules: return g.allow_hercules;
        default: return false;
    }
}

// With kDriverDetect the detected adapter picks driver and mode, and MCGA takes the CGA 640 mode.
// FatalGraphicsError ends the program through std::exit, so an out-of-range mode or a failed
// display switch never returns. On success the drawing page and both BIOS page fields go back to
// page 0.
void SetGraphicMode(std::int16_t driver, std::int16_t mode) {
    g.error = 0;
    if (driver == kDriverDetect) {
        AdapterInfo info;
        DetectAdapter(info);
        switch (info.adapter) {
            case kAdapterCga: driver = kDriverCga; mode = kModeCga640; break;
            case kAdapterEga: driver = kDriverEga; mode = kModeEga640; break;
            case kAdapterMcga: driver = kDriverMcga; mode = kModeCga640; break;
            case kAdapterVga: driver = kDriverVga; mode = kModeVga640; break;
            case kAdapterHercules:
            case kAdapterHerculesPlus:
            case kAdapterInColor: driver = kDriverHercules; mode = kModeHercules720; break;
            default: g.error = -2; break;
        }
    }
    if (mode < kModeHercules720 || mode > kModeCga640) {
        FatalGraphicsError("Mode not supported");
    }
    const ModeInfo& m = kModes[mode];
    if (platform::display_set_mode(m.width, m.height, m.planes)) {
        g.mode = mode;
        g.error = 0;
        g.graphics_on = true;
        g.driver = driver;
        // A fresh screen shows and draws on page 0.
        g.active_offset = 0;
        g.bios_page = 0;
        g.bios_page_offset = 0;
        set_drawing_page(0);
    } else {
        g.error = -1;
    }
    if (g.error != 0) {
        FatalGraphicsError("SetGraphicMode Error");
    }
}

// Each Select*Mode sets the mode first, then installs its family: 80 bytes per line for the
// 640-wide modes, 90 for Hercules (720 / 8); Hercules also records BIOS video mode 6.
void SelectEgaMode() {
    SetGraphicMode(kDriverEga, kModeEga640);
    install_family(planar_family(), 80, kModeEga);
}

void SelectVgaMode() {
    SetGraphicMode(kDriverVga, kModeVga640);
    install_family(planar_family(), 80, kModeVga);
}

void SelectHerculesMode() {
    SetGraphicMode(kDriverHercules, kModeHercules720);
    install_family(hercules_family(), 90, kModeHercules);
    g.bios_video_mode = 6;
}

void SelectCgaMode() {
    SetGraphicMode(kDriverCga, kModeCga640);
    install_family(cga_family(), 80, kModeCga);
}

// Only VGA has fallbacks, trying EGA and then CGA when VGA is not allowed; every other adapter has
// one choice or None.
ModeChoice auto_mode_choice(const AdapterInfo& info) {
    switch (info.adapter) {
        case kAdapterEga:
            return g.allow_ega ? ModeChoice::Ega : ModeChoice::None;
        case kAdapterVga:
            if (g.allow_vga) return ModeChoice::Vga;
            if (g.allow_ega) return ModeChoice::Ega;
            if (g.allow_cga) return ModeChoice::Cga;
            return ModeChoice::None;
        case kAdapterCga:
        case kAdapterMcga:
            return g.allow_cga ? ModeChoice::Cga : ModeChoice::None;
        case kAdapterHercules:
        case kAdapterHerculesPlus:
        case kAdapterInColor:
            return g.allow_hercules ? ModeChoice::Hercules : ModeChoice::None;
        default:
            return ModeChoice::None;
    }
}

// If no choice set a mode, mode_code is still below 0 and the program prints a message and exits
// with status 99.
void AutoSelectMode() {
    AdapterInfo info;
    DetectAdapter(info);
    switch (auto_mode_choice(info)) {
        case ModeChoice::Ega: SelectEgaMode(); break;
        case ModeChoice::Vga: SelectVgaMode(); break;
        case ModeChoice::Hercules: SelectHerculesMode(); break;
        case ModeChoice::Cga: SelectCgaMode(); break;
        case ModeChoice::None: break;
    }
    if (g.mode_code < 0) {
        std::fputs("Sorry, this program will not run on this monitor.\n", stderr);
        std::exit(99);
    }
}

// Both return 0 before any mode is set; the VGA 640 mode gives 639 and 479.
std::int16_t GetMaxX() { return g.mode >= 0 ? static_cast<std::int16_t>(kModes[g.mode].width - 1) : 0; }
std::int16_t GetMaxY() { return g.mode >= 0 ? static_cast<std::int16_t>(kModes[g.mode].height - 1) : 0; }
std::int16_t active_mode_code() { return g.mode_code; }
bool monochrome_mode() { return g.mode_code == kModeCga || g.mode_code == kModeHercules; }
std::int16_t bytes_per_line() { return g.bytes_per_line; }
std::int16_t graph_error() { return g.error; }
void set_graph_error(std::int16_t code) { g.error = code; }
std::int16_t current_driver() { return g.driver; }
std::int16_t current_graphics_mode() { return g.mode; }

// Page 1 draws at offset 0x8000; any other value, such as 2 or -1, means page 0.
void SetActivePage(std::int16_t page) {
    g.active_offset = page == 1 ? 0x8000 : 0;
    set_drawing_page(page == 1 ? 1 : 0);
}

// bios_page keeps the raw argument while the shown page and offset use p, so SetVisualPage(2)
// shows page 0 but GetVisualPage returns 2, and ToggleVisualPage then moves to page 1.
void SetVisualPage(std::int16_t page) {
    const int p = page == 1 ? 1 : 0;
    // The CGA screen has one page: nothing is switched.
    if (g.mode_code != kModeCga) {
        platform::display_show_page(p);
    }
    g.bios_page = static_cast<std::uint8_t>(page);
    g.bios_page_offset = p == 1 ? 0x8000 : 0;
}

std::int16_t GetVisualPage() { return g.bios_page; }
std::int16_t GetActivePage() { return g.active_offset != 0 ? 1 : 0; }
void ToggleActivePage() { SetActivePage(GetActivePage() == 1 ? 0 : 1); }
void ToggleVisualPage() { SetVisualPage(GetVisualPage() == 1 ? 0 : 1); }

// CGA and VGA are switched off first, so a fallback to AutoSelectMode on a VGA adapter picks EGA.
// Parameters are compared upper-cased ("/hgc" matches "/HGC"), unknown ones are ignored, and the
// loop stops once a mode is set; if mode_code is already set on entry, no mode is selected at all.
void select_mode_from_command_line(std::span<const std::string_view> parameters) {
    AllowAdapter(kModeCga, false);
    AllowAdapter(kModeVga, false);
    for (std::string_view p : parameters) {
        if (g.mode_code >= 0) {
            break;
        }
        std::string upper(p);
        std::transform(upper.begin(), upper.end(), upper.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        if (upper == "/EGA") {
            SelectEgaMode();
        } else if (upper == "/HGC") {
            SelectHerculesMode();
        }
    }
    if (g.mode_code < 0) {
        AutoSelectMode();
    }
}

void select_mode_from_command_line(const std::vector<std::string>& parameters) {
    // The views point into the caller's strings, which live until the call returns.
    const std::vector<std::string_view> params(parameters.begin(), parameters.end());
    select_mode_from_command_line(params);
}

// Keeps at most 255 characters; the message is printed by exit_hook during std::exit, after text
// mode is back.
void FatalGraphicsError(std::string_view message) {
    g.pending.assign(message.substr(0, 255));
    install_exit_hook();
    std::exit(1);
}

const std::string& pending_fatal_message() { return g.pending; }

void install_exit_hook() {
    // The display state must outlive the hook: touch it before registering.
    (void)platform::display_in_graphics();
    platform::set_exit_step(platform::ExitStep::Screen, &exit_hook);
}

// graphics_on makes repeated calls harmless, so both exit_hook and reset_modes_for_tests can call
// this.
void restore_text_mode() {
    if (g.graphics_on) {
        platform::display_restore_text();
        g.graphics_on = false;
    }
}

// Text mode is restored before the record is cleared, because clearing drops graphics_on; then the
// planar family, page 0, replace mode, solid lines, graph state and a hidden pointer are set
// again.
void reset_modes_for_tests() {
    restore_text_mode();
    g = Modes{};
    install_driver(planar_family());
    set_drawing_page(0);
    SetWriteMode(kReplace);
    SetLinePattern(0xFF);
    reset_graph_state();
    pointer_state().shown = false;
}

}  // namespace graphics
