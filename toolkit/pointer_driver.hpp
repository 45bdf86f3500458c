// The drawing half of the mouse pointer: erase, draw at a point, move, and
// take a new shape.  The graphics layer's pointer operations are installed
// here at start-up; until then (and in tests that only look at the input
// state) these do nothing.
#pragma once

#include <array>
#include <cstdint>

namespace toolkit {

// 16 screen-mask words, then 16 cursor-mask words (bit 15 = leftmost pixel).
using PointerShape = std::array<std::uint16_t, 32>;

struct PointerDriver {
    void (*erase)() = nullptr;
    void (*draw)(std::int16_t x, std::int16_t y) = nullptr;
    void (*move)(std::int16_t x, std::int16_t y) = nullptr;
    void (*set_shape)(const PointerShape& shape) = nullptr;
};

void set_pointer_driver(const PointerDriver& d);
const PointerDriver& pointer_driver();

}  // namespace toolkit
