// Pop-up frames: a frame opened from a click area (or over a frame) of its
// parent with the zoom animation, with Enter acting as the default click
// while it is open, and the close-button procedures that zoom back.  A
// modal pop-up's caller disables the frames below (frames_disable) before
// opening it; closing enables them again.
#pragma once

#include <cstdint>

#include "toolkit/click_areas.hpp"
#include "toolkit/frames.hpp"
#include "toolkit/zoom_effects.hpp"

namespace toolkit {

// Enter's make and release codes, bound to enter_press / enter_release at
// interrupt level while a pop-up is open.
inline constexpr std::uint16_t kEnterMake = 28, kEnterRelease = 156;

// Binds Enter, explodes from the area's screen rectangle to (x1, y1)-(x2,
// y2) and opens the pop-up there; it remembers its parent and area.
Frame* open_popup_from_area(Frame* parent, ClickArea* area, std::uint16_t x1, std::uint16_t y1, std::uint16_t x2,
                            std::uint16_t y2);
// Binds Enter; a parent on the stack is hidden and the explosion starts from
// its rectangle, else from the area (relative to the parent's last corner)
// when one is given; then opens the pop-up.
Frame* open_popup_over_frame(Frame* parent, ClickArea* area, std::uint16_t x1, std::uint16_t y1, std::uint16_t x2,
                             std::uint16_t y2);

// Close-button procedures.  When the press ends over the button: close the
// pop-up, implode to the parent's area (or to the parent, which is then
// shown again) if the parent is still open, enable the frames below and
// withdraw Enter.  Answer 2.
std::uint16_t close_popup_to_area(Frame* frame, ClickArea* area);
std::uint16_t close_popup_to_frame(Frame* frame, ClickArea* area);

// The screen rectangle of a frame, and of one of its areas.
ScreenRect frame_rect(const Frame* f);
ScreenRect area_rect(const Frame* f, const ClickArea* a);

}  // namespace toolkit
