// The zoom animations that go with pop-up frames: outlines and corner marks
// drawn with exclusive-or in colour 7, each drawn twice, so the screen is
// exactly as before once an animation ends.  The pointer stays visible and
// still (frozen) meanwhile; every step waits the style's effect_delay in
// milliseconds on the platform clock (virtual time when headless).
#pragma once

#include <cstdint>

namespace toolkit {

// An inclusive screen rectangle (signed: animation steps may lie off the
// screen; the drawing drops pixels outside it).
struct ScreenRect {
    std::int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// A rectangle of a's size centred in b (half the size difference per axis,
// truncated), moved right or down to keep its corner at 0 or more.
ScreenRect centred_in(const ScreenRect& a, const ScreenRect& b);

// Seven outlines, from the rectangle towards the corner (tx, ty) (negative
// values count as 0) in steps of a sixth of the distance.
void slide_outline(std::int16_t tx, std::int16_t ty, std::int16_t x1, std::int16_t y1, std::int16_t x2,
                   std::int16_t y2);
// Six corner marks from a's size centred in b, each a step towards b's size;
// then taken away one by one in the same order.
void grow_corners(const ScreenRect& a, const ScreenRect& b);
// From the small rectangle a out to the large b.
void explode_effect(const ScreenRect& a, const ScreenRect& b);
// From the large rectangle b in to the small a.
void implode_effect(const ScreenRect& a, const ScreenRect& b);

}  // namespace toolkit
