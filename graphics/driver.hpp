// The driver family: the table of thirteen drawing operations that the mode
// selection installs for the current display (planar 16-colour, Hercules or
// CGA).  Every pixel of the system goes through it.  Coordinates are
// absolute screen pixels; there is no clipping in the drawing rules, but a
// pixel that falls outside the screen is dropped, never written.
//
// Screen images (saved rectangles) are byte blocks laid out as
//   offset 0  16-bit height (rows)
//   offset 2  16-bit bytes per row = (width - 1) div 8 + 1
//   offset 4  8-bit mask of the last byte of each row
//   offset 5  pixel data: planar family four plane blocks (plane 3, 2, 1, 0),
//             monochrome families one block; each block the rows top to
//             bottom, bit 7 of a row's first byte is the rectangle's first
//             pixel, bits outside the last-byte mask are 0.
// Operations refuse an image whose header does not fit its buffer (assert
// in debug builds) and never read or write past it.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace graphics {

using ImageBytes = std::span<std::uint8_t>;
using ConstImageBytes = std::span<const std::uint8_t>;

// Write modes: how a drawn pixel combines with the pixel on the screen.
inline constexpr std::uint16_t kReplace = 0;
inline constexpr std::uint16_t kAnd = 8;
inline constexpr std::uint16_t kOr = 16;
inline constexpr std::uint16_t kXor = 24;
inline constexpr std::uint16_t kNot = 128;

struct DriverFamily {
    std::int16_t (*GetPixel)(std::int16_t x, std::int16_t y);
    std::int16_t (*GetImagePixel)(std::int16_t x, std::int16_t y, ConstImageBytes image);
    std::uint32_t (*ImageSize)(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);
    void (*DrawLine)(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::uint16_t colour);
    void (*PutPixel)(std::int16_t x, std::int16_t y, std::uint16_t colour);
    void (*PutImage)(std::int16_t x, std::int16_t y, ConstImageBytes image, std::uint16_t mode);
    void (*GetImage)(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, ImageBytes image);
    void (*CutImage)(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, ImageBytes destination,
                     ConstImageBytes source);
    void (*PasteImage)(std::int16_t x, std::int16_t y, ConstImageBytes source, ImageBytes destination);
    void (*DrawGlyph)(std::uint8_t character, std::int16_t x, std::int16_t y, std::uint16_t colour);
    void (*ErasePointer)();
    void (*DrawPointer)(std::int16_t x, std::int16_t y);
    void (*MovePointer)(std::int16_t x, std::int16_t y);
};

// The three families.
const DriverFamily& planar_family();
const DriverFamily& hercules_family();
const DriverFamily& cga_family();

// The installed family (the planar family until a mode selects another).
const DriverFamily& driver();
void install_driver(const DriverFamily& family);

// Global drawing state shared by pixels, lines and glyphs.
void SetWriteMode(std::uint16_t mode);
std::uint16_t GetWriteMode();
// Only horizontal lines use the line pattern; pixel x is governed by bit
// 7 - (x mod 8), aligned to the screen.  Starts at FFh.
void SetLinePattern(std::uint8_t pattern);
std::uint8_t GetLinePattern();

// The monochrome colour map: colour number -> byte used as eight pixels.
std::array<std::uint8_t, 16>& mono_colour_map();

// The mouse pointer.  The input layer fills the shape, colour and hot
// spot; the driver family owns the rest.
struct PointerState {
    // Sixteen screen-mask words, then sixteen pointer-mask words; bit 15 is
    // the leftmost pixel.  Screen-mask bit 0: pixel becomes colour 0;
    // pointer-mask bit 1: pixel becomes the pointer colour.
    std::array<std::uint16_t, 32> shape{};
    std::uint16_t colour = 15;
    std::int16_t hot_x = 0;
    std::int16_t hot_y = 0;
    bool shown = false;
    // Where the save-under was taken: page, byte column and row of its
    // top-left byte.
    std::int16_t saved_page = 0;
    std::int16_t saved_column = 0;
    std::int16_t saved_row = 0;
    // 24 x 16 pixels: [plane][row][3 bytes].
    std::array<std::uint8_t, 4 * 16 * 3> save_under{};
};
PointerState& pointer_state();

// Convenience: the operations of the installed family.
inline std::int16_t GetPixel(std::int16_t x, std::int16_t y) { return driver().GetPixel(x, y); }
inline std::int16_t GetImagePixel(std::int16_t x, std::int16_t y, ConstImageBytes image) {
    return driver().GetImagePixel(x, y, image);
}
inline std::uint32_t ImageSize(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
    return driver().ImageSize(x1, y1, x2, y2);
}
inline void DrawLine(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::uint16_t colour) {
    driver().DrawLine(x1, y1, x2, y2, colour);
}
inline void PutPixel(std::int16_t x, std::int16_t y, std::uint16_t colour) { driver().PutPixel(x, y, colour); }
inline void PutImage(std::int16_t x, std::int16_t y, ConstImageBytes image, std::uint16_t mode) {
    driver().PutImage(x, y, image, mode);
}
inline void GetImage(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, ImageBytes image) {
    driver().GetImage(x1, y1, x2, y2, image);
}
inline void CutImage(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, ImageBytes destination,
                     ConstImageBytes source) {
    driver().CutImage(x1, y1, x2, y2, destination, source);
}
inline void PasteImage(std::int16_t x, std::int16_t y, ConstImageBytes source, ImageBytes destination) {
    driver().PasteImage(x, y, source, destination);
}
inline void DrawGlyph(std::uint8_t character, std::int16_t x, std::int16_t y, std::uint16_t colour) {
    driver().DrawGlyph(character, x, y, colour);
}
inline void ErasePointer() { driver().ErasePointer(); }
inline void DrawPointer(std::int16_t x, std::int16_t y) { driver().DrawPointer(x, y); }
inline void MovePointer(std::int16_t x, std::int16_t y) { driver().MovePointer(x, y); }

}  // namespace graphics
