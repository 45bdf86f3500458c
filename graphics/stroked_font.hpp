// Stroked fonts: CHR images of pen moves and strokes, scaled by the text size
// and drawn with lines.  Ten slots: TRIP, LITT, SANS and GOTH always take 1..4,
// other names the next number from 5 on.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "graphics/chr_font.hpp"

namespace graphics {

inline constexpr std::int16_t kErrorFontNotFound = -8;
inline constexpr std::int16_t kErrorFontNoMemory = -9;
inline constexpr std::int16_t kErrorTooManyFonts = -11;
inline constexpr std::int16_t kErrorFontRead = -12;
inline constexpr std::int16_t kErrorNotAFont = -13;
inline constexpr std::int16_t kErrorFontNumber = -14;
inline constexpr int kStrokedFontSlots = 10;

// Checks and registers an image that stays valid while registered.  Returns
// the font number 1..10, or a negative error code (also stored as the
// graphics error code); a refused image takes no slot.
std::int16_t RegisterStrokedFont(std::span<const std::uint8_t> image);

// Finds the file in the current directory, then in each directory of PATH,
// reads it whole and registers it.  Returns the font number, or 0 (the error
// code says why: -8 not found, -9 no memory, -12 read error, -13/-11 from
// registering).
std::int16_t LoadStrokedFont(std::string_view file_name);

// Sets font, direction and size (sizes above 10 count as 10); selecting
// fonts 1..4 that are not registered yet loads TRIP.CHR, LITT.CHR, SANS.CHR
// or GOTH.CHR, falling back to font 0 when that fails.
void SetTextStyle(std::uint16_t font, std::uint16_t direction, std::uint16_t size);

// Width and height in pixels at the current scale.  With font 0 selected they
// give the bitmap font's TextWidth and FontHeight.
std::int16_t StrokedTextWidth(std::string_view s);
std::int16_t StrokedTextHeight(std::string_view s);

// Draws the string in the selected stroked font, or with OutTextBitmap when
// font 0 or an unregistered slot is selected.  Characters the font lacks are
// skipped.
void OutText(std::int16_t x, std::int16_t y, std::string_view s);

// The registered font of a slot, or null.
const ChrFont* stroked_font(int number);

struct TextScale {
    std::uint16_t mult_x = 1, div_x = 1, mult_y = 1, div_y = 1;
};
TextScale text_scale();

// Back to the start state: no fonts registered, scale 1/1 (tests).
void reset_stroked_fonts();

}  // namespace graphics
