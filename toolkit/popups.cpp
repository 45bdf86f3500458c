/*
 * Opens and closes pop-up frames, with a zoom animation between a pop-up and the place it came
 * from. Each opener binds Enter first, animates, then opens the frame and records its parent and
 * the parent's area in it. The close procedures read those back, close the frame, animate toward
 * whatever of the parent is still on the stack, enable the frames from the top down and unbind
 * Enter, so the binds and unbinds pair up when each pop-up is closed through them.
 */
#include "toolkit/popups.hpp"

#include "platform/int16.hpp"
#include "toolkit/dispatch.hpp"
#include "toolkit/input.hpp"

namespace toolkit {
namespace {

using platform::s16;

void bind_enter() {
    // Make and release are bound separately, the release with the flag set; unbind_enter withdraws
    // both codes.
    bind_key_interrupt(kEnterMake, false, &enter_press);
    bind_key_interrupt(kEnterRelease, true, &enter_release);
}

void unbind_enter() {
    unbind_key_interrupt(kEnterMake);
    unbind_key_interrupt(kEnterRelease);
}

Frame* open_popup(Frame* parent, ClickArea* area, std::uint16_t x1, std::uint16_t y1, std::uint16_t x2,
                  std::uint16_t y2) {
    Frame* f = frame_open(x1, y1, x2, y2);
    f->parent = parent;
    f->parent_area = area;
    return f;
}

ScreenRect rect_of(std::uint16_t x1, std::uint16_t y1, std::uint16_t x2, std::uint16_t y2) {
    return {s16(x1), s16(y1), s16(x2), s16(y2)};
}

// The parent's area, if it still belongs to the parent: a parent closed
// meanwhile may have left its record to another frame.
const ClickArea* live_area(const Frame* parent, const ClickArea* area) {
    // A linear walk of the parent's current areas; only pointer identity counts.
    for (const ClickArea* a = parent->click_areas; a != nullptr; a = a->next) {
        if (a == area) return a;
    }
    return nullptr;
}

enum class CloseTo { Area, Frame };

std::uint16_t close_popup(Frame* frame, ClickArea* area, CloseTo to) {
    // A press that ends off the button leaves everything open; both paths answer 2.
    if (!press_feedback_on_area(frame, area)) {
        return 2;
    }
    // The rectangle and the parent links are read before frame_close, because the animation after
    // the close still needs them.
    const ScreenRect from = frame_rect(frame);
    Frame* parent = frame->parent;
    const ClickArea* parent_area = frame->parent_area;
    frame_close(frame);
    // A parent that is no longer on the stack gets no animation, but the frames are still enabled
    // and Enter is still unbound.
    if (parent != nullptr && frame_on_stack(parent)) {
        if (to == CloseTo::Area) {
            if (const ClickArea* a = live_area(parent, parent_area)) {
                implode_effect(area_rect(parent, a), from);
            }
        } else {
            implode_effect(frame_rect(parent), from);
            // A parent hidden by open_popup_over_frame is shown again at its stored corner.
            if (parent->visible == 0) {
                frame_show_at(parent, parent->x1, parent->y1);
            }
        }
    }
    frames_enable(stack_top());
    unbind_enter();
    return 2;
}

}  // namespace

ScreenRect frame_rect(const Frame* f) { return rect_of(f->x1, f->y1, f->x2, f->y2); }

// Area coordinates are relative to the frame's corner, so they are offset by its x1 and y1.
ScreenRect area_rect(const Frame* f, const ClickArea* a) {
    return {s16(f->x1 + a->ax1), s16(f->y1 + a->ay1), s16(f->x1 + a->ax2), s16(f->y1 + a->ay2)};
}

Frame* open_popup_from_area(Frame* parent, ClickArea* area, std::uint16_t x1, std::uint16_t y1, std::uint16_t x2,
                            std::uint16_t y2) {
    bind_enter();
    if (parent != nullptr && area != nullptr) {
        explode_effect(area_rect(parent, area), rect_of(x1, y1, x2, y2));
    }
    return open_popup(parent, area, x1, y1, x2, y2);
}

Frame* open_popup_over_frame(Frame* parent, ClickArea* area, std::uint16_t x1, std::uint16_t y1, std::uint16_t x2,
                             std::uint16_t y2) {
    bind_enter();
    // The stack check comes first: a parent on the stack is hidden and the zoom starts from its
    // whole rectangle. Only when that check fails does the area serve as the start.
    if (parent != nullptr && frame_on_stack(parent)) {
        frame_hide(parent);
        explode_effect(frame_rect(parent), rect_of(x1, y1, x2, y2));
    } else if (parent != nullptr && area != nullptr) {
        explode_effect(area_rect(parent, area), rect_of(x1, y1, x2, y2));
    }
    return open_popup(parent, area, x1, y1, x2, y2);
}

std::uint16_t close_popup_to_area(Frame* frame, ClickArea* area) { return close_popup(frame, area, CloseTo::Area); }

std::uint16_t close_popup_to_frame(Frame* frame, ClickArea* area) {
    return close_popup(frame, area, CloseTo::Frame);
}

}  // namespace toolkit
