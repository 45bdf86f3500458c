/*
 * Holds one process-wide display state: two pages of planar pixel memory, the shown page, the
 * monochrome look and a copy of what was last presented. Drawing code writes straight into the
 * planes through display_plane. display_present compares the shown page with the presented copy,
 * converts only the changed byte-aligned rectangle to ARGB in a cached frame, and hands that frame
 * to the host. Pixels are decoded through kSpread, which turns one plane byte into eight one-byte
 * pixels; OR-ing each plane shifted by its index then builds the colour numbers. display_set_mode
 * must run before any page exists, and display_restore_text releases the pages, writing the
 * snapshot PNG first when one is set.
 */
#include "platform/display.hpp"

#include <algorithm>
#include <bit>
#include <array>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

#include "platform/clock.hpp"
#include "platform/display_options.hpp"
#include "platform/exit_steps.hpp"
#include "platform/host.hpp"
#include "platform/png_writer.hpp"
#include "platform/scripted_events.hpp"

namespace platform {
namespace {

// The palette is indexed by colour number 0..15, with each entry as 0xRRGGBB.
constexpr std::array<std::uint32_t, 16> kPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// Reached only through state(). Each page holds all of its planes one after the other, each plane
// display_plane_bytes long.
struct Display {
    DisplayGeometry geometry;
    bool graphics = false;
    std::array<std::vector<std::uint8_t>, 2> pages;  // planes one after the other
    // shown is always 0 or 1.
    int shown = 0;
    MonoLook look = MonoLook::White;
    std::string title = "zk";
    // What was presented last, to present only on change.
    std::vector<std::uint8_t> presented;
    // A value of -1 means nothing comparable has been presented, so the next presentation converts
    // the whole screen.
    int presented_page = -1;
    // Used for the 16 ms limit between unforced presentations.
    std::uint64_t presented_at_us = 0;
    // The frame is kept between presentations so that only a changed rectangle needs converting.
    std::vector<std::uint32_t> frame;  // the shown page as the window has it
};

Display& state() {
    static Display d;
    return d;
}

std::uint32_t mono_rgb(MonoLook look) {
    switch (look) {
        case MonoLook::Green: return 0x33FF66;
        case MonoLook::Amber: return 0xFFB000;
        case MonoLook::White: break;
    }
    // White is the default, including for any value outside the three looks.
    return 0xFFFFFF;
}

// Each byte of a plane spread to eight bytes of 0 or 1, leftmost pixel in
// the lowest-addressed byte.
constexpr std::array<std::uint64_t, 256> make_spread() {
    std::array<std::uint64_t, 256> t{};
    for (unsigned b = 0; b < 256; ++b) {
        std::uint64_t v = 0;
        for (unsigned i = 0; i < 8; ++i) {
            if ((b >> (7 - i)) & 1u) {
                // Bit 7 (the leftmost pixel) lands in byte 0. For example, 0xA0 sets bytes 0 and 2
                // to 1, giving 0x10001.
                v |= std::uint64_t{1} << (8 * i);
            }
        }
        t[b] = v;
    }
    return t;
}
constexpr std::array<std::uint64_t, 256> kSpread = make_spread();
static_assert(std::endian::native == std::endian::little, "the spread table assumes a little-endian host");

// Pixel values of the shown page, one byte each.
void shown_values(std::vector<std::uint8_t>& out) {
    const Display& d = state();
    const DisplayGeometry& g = d.geometry;
    const std::size_t bytes = display_plane_bytes();
    // The output always has width*height bytes; without graphics they all stay 0.
    out.assign(bytes * 8, 0);
    if (!d.graphics) {
        return;
    }
    const std::uint8_t* page = d.pages[static_cast<std::size_t>(d.shown)].data();
    for (std::size_t i = 0; i < bytes; ++i) {
        std::uint64_t v = 0;
        for (int p = 0; p < g.planes; ++p) {
            // Each spread byte is 0 or 1, so shifting by p puts plane p's bit into bit p of every
            // pixel byte; with four planes each byte ends up a colour number 0..15.
            v |= kSpread[page[bytes * static_cast<std::size_t>(p) + i]] << p;
        }
        std::memcpy(out.data() + 8 * i, &v, 8);  // little-endian host: byte 0 = leftmost
    }
}

// The smallest rectangle holding every pixel that differs between two
// copies of a page (whole bytes across: x and w are multiples of 8); empty
// when they are equal.
FrameRect changed_rect(const std::vector<std::uint8_t>& before, const std::vector<std::uint8_t>& now) {
    // Equal copies return the empty rectangle at once, without a scan.
    if (before == now) {
        return {};
    }
    const DisplayGeometry& g = state().geometry;
    const auto row_bytes = static_cast<std::size_t>(g.bytes_per_row);
    const std::size_t plane_bytes = display_plane_bytes();
    // The bounds start inverted so that the first differing row sets them.
    int top = g.height, bottom = -1, left = g.bytes_per_row, right = -1;
    for (int p = 0; p < g.planes; ++p) {
        for (int y = 0; y < g.height; ++y) {
            // Rows of every plane are compared, and a difference in any plane widens the same
            // rectangle.
            const std::size_t at = plane_bytes * static_cast<std::size_t>(p) + row_bytes * static_cast<std::size_t>(y);
            const std::uint8_t* a = before.data() + at;
            const std::uint8_t* b = now.data() + at;
            if (std::memcmp(a, b, row_bytes) == 0) {
                continue;
            }
            int first = 0;
            // These scans need no bounds check, because memcmp has already found a differing byte
            // in this row.
            while (a[first] == b[first]) {
                ++first;
            }
            int last = g.bytes_per_row - 1;
            while (a[last] == b[last]) {
                --last;
            }
            top = std::min(top, y);
            bottom = std::max(bottom, y);
            left = std::min(left, first);
            right = std::max(right, last);
        }
    }
    if (bottom < 0) {
        return {};
    }
    // Byte columns become pixels: bytes 3..5 on rows 10..12 give x 24, w 24, y 10, h 3.
    return {left * 8, top, (right - left + 1) * 8, bottom - top + 1};
}

// The pixels of the shown page inside r (whole bytes across) as 0xAARRGGBB
// into a frame of the screen's size (black without a graphics screen).
void convert_rect(const FrameRect& r, std::vector<std::uint32_t>& frame) {
    const Display& d = state();
    const DisplayGeometry& g = d.geometry;
    // An empty rectangle converts nothing.
    if (r.w <= 0 || r.h <= 0) {
        return;
    }
    if (!d.graphics) {
        // Without graphics, the whole frame turns opaque black, not just r.
        std::fill(frame.begin(), frame.end(), 0xFF000000u);
        return;
    }
    // The opaque palette is built on each call from display_rgb, so the current monochrome look
    // applies.
    std::array<std::uint32_t, 16> argb{};
    for (int c = 0; c < 16; ++c) {
        argb[static_cast<std::size_t>(c)] = 0xFF000000u | display_rgb(c);
    }
    const std::size_t plane_bytes = display_plane_bytes();
    const std::uint8_t* page = d.pages[static_cast<std::size_t>(d.shown)].data();
    const int first = r.x / 8;
    // r is widened to whole bytes: x 10, w 4 gives first 1 and end (10+4+7)/8 = 2, converting
    // pixels 8..15.
    const int end = (r.x + r.w + 7) / 8;
    for (int y = r.y; y < r.y + r.h; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(g.bytes_per_row);
        std::uint32_t* out = frame.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(g.width);
        for (int c = first; c < end; ++c) {
            std::uint64_t v = 0;
            for (int p = 0; p < g.planes; ++p) {
                v |= kSpread[page[plane_bytes * static_cast<std::size_t>(p) + row + static_cast<std::size_t>(c)]] << p;
            }
            std::uint32_t* px = out + 8 * c;
            for (int k = 0; k < 8; ++k) {
                // Byte k of v is pixel k from the left, and & 15 takes its colour number.
                px[k] = argb[(v >> (8 * k)) & 15u];
            }
        }
    }
}

}  // namespace

// colour & 15 keeps any int inside the palette.
std::uint32_t standard_palette(int colour) { return kPalette[static_cast<std::size_t>(colour & 15)]; }

bool display_set_mode(int width, int height, int planes) {
    Display& d = state();
    // The width must fill whole bytes, and only 1 or 4 planes are accepted. A rejected call
    // changes no state.
    if (width <= 0 || height <= 0 || (width % 8) != 0 || (planes != 1 && planes != 4)) {
        return false;
    }
    // A failed window leaves the previous geometry and pages untouched.
    if (!host().open_window(width, height)) {
        return false;
    }
    d.geometry = DisplayGeometry{width, height, planes, width / 8};
    const std::size_t bytes = display_plane_bytes() * static_cast<std::size_t>(planes);
    for (auto& page : d.pages) {
        page.assign(bytes, 0);
    }
    d.shown = 0;
    d.graphics = true;
    // Clearing the presented copy and page makes the forced presentation below show the zeroed
    // page in full.
    d.presented.clear();
    d.presented_page = -1;
    display_present(true);
    return true;
}

void display_restore_text() {
    Display& d = state();
    const std::string& snapshot = display_options().snapshot;
    // The snapshot is written before the pages go, and only while a graphics screen is up. A
    // failure is printed and sets a failing exit status, but the close still goes ahead.
    if (d.graphics && !snapshot.empty() && !display_write_png(snapshot)) {
        std::fprintf(stderr, "%s: could not write %s\n", d.title.c_str(), snapshot.c_str());
        set_exit_failure();
    }
    host().close_window();
    d.graphics = false;
    for (auto& page : d.pages) {
        page.clear();
        // shrink_to_fit asks for the memory to be returned, not only for the vectors to be
        // emptied.
        page.shrink_to_fit();
    }
    d.presented.clear();
    d.presented_page = -1;
}

bool display_in_graphics() { return state().graphics; }
const DisplayGeometry& display_geometry() { return state().geometry; }

std::size_t display_plane_bytes() {
    const DisplayGeometry& g = state().geometry;
    return static_cast<std::size_t>(g.bytes_per_row) * static_cast<std::size_t>(g.height);
}

std::uint8_t* display_plane(int page, int plane) {
    Display& d = state();
    // Pages are 0 and 1 only; planes must be below the mode's count.
    if (!d.graphics || page < 0 || page > 1 || plane < 0 || plane >= d.geometry.planes) {
        return nullptr;
    }
    return d.pages[static_cast<std::size_t>(page)].data() + display_plane_bytes() * static_cast<std::size_t>(plane);
}

// Any value other than 1 selects page 0.
void display_show_page(int page) { state().shown = page == 1 ? 1 : 0; }
int display_shown_page() { return state().shown; }

int display_pixel(int page, int x, int y) {
    const DisplayGeometry& g = state().geometry;
    if (x < 0 || y < 0 || x >= g.width || y >= g.height) {
        return 0;
    }
    int v = 0;
    for (int p = 0; p < g.planes; ++p) {
        const std::uint8_t* plane = display_plane(page, p);
        // The plane is null when no graphics mode is set, so 0 comes back.
        if (plane == nullptr) {
            return 0;
        }
        const std::uint8_t byte = plane[static_cast<std::size_t>(y) * static_cast<std::size_t>(g.bytes_per_row) +
                                        static_cast<std::size_t>(x >> 3)];
        // Pixel x is bit 7 - x%8 of byte x/8; for example, x 10 reads bit 5 of byte 1.
        v |= ((byte >> (7 - (x & 7))) & 1) << p;
    }
    return v;
}

void display_set_mono_look(MonoLook look) {
    state().look = look;
    // Resetting presented_page makes the next presentation redraw the whole screen in the new
    // colour.
    state().presented_page = -1;
}
MonoLook display_mono_look() { return state().look; }

std::uint32_t display_rgb(int value) {
    const Display& d = state();
    if (d.geometry.planes == 1) {
        // Monochrome uses only bit 0 of the value: set pixels take the look's colour and the rest
        // are black.
        return (value & 1) != 0 ? mono_rgb(d.look) : 0x000000;
    }
    return standard_palette(value);
}

bool display_write_png(const std::string& path) {
    const Display& d = state();
    if (!d.graphics) {
        return false;
    }
    std::vector<std::uint8_t> values;
    shown_values(values);
    std::vector<std::uint32_t> palette;
    // A 1-plane screen gets a two-entry palette, and a 4-plane screen a 16-entry one.
    const int colours = d.geometry.planes == 1 ? 2 : 16;
    for (int c = 0; c < colours; ++c) {
        palette.push_back(display_rgb(c));
    }
    return write_indexed_png(path, d.geometry.width, d.geometry.height, values, palette);
}

std::string reserve_screenshot_name(const std::string& prefix) {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char stamp[32];
    // Local time stamps the name; further names within the same second get numbers 2 to 999.
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    for (int n = 1; n < 1000; ++n) {
        std::string name = prefix + "-" + stamp;
        if (n > 1) {
            name += '-';
            name += std::to_string(n);
        }
        name += ".png";
        // "x": fails when the file exists, so an earlier shot is never overwritten.
        if (std::FILE* f = std::fopen(name.c_str(), "wbx")) {
            std::fclose(f);
            return name;
        }
    }
    // An empty string comes back when none of the 999 names for this second could be created.
    return {};
}

void display_set_title(const std::string& title) { state().title = title; }
const std::string& display_title() { return state().title; }

bool display_presentation_due() {
    const Display& d = state();
    if (!d.graphics || !host().window_open()) {
        return false;
    }
    // A presentation is due after a page switch, or when the shown page's bytes differ from the
    // presented copy.
    return d.presented_page != d.shown || d.presented != d.pages[static_cast<std::size_t>(d.shown)];
}

int window_wait_ms(std::uint64_t max_us, std::uint64_t now_us) {
    std::uint64_t wait = max_us;
    if (display_presentation_due()) {
        // A change waits for its frame slot, not for the next event.
        wait = std::min<std::uint64_t>(wait, 17000);
    }
    if (const auto next = next_scripted_event_us()) {
        // A scripted event that is already due makes the wait 0.
        wait = std::min(wait, *next > now_us ? *next - now_us : 0);
    }
    // Microseconds round up to whole milliseconds, capped at 1000; for example, 2500 us becomes 3.
    return static_cast<int>(std::min<std::uint64_t>((wait + 999) / 1000, 1000));
}

void display_present(bool force) {
    Display& d = state();
    if (!d.graphics || !host().window_open()) {
        return;
    }
    const std::uint64_t now = now_us();
    // An unforced call within 16 ms of the last presentation does nothing. The page stays due, so
    // a later call catches up.
    if (!force && now - d.presented_at_us < 16000) {
        return;
    }
    const DisplayGeometry& g = d.geometry;
    const std::vector<std::uint8_t>& page = d.pages[static_cast<std::size_t>(d.shown)];
    const std::size_t pixels = static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height);
    FrameRect changed{0, 0, g.width, g.height};
    // A partial update happens only when the same page was presented before at the same size and
    // the frame is already allocated. Otherwise the full screen is converted.
    if (!force && d.presented_page == d.shown && d.presented.size() == page.size() && d.frame.size() == pixels) {
        // Only what changed is converted, and the window told so.
        changed = changed_rect(d.presented, page);
        if (changed.w == 0) {
            return;
        }
    }
    // The presented copy is updated before the host call, so display_presentation_due turns false.
    d.presented = page;
    d.presented_page = d.shown;
    d.presented_at_us = now;
    d.frame.resize(pixels);
    convert_rect(changed, d.frame);
    host().show_frame(d.frame, changed);
}

void display_frame_argb(std::vector<std::uint32_t>& out) {
    const DisplayGeometry& g = state().geometry;
    out.resize(static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height));
    // The whole screen is always converted here, independent of what was presented.
    convert_rect({0, 0, g.width, g.height}, out);
}

}  // namespace platform
