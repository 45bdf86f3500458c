// Mouse and keyboard input: one pointer-and-button state that the rest of the
// toolkit reads, with or without a mouse.  Four interrupt-style routines fill
// it (mouse event handler, keyboard routine, timer tick, Ctrl-Break); the
// platform pump calls them at safe points, on the main thread.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/pointer_driver.hpp"

namespace toolkit {

// Condition bits of `last_event`.
inline constexpr std::uint16_t kEventMoved = 1, kEventLeftPressed = 2, kEventLeftReleased = 4,
                               kEventRightPressed = 8, kEventRightReleased = 16;
// Bits of `buttons`.
inline constexpr std::uint16_t kLeftButton = 1, kRightButton = 2;

struct PointerState {
    std::uint16_t last_event = 0;
    std::int16_t pointer_x = 319, pointer_y = 174;
    std::uint16_t buttons = 0;
    std::uint16_t previous_buttons = 0;
    std::uint16_t left_presses = 0, left_press_x = 0, left_press_y = 0;
    std::uint16_t left_releases = 0, left_release_x = 0, left_release_y = 0;
    std::uint16_t right_presses = 0, right_press_x = 0, right_press_y = 0;
    std::uint16_t right_releases = 0, right_release_x = 0, right_release_y = 0;
    std::uint8_t pointer_busy = 0;
    std::uint8_t pointer_shown = 0;
    std::int16_t limit_max_y = 349, limit_min_y = 0, limit_max_x = 639, limit_min_x = 0;
    std::int16_t protect_depth = 0;
    std::uint8_t mouse_present = 0;
};
PointerState& pointer_state();

struct MouseKeySettings {
    std::uint8_t mouse_keys = 1;
    std::uint16_t fine_step_y = 1;
    std::uint16_t fine_step_x = 2;
    std::uint16_t step_x = 12;
    std::uint16_t step_y = 8;
};
MouseKeySettings& mouse_key_settings();

// The default pointer: a pointing hand, hot spot at the top left.
extern const PointerShape kHandPointer;

// --- key-interrupt bindings ------------------------------------------------

using KeyProcedure = bool (*)();
// The procedure that marks a binding whose key is queued rather than acted on.
bool queue_key();

// A button (kLeftButton or kRightButton) goes down or up at the pointer, as
// the mouse driver would report it: the button state, the press or release
// history and the last event (mouse keys, Enter in pop-ups).
void press_button_at_pointer(std::uint16_t button);
void release_button_at_pointer(std::uint16_t button);

struct KeyInterruptBinding {
    KeyInterruptBinding* next = nullptr;
    std::uint8_t repeat = 0;
    std::uint16_t key = 0;  // low byte scan code, high byte required shift flags
    KeyProcedure procedure = nullptr;
};

void bind_key_interrupt(std::uint16_t key, bool repeat, KeyProcedure procedure);
void unbind_key_interrupt(std::uint16_t key);
// Head of the binding list (descending key order).
const KeyInterruptBinding* key_interrupt_bindings();
// Key-down flag of a scan code (release bit ignored).
bool key_down(std::uint8_t scan_code);

// --- key queue ---------------------------------------------------------------

bool key_waiting();
std::uint16_t next_queued_key();
void flush_key_queue();
// Reads and drops everything in the BIOS keyboard buffer.
void flush_keyboard();

// --- tick counters and supervisor flags ---------------------------------------

struct TickCounter {
    TickCounter* next = nullptr;
    std::uint16_t countdown = 0;
    std::uint16_t period = 0;
    std::uint8_t fired = 0;
};

struct SupervisorFlags {
    std::uint8_t ticks_enabled = 1;
    std::uint8_t list_lock = 0;
    std::uint8_t tick_running = 0;
    std::uint8_t break_flag = 0;
    std::uint16_t break_count = 0;
};
SupervisorFlags& supervisor_flags();

void set_ticks_enabled(bool on);
// Creates the counter when `counter` is null, else re-arms it.
void add_tick_counter(TickCounter*& counter, std::uint16_t period);
// Unlinks and frees it; `counter` becomes null.
void remove_tick_counter(TickCounter*& counter);
const TickCounter* tick_counters();
// Ticks until the first counter fires (at most cap; cap when none can).
std::uint16_t ticks_until_next_firing(std::uint16_t cap);

// --- the interrupt-style routines (called by the platform pump; public for tests)

void mouse_event_handler(std::uint16_t conditions, std::uint16_t buttons, std::int16_t x, std::int16_t y);
// Answers true when the scan code was consumed (not passed to the BIOS).
bool keyboard_routine(std::uint8_t scan_code);
void timer_tick();
void ctrl_break();

// --- operations ------------------------------------------------------------------

// Installs the routines, detects the mouse, places the pointer and sets the
// default shape.  The exit procedure takes the routines out again.
void input_start();
// Removes the routines and forgets all input state (tests, and the exit).
void input_stop();
bool detect_mouse();
// Whether the parameters ask for no mouse ("/NOMOUSE" anywhere, any case).
bool mouse_switch_given(const std::vector<std::string>& params);

void set_pointer_limits(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);
void set_pointer_position(std::int16_t x, std::int16_t y);
void set_pointer_shape(const PointerShape& shape);
const PointerShape& pointer_shape();
void hide_pointer();
void show_pointer();

struct PointerReading {
    std::int16_t x = 0, y = 0;
    std::uint16_t buttons = 0;
};
// A safe point: pending host input is delivered first.  The buttons show
// every press once, in order, however seldom the program reads: a click
// whose press and release both came since the last reading reads as the
// button down where it was pressed, and then up.
PointerReading read_pointer();
// What read_pointer would answer, without moving on (a reading that only
// wants the position, or looks ahead).
PointerReading peek_pointer();

bool protect_pointer(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);
void freeze_pointer();
void release_pointer(bool previous_shown);

void clear_button_history();
void set_mouse_keys(bool on);

struct Sensitivity {
    std::uint16_t horizontal = 0, vertical = 0, double_speed = 0;
};
Sensitivity get_mouse_sensitivity();
void set_mouse_sensitivity(const Sensitivity& s);
void reset_mouse();

// Closing the host window: the procedure is called from the next supervisor
// pass.  Without one, a close counts as Ctrl-Break when the program has a
// break procedure, and otherwise ends the program.
using CloseProcedure = void (*)();
void set_close_procedure(CloseProcedure p);
// Whether a close is waiting; takes it (the supervisor pass calls this).
bool take_close_request();
CloseProcedure close_procedure();

// Delivers pending host input and due ticks (the safe point); the safe
// points of one event step share one poll of a window.
void pump_input();

// The end of a run's input, the one rule for every loop that waits for the
// player.  No more input can come when the host says so (a headless run
// whose input script is used up; a window can always bring more).
bool more_input_can_come();
// No more input can come and none is left for the event step to take: no
// button down and no key waiting.
bool input_script_over();
// Asked by a loop about to wait for input: no more input can come, and
// either none is left or what is left (a key that loop does not read, a
// button the script left down) has not changed since the last wait, so
// nobody is taking it.  Either way the loop would wait for ever.
bool input_over_at_wait();

}  // namespace toolkit
