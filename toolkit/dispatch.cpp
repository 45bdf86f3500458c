#include "toolkit/dispatch.hpp"

#include <algorithm>

#include "graphics/driver.hpp"
#include "graphics/graph.hpp"
#include "graphics/modes.hpp"
#include "platform/clock.hpp"
#include "platform/host_events.hpp"
#include "platform/int16.hpp"
#include "platform/keyboard_map.hpp"
#include "platform/mouse_driver.hpp"
#include "platform/speaker.hpp"
#include "toolkit/input.hpp"
#include "toolkit/records.hpp"
#include "toolkit/tasks.hpp"
#include "vmem/allocator.hpp"

namespace toolkit {
namespace {

DispatchSettings g_settings;

using platform::s16;

Frame* enabled_frame_at(std::int16_t x, std::int16_t y) {
    Frame* f = frame_at(x, y);
    return f != nullptr && f->disabled_count != 0 ? nullptr : f;
}

// After a step that ran a procedure, a held button or a hover area calls it
// again on the next pass; a short pause keeps that from taking a whole core.
// poll_click is called both from waiting loops (a dialog) and between the
// steps of longer work (the computer's turns).  Only a caller that came back
// at once, having done nothing in between, is waiting: that one sleeps, as
// the event loop does, until input or the next task is due.
std::uint64_t g_poll_returned_us = 0;
constexpr std::uint64_t kBusyCallerUs = 2000;

void pace_poll() {
    if (platform::now_us() - g_poll_returned_us < kBusyCallerUs) {
        wait_for_input();
    }
}

ClickArea* poll_result(ClickArea* a) {
    g_poll_returned_us = platform::now_us();
    return a;
}

// What a procedure must leave as it found it: drawing brackets and pointer
// protection are begun and ended within one call.  Frames themselves may
// stay open from one step to the next (a window opened by one click is
// closed by a later one).
// Calls a hot key's procedure: with the frame and area under the pointer, or,
// for a binding to a frame of its own, with that frame and area when the
// frame is visible (and, when `enabled_only`, not disabled).  Not called
// when the bound frame does not take the key.
HotKeyCall try_hot_key(const HotKeyBinding& b, Frame* f, ClickArea* a, bool enabled_only) {
    HotKeyCall call;
    if (b.bound_frame == nullptr) {
        call.answer = b.procedure(f, a);
    } else if (b.bound_frame->visible != 0 && (!enabled_only || b.bound_frame->disabled_count == 0)) {
        call.answer = b.procedure(b.bound_frame, b.bound_area);
    } else {
        return call;
    }
    call.called = true;
    return call;
}

void take_call(const HotKeyCall& call, StepResult& r) {
    if (call.called) {
        r.answer = call.answer;
        r.called = true;
    }
}

int open_brackets() {
    int n = pointer_state().protect_depth;
    for (const Frame* f = stack_top(); f != nullptr; f = f->down) {
        n += f->drawing_depth;
    }
    return n;
}

// Work the next step will do at once: a key in the key queue or the BIOS
// buffer, a task whose counter has fired, a button held over what takes it
// (the left button over an area with a procedure, the right one over a
// frame).  Input that arrived during a step is found here, not after a
// sleep.
bool work_waiting() {
    if (platform::bios_key_available() || key_waiting() || task_due()) {
        return true;
    }
    const PointerReading p = peek_pointer();
    Frame* f = enabled_frame_at(p.x, p.y);
    if (f == nullptr) {
        return false;
    }
    if (p.buttons == kRightButton) {
        return true;
    }
    const ClickArea* a = p.buttons == kLeftButton ? area_at(f, p.x, p.y) : nullptr;
    return a != nullptr && a->procedure != &none_procedure;
}

void brief_pause() {
    platform::wait_host_events(1000);
}

}  // namespace

DispatchSettings& dispatch_settings() { return g_settings; }

void wait_for_input(std::uint16_t max_ticks) {
    end_wait_if_over();
    wait_for_time(max_ticks);
}

void wait_for_buttons_up(std::uint16_t max_ticks) {
    while (read_pointer().buttons != 0) wait_for_input(max_ticks);
}

void wait_for_time(std::uint16_t max_ticks) {
    // Ticks are counted when the pump runs again, all of them at once; only
    // the next firing of a task needs the loop awake on time.
    const std::uint64_t now = platform::now_us();
    const std::uint64_t next_tick =
        platform::tick_start_us(platform::ticks_at(now) + ticks_until_next_firing(max_ticks));
    platform::wait_host_events(next_tick > now ? next_tick - now : 1);
}

void refusal_beep() {
    platform::speaker_set_divisor(static_cast<std::uint16_t>(platform::kSpeakerClockHz / 500));
    platform::speaker_on();
    platform::sleep_us(25000);
    platform::speaker_off();
}

HotKeyCall call_hot_key(const HotKeyBinding& b, Frame* f, ClickArea* a) {
    const HotKeyCall call = try_hot_key(b, f, a, true);
    if (!call.called) {
        refusal_beep();
    }
    return call;
}

StepResult event_step() {
    StepResult r;
    g_settings.last_key = 0;
    const PointerReading pr = read_pointer();
    run_supervisor_pass();
    Frame* f = enabled_frame_at(pr.x, pr.y);
    r.frame = f;
    r.answer = pr.buttons;
    if (g_settings.auto_raise != 0 && pr.buttons != 0 && f != nullptr && any_visible_above(f)) {
        frame_raise_above(f, stack_top());
    }
    if (platform::bios_key_available()) {
        const HotKeyBinding* b = find_hot_key(f, 0);
        r.area = f != nullptr ? area_at(f, pr.x, pr.y) : nullptr;
        const HotKeyCall call = b != nullptr ? try_hot_key(*b, f, r.area, false) : HotKeyCall{};
        take_call(call, r);
        if (!call.called) {
            // Nobody takes the key (also when the bound frame is hidden, so a
            // waiting key can never block the loop): drop it.
            while (platform::bios_key_available()) platform::bios_read_key();
        }
        return r;
    }
    if (key_waiting()) {
        const std::uint16_t key = next_queued_key();
        g_settings.last_key = key;
        const HotKeyBinding* b = find_hot_key(f, key);
        r.area = f != nullptr ? area_at(f, pr.x, pr.y) : nullptr;
        if (b != nullptr) {
            take_call(call_hot_key(*b, f, r.area), r);
            flush_key_queue();
        }
        return r;
    }
    if (f != nullptr) {
        ClickArea* a = area_at(f, pr.x, pr.y);
        r.area = a;
        if (pr.buttons == kRightButton) {
            drag_frame(pr.x, pr.y);
            r.called = true;
        } else if (a != nullptr && a->procedure != &none_procedure && (a->hover != 0 || pr.buttons == kLeftButton)) {
            r.answer = a->procedure(f, a);
            r.called = true;
            flush_key_queue();
        }
    }
    return r;
}

void run_event_loop_while(bool (*keep_going)()) {
    show_pointer();
    const int depth = open_brackets();
    while (keep_going == nullptr || keep_going()) {
        end_step_if_over();
        const StepResult r = event_step();
        if (open_brackets() != depth) {
            graphics::FatalGraphicsError("Stack Pointers are not equal");
        }
        if (r.called) {
            brief_pause();
        } else if (!work_waiting()) {
            wait_for_input();
        }
    }
}

void run_event_loop() {
    run_event_loop_while(nullptr);
    graphics::FatalGraphicsError("Stack Pointers are not equal");
}

ClickArea* poll_click(Frame* f) {
    run_supervisor_pass();
    const PointerReading pr = read_pointer();
    Frame* under = enabled_frame_at(pr.x, pr.y);
    if (pr.buttons != kLeftButton || under != f) {
        if (under != nullptr && pr.buttons == kRightButton) {
            drag_frame(pr.x, pr.y);
        } else {
            pace_poll();
        }
        return poll_result(nullptr);
    }
    ClickArea* a = area_at(f, pr.x, pr.y);
    if (a == nullptr) {
        pace_poll();
        return poll_result(nullptr);
    }
    if (g_settings.press_feedback != 0) {
        return poll_result(press_feedback_on_area(f, a) ? a : nullptr);
    }
    PointerReading now = read_pointer();
    while (now.buttons != 0) {
        wait_for_input();
        now = read_pointer();
    }
    return poll_result(enabled_frame_at(now.x, now.y) == f && area_at(f, now.x, now.y) == a ? a : nullptr);
}

bool press_feedback_on_area(Frame* f, ClickArea* a) {
    if (f == nullptr || a == nullptr) {
        return true;
    }
    hide_pointer();
    frame_open(static_cast<std::uint16_t>(f->x1 + a->ax1), static_cast<std::uint16_t>(f->y1 + a->ay1),
               static_cast<std::uint16_t>(f->x1 + a->ax2 + 2), static_cast<std::uint16_t>(f->y1 + a->ay2 + 2));
    Frame* saved = stack_top();
    frame_pin(saved);
    show_pointer();
    bool answer = true;
    bool pressed = false;
    for (bool first = true;; first = false) {
        if (!first) {
            wait_for_input();
        }
        const PointerReading pr = read_pointer();
        std::uint16_t buttons;
        bool over;
        if (g_settings.last_key != 0) {
            buttons = key_down(static_cast<std::uint8_t>(g_settings.last_key & 0xFF)) ? kLeftButton : 0;
            over = true;
        } else {
            buttons = pr.buttons;
            over = area_at(f, pr.x, pr.y) == a;
        }
        if (!over && pressed) {
            frame_put_image(s16(saved->x1), s16(saved->y1), saved, graphics::kReplace);
            pressed = false;
            answer = false;
        } else if (over && !pressed) {
            show_pressed(f, a);
            pressed = true;
            answer = true;
        }
        if (!(over && buttons == kLeftButton)) {
            break;
        }
    }
    frame_pop();
    return answer;
}

void show_pressed(Frame* f, ClickArea* a) {
    hide_pointer();
    const int x1 = std::max(0, f->x1 + a->ax1 - 2), y1 = std::max(0, f->y1 + a->ay1 - 2);
    const int x2 = f->x1 + a->ax2 - 1, y2 = f->y1 + a->ay2 - 1;
    if (x1 <= x2 && y1 <= y2) {
        Frame* g = frame_open(static_cast<std::uint16_t>(x1), static_cast<std::uint16_t>(y1),
                              static_cast<std::uint16_t>(x2), static_cast<std::uint16_t>(y2));
        frame_set_rect(g, static_cast<std::uint16_t>(x1 + 2), static_cast<std::uint16_t>(y1 + 2),
                       static_cast<std::uint16_t>(x2 + 2), static_cast<std::uint16_t>(y2 + 2));
        frame_pop();
    }
    show_pointer();
}

void invert_click_areas(Frame* f, ClickArea* a1, ClickArea* a2) {
    hide_pointer();
    for (ClickArea* a : {a2, a1}) {
        if (a == nullptr) continue;
        const auto x1 = static_cast<std::uint16_t>(f->x1 + a->ax1), y1 = static_cast<std::uint16_t>(f->y1 + a->ay1);
        const auto x2 = static_cast<std::uint16_t>(f->x1 + a->ax2), y2 = static_cast<std::uint16_t>(f->y1 + a->ay2);
        begin_frame_drawing(f, x1, y1, x2, y2);
        const std::uint32_t size = graphics::ImageSize(s16(x1), s16(y1), s16(x2), s16(y2));
        auto* buf = static_cast<std::uint8_t*>(vmem::alloc_image_buffer(size));
        if (buf == nullptr) {
            fatal_memory_box(kMoreMemoryTitle);
        }
        graphics::GetImage(s16(x1), s16(y1), s16(x2), s16(y2), {buf, size});
        graphics::PutImage(s16(x1), s16(y1), {buf, size}, graphics::kNot);
        vmem::free_block(buf, size);
        end_frame_drawing();
    }
    show_pointer();
}

Frame* drag_frame(std::int16_t x, std::int16_t y) {
    Frame* f = frame_at(x, y);
    if (f == nullptr) {
        return nullptr;
    }
    PointerState& p = pointer_state();
    const PointerDriver& d = pointer_driver();
    hide_pointer();
    const int w = f->x2 - f->x1, h = f->y2 - f->y1;
    const int off_x = p.pointer_x - f->x1, off_y = p.pointer_y - f->y1;
    int cx = f->x1, cy = f->y1;
    // The outline first, then the pointer over it: taking the pointer away
    // must give back the outline, or erasing the outline would invert the
    // pixels the pointer covered.
    graphics::XorFrame(s16(cx), s16(cy), s16(cx + w), s16(cy + h), 7);
    if (d.draw != nullptr) d.draw(p.pointer_x, p.pointer_y);
    for (;;) {
        // The reading that shows the release still places the frame: the
        // last motion may arrive together with it.
        const PointerReading pr = read_pointer();
        int nx = pr.x - off_x, ny = pr.y - off_y;
        if (nx < f->drag_min_x) nx = f->drag_min_x;
        else if (nx + w > f->drag_max_x) nx = f->drag_max_x - w;
        if (ny < f->drag_min_y) ny = f->drag_min_y;
        else if (ny + h > f->drag_max_y) ny = f->drag_max_y - h;
        const bool moved = nx != cx || ny != cy;
        if (moved) {
            // The pointer comes off first so that the outline under it is
            // exactly the one drawn.
            if (d.erase != nullptr) d.erase();
            graphics::XorFrame(s16(cx), s16(cy), s16(cx + w), s16(cy + h), 7);
            cx = nx;
            cy = ny;
            p.pointer_x = s16(cx + off_x);
            p.pointer_y = s16(cy + off_y);
            if (p.mouse_present != 0) platform::mouse_set_position(p.pointer_x, p.pointer_y);
            graphics::XorFrame(s16(cx), s16(cy), s16(cx + w), s16(cy + h), 7);
            if (d.draw != nullptr) d.draw(p.pointer_x, p.pointer_y);
        }
        if (pr.buttons == 0) {
            break;
        }
        if (!moved) {
            wait_for_input();
        }
    }
    if (d.erase != nullptr) d.erase();
    graphics::XorFrame(s16(cx), s16(cy), s16(cx + w), s16(cy + h), 7);
    if (f->drop_procedure != &none_procedure) {
        auto* r = make_record<ClickArea>();
        r->ax1 = static_cast<std::uint16_t>(cx);
        r->ay1 = static_cast<std::uint16_t>(cy);
        r->ax2 = static_cast<std::uint16_t>(cx + w);
        r->ay2 = static_cast<std::uint16_t>(cy + h);
        f->drop_procedure(f, r);
        free_record(r);
    } else if (f->movable != 0) {
        frame_move(f, static_cast<std::uint16_t>(cx), static_cast<std::uint16_t>(cy));
    }
    show_pointer();
    return f;
}

bool enter_press() {
    PointerState& p = pointer_state();
    if (p.pointer_busy != 0) {
        return false;
    }
    p.pointer_busy = 1;
    p.last_event = 0;
    Frame* top = stack_top();
    ClickArea* target = nullptr;
    if (top != nullptr) {
        if (frame_at(p.pointer_x, p.pointer_y) == top) {
            target = area_at(top, p.pointer_x, p.pointer_y);
        }
        if (target == nullptr) {
            target = top->click_areas;
            if (target != nullptr) {
                p.pointer_x = s16(top->x1 + target->ax1 + (target->ax2 - target->ax1) / 2);
                p.pointer_y = s16(top->y1 + target->ay1 + (target->ay2 - target->ay1) / 2);
                if (p.mouse_present != 0) platform::mouse_set_position(p.pointer_x, p.pointer_y);
                if (p.pointer_shown != 0 && pointer_driver().move != nullptr) {
                    pointer_driver().move(p.pointer_x, p.pointer_y);
                }
            }
        }
    }
    if (target == nullptr) {
        p.pointer_busy = 0;
        return false;
    }
    p.last_event = kEventMoved;
    if ((p.buttons & kLeftButton) == 0) {
        press_button_at_pointer(kLeftButton);
    }
    p.pointer_busy = 0;
    return true;
}

bool enter_release() {
    release_button_at_pointer(kLeftButton);
    return true;
}

}  // namespace toolkit
