/*
 * Animates pop-up frames with exclusive-or drawing. slide_outline moves one outline towards a
 * corner, and grow_corners marks corners from a small rectangle outwards; explode_effect and
 * implode_effect chain the two in opposite orders. Every mark is drawn a second time to erase it,
 * and each animation holds a FrozenPointer meanwhile, so the screen ends exactly as it began.
 */
#include "toolkit/zoom_effects.hpp"

#include <algorithm>

#include "graphics/graph.hpp"
#include "platform/delay.hpp"
#include "platform/int16.hpp"
#include "toolkit/input.hpp"
#include "toolkit/widget_style.hpp"

namespace toolkit {
namespace {

constexpr std::uint16_t kEffectColour = 7;

using platform::s16;

// Reads effect_delay on every wait and turns milliseconds into microseconds; the 64-bit product
// cannot overflow.
void effect_wait() { platform::delay_us(std::uint64_t{widget_style().effect_delay} * 1000u); }

// The pointer stays where it is and as it is for the whole animation: the
// mouse routine neither moves nor redraws it, so the exclusive-or drawing
// over it is undone exactly.
class FrozenPointer {
public:
    // Notes whether the pointer was shown before freezing, so release_pointer gets that state
    // back.
    FrozenPointer() : shown_(pointer_state().pointer_shown != 0) { freeze_pointer(); }
    ~FrozenPointer() { release_pointer(shown_); }
    FrozenPointer(const FrozenPointer&) = delete;
    FrozenPointer& operator=(const FrozenPointer&) = delete;

private:
    bool shown_;
};

void xor_outline(int x1, int y1, int x2, int y2) { graphics::XorFrame(s16(x1), s16(y1), s16(x2), s16(y2), kEffectColour); }
void xor_corners(int x1, int y1, int x2, int y2) {
    graphics::XorCorners(s16(x1), s16(y1), s16(x2), s16(y2), kEffectColour);
}

}  // namespace

ScreenRect centred_in(const ScreenRect& a, const ScreenRect& b) {
    // Works on extents (x2 - x1), not pixel counts: a 100-wide a in b from 0 to 300 gives x1 = 0 +
    // (300 - 100) / 2 = 100.
    int x1 = b.x1 + ((b.x2 - b.x1) - (a.x2 - a.x1)) / 2;
    int y1 = b.y1 + ((b.y2 - b.y1) - (a.y2 - a.y1)) / 2;
    // Only the low side is clamped; a rectangle larger than b can still run past b's far edge.
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    return {s16(x1), s16(y1), s16(x1 + (a.x2 - a.x1)), s16(y1 + (a.y2 - a.y1))};
}

void slide_outline(std::int16_t tx, std::int16_t ty, std::int16_t x1, std::int16_t y1, std::int16_t x2,
                   std::int16_t y2) {
    FrozenPointer frozen;
    // Step is a truncated sixth: x1 = 100, tx = 10 gives mx = 15 and outlines at 100, 85, ... down
    // to 10; with truncation the last one can stop short of the target.
    const int mx = (x1 - std::max<int>(tx, 0)) / 6;
    const int my = (y1 - std::max<int>(ty, 0)) / 6;
    int ax1 = x1, ay1 = y1, ax2 = x2, ay2 = y2;
    // Each outline is drawn, held for one delay and erased before moving, so only one is on screen
    // at a time.
    for (int step = 0; step < 7; ++step) {
        xor_outline(ax1, ay1, ax2, ay2);
        effect_wait();
        xor_outline(ax1, ay1, ax2, ay2);
        ax1 -= mx;
        ax2 -= mx;
        ay1 -= my;
        ay2 -= my;
    }
}

void grow_corners(const ScreenRect& a, const ScreenRect& b) {
    FrozenPointer frozen;
    const ScreenRect c = centred_in(a, b);
    // The steps are sixths of c's offset from b, and k only runs to 5, so the largest mark stops
    // one step inside b.
    const int sx = (c.x1 - b.x1) / 6;
    const int sy = (c.y1 - b.y1) / 6;
    auto mark = [&](int k) { xor_corners(c.x1 - k * sx, c.y1 - k * sy, c.x2 + k * sx, c.y2 + k * sy); };
    // All six marks appear at once; the second loop then erases them one per delay, smallest
    // first.
    for (int k = 0; k < 6; ++k) {
        mark(k);
    }
    for (int k = 0; k < 6; ++k) {
        effect_wait();
        mark(k);
    }
}

void explode_effect(const ScreenRect& a, const ScreenRect& b) {
    const ScreenRect c = centred_in(a, b);
    // The outline slides from a to where a would sit centred in b, then the corners grow from
    // there towards b.
    slide_outline(c.x1, c.y1, a.x1, a.y1, a.x2, a.y2);
    grow_corners(a, b);
}

void implode_effect(const ScreenRect& a, const ScreenRect& b) {
    const ScreenRect c = centred_in(a, b);
    // The corners come first here, then an outline of the centred rectangle slides back to a's
    // corner.
    grow_corners(b, c);
    slide_outline(a.x1, a.y1, c.x1, c.y1, c.x2, c.y2);
}

}  // namespace toolkit
