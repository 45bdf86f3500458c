/*
 * Holds one TextSettings, a function-local static built on first use; GetTextSettings copies it
 * and SetTextJustify changes it in place.
 */
#include "graphics/text_settings.hpp"

namespace graphics {

TextSettings& text_settings() {
    static TextSettings settings;
    return settings;
}

TextSettings GetTextSettings() { return text_settings(); }

void SetTextJustify(std::uint16_t horizontal, std::uint16_t vertical) {
    text_settings().horizontal = horizontal;
    text_settings().vertical = vertical;
}

}  // namespace graphics
