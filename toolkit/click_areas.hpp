// Click areas: rectangles of a frame with a procedure attached, newest first
// in the frame's list.
#pragma once

#include <cstdint>

#include "toolkit/frames.hpp"

namespace toolkit {

struct ClickArea {
    ClickArea* next = nullptr;
    std::int16_t id = 0;
    std::uint16_t ax1 = 0, ay1 = 0, ax2 = 0, ay2 = 0;  // relative to the frame's corner, inclusive
    std::uint8_t active = 1;
    AreaProcedure procedure = &none_procedure;
    std::uint8_t hover = 0;
};

ClickArea* define_click_area(Frame* f, std::uint16_t ax1, std::uint16_t ay1, std::uint16_t ax2, std::uint16_t ay2,
                             bool active, AreaProcedure procedure, bool hover);
ClickArea* area_by_id(Frame* f, std::int16_t id);
void set_area_procedure(Frame* f, std::int16_t id, AreaProcedure procedure);
void set_area_active(Frame* f, std::int16_t id, bool active);
void set_areas_hover(Frame* f, bool hover);
// Removes areas from the head until `keep` is at the head (null: all).
void remove_click_areas(Frame* f, ClickArea* keep);
// First active area (newest first) containing the screen point, inclusive.
ClickArea* area_at(Frame* f, std::int16_t x, std::int16_t y);
// Frees every area of a record being disposed of.
void free_click_areas(Frame* f);

}  // namespace toolkit
