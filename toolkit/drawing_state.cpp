/*
 * Implements SavedDrawingState: the constructor snapshots the graphics settings, and restore
 * writes them back once, with the destructor doing so if restore was never called.
 */
#include "toolkit/drawing_state.hpp"

#include <span>

#include "graphics/bitmap_font.hpp"
#include "graphics/driver.hpp"
#include "graphics/stroked_font.hpp"

namespace toolkit {

SavedDrawingState::SavedDrawingState()
    : colour_(graphics::GetDrawColour()),
      fill_(graphics::GetFillSettings()),
      fill_pattern_(graphics::fill_pattern_bytes(graphics::kUserFill)),
      line_pattern_(graphics::GetLinePattern()),
      write_mode_(graphics::GetWriteMode()),
      text_(graphics::GetTextSettings()),
      font_(graphics::current_bitmap_font()) {}

void SavedDrawingState::restore() {
    // The flag makes the destructor's call a no-op after an explicit restore.
    if (restored_) return;
    restored_ = true;
    graphics::SetDrawColour(colour_);
    // The user pattern is put back with the noted colour first; a noted non-user style is then
    // applied over it, so the pattern bytes and the style both return.
    graphics::SetFillPattern(std::span<const std::uint8_t, 8>(fill_pattern_), fill_.colour);
    if (fill_.style != graphics::kUserFill) graphics::SetFillStyle(fill_.style, fill_.colour);
    graphics::SetLinePattern(line_pattern_);
    graphics::SetWriteMode(write_mode_);
    // Setting the style also clears the last error and may rescale the
    // stroked text: done only when the style was changed meanwhile.
    const graphics::TextSettings now = graphics::GetTextSettings();
    if (now.font != text_.font || now.direction != text_.direction || now.size != text_.size) {
        graphics::SetTextStyle(text_.font, text_.direction, text_.size);
    }
    // Justification and bitmap font are always reapplied, being cheap to set.
    graphics::SetTextJustify(text_.horizontal, text_.vertical);
    graphics::SetBitmapFont(font_);
}

}  // namespace toolkit
