/*
 * Holds the drawing state shared by the driver families and the text code: the installed family,
 * write mode, line pattern, drawing page, bitmap font and glyph row-shift seed, each a file-local
 * variable behind a setter and getter. The monochrome colour map and the pointer state are
 * function-local statics returned by reference, so all callers change one object.
 */
#include "graphics/driver.hpp"

#include "graphics/drawing_page.hpp"
#include "graphics/font_record.hpp"

namespace graphics {
namespace {

const DriverFamily* g_driver = nullptr;
std::uint16_t g_write_mode = kReplace;
std::uint8_t g_line_pattern = 0xFF;
int g_drawing_page = 0;
const FontRecord* g_font = nullptr;
std::uint16_t g_shift_seed = 0;

}  // namespace

// With nothing installed the planar family is used.
const DriverFamily& driver() { return g_driver != nullptr ? *g_driver : planar_family(); }
void install_driver(const DriverFamily& family) { g_driver = &family; }

void SetWriteMode(std::uint16_t mode) { g_write_mode = mode; }
std::uint16_t GetWriteMode() { return g_write_mode; }
void SetLinePattern(std::uint8_t pattern) { g_line_pattern = pattern; }
std::uint8_t GetLinePattern() { return g_line_pattern; }

std::array<std::uint8_t, 16>& mono_colour_map() {
    static std::array<std::uint8_t, 16> map = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF,
                                               0x00, 0xFF, 0xFF, 0xFF, 0x00, 0xFF, 0xAA, 0xFF};
    return map;
}

PointerState& pointer_state() {
    // The lambda runs once, on the first call; later calls return the same object.
    static PointerState state = [] {
        PointerState s;
        // Until the input layer sets a shape the pointer is transparent.
        for (int r = 0; r < 16; ++r) {
            s.shape[static_cast<std::size_t>(r)] = 0xFFFF;
        }
        return s;
    }();
    return state;
}

// Any value other than 1 selects page 0.
void set_drawing_page(int page) { g_drawing_page = page == 1 ? 1 : 0; }
int drawing_page() { return g_drawing_page; }

void set_current_bitmap_font(const FontRecord* font) { g_font = font; }
const FontRecord* current_bitmap_font() { return g_font; }
void set_shifted_row_seed(std::uint16_t seed) { g_shift_seed = seed; }
std::uint16_t shifted_row_seed() { return g_shift_seed; }

}  // namespace graphics
