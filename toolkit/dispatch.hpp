// Event dispatch: the event step that hands keys to hot keys and the left
// button to click areas, the event loop, polling for clicks in a program's
// own loops, the pressed-button look, right-button dragging, and Enter as
// the default click of pop-up frames.
#pragma once

#include <cstdint>

#include "toolkit/click_areas.hpp"
#include "toolkit/frames.hpp"
#include "toolkit/hot_keys.hpp"

namespace toolkit {

struct DispatchSettings {
    std::uint8_t press_feedback = 1;
    std::uint8_t auto_raise = 0;
    std::uint16_t last_key = 0;
};
DispatchSettings& dispatch_settings();

struct StepResult {
    Frame* frame = nullptr;
    ClickArea* area = nullptr;
    std::uint16_t answer = 0;
    bool called = false;  // a procedure ran (or a drag happened)
};
StepResult event_step();

// Runs the binding of a queued key as the event step does: a binding without
// a bound frame gets the frame and area under the pointer (either may be
// null); one with a bound frame gets that frame and area while the frame is
// visible and enabled, and otherwise the refusal beep sounds instead.
struct HotKeyCall {
    std::uint16_t answer = 0;
    bool called = false;
};
HotKeyCall call_hot_key(const HotKeyBinding& b, Frame* f, ClickArea* a);

// Never returns; the program ends from inside a procedure.
[[noreturn]] void run_event_loop();
// The loop itself, for as long as keep_going answers true (tests).
void run_event_loop_while(bool (*keep_going)());

ClickArea* poll_click(Frame* f);
bool press_feedback_on_area(Frame* f, ClickArea* a);
void show_pressed(Frame* f, ClickArea* a);
void invert_click_areas(Frame* f, ClickArea* a1, ClickArea* a2);
Frame* drag_frame(std::int16_t x, std::int16_t y);

// Key-interrupt procedures for Enter as the default click in pop-ups.
bool enter_press();
bool enter_release();

// Sleeps until host input arrives, the next task is due or max_ticks timer
// ticks have passed, so that waiting loops never spin; tasks still run on time.
// A loop that waits for the player: a close request is acted on first, and a
// run whose input is over ends instead (end_wait_if_over, tasks.hpp).
void wait_for_input(std::uint16_t max_ticks = 18);
// Waits, as wait_for_input(max_ticks) does, until no mouse button is down.
void wait_for_buttons_up(std::uint16_t max_ticks = 18);
// The same wait for a loop that waits for time to pass, not for the player.
void wait_for_time(std::uint16_t max_ticks);

// The refusal beep: 500 Hz for 25 ms.
void refusal_beep();

}  // namespace toolkit
