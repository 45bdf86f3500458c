// Widths of text in the current bitmap font, as plain ints for the windows'
// arithmetic: the sum of the characters' advances, each as the font has it.
#pragma once

#include <cstdint>
#include <string_view>

#include "graphics/bitmap_font.hpp"

namespace toolkit {

inline int width_of(std::string_view s) { return graphics::TextWidth(s); }
inline int width_of(char c) { return graphics::CharWidth(static_cast<std::uint8_t>(c)); }

}  // namespace toolkit
