// The text settings shared by the bitmap and the stroked fonts.
#pragma once

#include <cstdint>

namespace graphics {

inline constexpr std::uint16_t kJustifyLeft = 0;
inline constexpr std::uint16_t kJustifyCentre = 1;
inline constexpr std::uint16_t kJustifyRight = 2;
inline constexpr std::uint16_t kJustifyBottom = 0;
inline constexpr std::uint16_t kJustifyTop = 2;

struct TextSettings {
    std::uint16_t font = 0;        // 0 the current bitmap font, 1..10 a stroked font
    std::uint16_t direction = 0;   // stored; text is always drawn horizontally
    std::uint16_t size = 1;        // stroked fonts: 1..10
    std::uint16_t horizontal = 0;  // 0 left, 1 centre, 2 right
    std::uint16_t vertical = 2;    // 0 bottom, 1 centre, 2 top
};

TextSettings GetTextSettings();
void SetTextJustify(std::uint16_t horizontal, std::uint16_t vertical);

// The settings themselves, for the font modules.
TextSettings& text_settings();

}  // namespace graphics
