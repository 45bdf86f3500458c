// The drawing state a piece of code must leave as it found it.
#pragma once

#include <array>
#include <cstdint>

#include "graphics/font_record.hpp"
#include "graphics/graph.hpp"
#include "graphics/text_settings.hpp"

namespace toolkit {

// Notes, when made, the draw colour, the fill style with its colour and the
// user fill pattern, the line pattern, the write mode, the text style and
// justification and the current bitmap font; restore (or the end of its
// life, whichever comes first) puts them all back.
class SavedDrawingState {
public:
    SavedDrawingState();
    ~SavedDrawingState() { restore(); }
    SavedDrawingState(const SavedDrawingState&) = delete;
    SavedDrawingState& operator=(const SavedDrawingState&) = delete;

    // Puts the noted state back; later calls do nothing.
    void restore();

private:
    bool restored_ = false;
    std::uint16_t colour_;
    graphics::FillSettings fill_;
    std::array<std::uint8_t, 8> fill_pattern_;
    std::uint8_t line_pattern_;
    std::uint16_t write_mode_;
    graphics::TextSettings text_;
    const graphics::FontRecord* font_;
};

}  // namespace toolkit
