// Text of the table's small windows in the standard bitmap font, written
// from the top left; the font and the drawing colour are put back at the end.
#pragma once

#include <cstdint>

#include "graphics/bitmap_font.hpp"
#include "graphics/bitmap_fonts.hpp"
#include "graphics/font_record.hpp"
#include "graphics/graph.hpp"
#include "graphics/text_settings.hpp"

namespace zank {

class StandardText {
public:
    StandardText() : font_(graphics::current_bitmap_font()), colour_(graphics::GetDrawColour()) {
        graphics::SetBitmapFont(&graphics::StandardFont);
        graphics::SetTextJustify(graphics::kJustifyLeft, graphics::kJustifyTop);
    }
    ~StandardText() {
        graphics::SetBitmapFont(font_);
        graphics::SetDrawColour(colour_);
    }
    StandardText(const StandardText&) = delete;
    StandardText& operator=(const StandardText&) = delete;

private:
    const graphics::FontRecord* font_;
    std::uint16_t colour_;
};

}  // namespace zank
