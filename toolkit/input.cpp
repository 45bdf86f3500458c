/*
 * Holds all input state in one global. The keyboard routine matches scan codes against interrupt
 * bindings to run procedures or queue key words into a small ring, and otherwise turns mouse keys
 * into pointer moves and button presses. The mouse handler and host event sink feed button counts
 * and the pointer position, and the timer tick drives countdown counters. Readings turn the
 * counted presses into shown button states, so no press is lost between polls. input_start must
 * run before the routines are hooked up; input_stop unhooks them and resets everything, and every
 * reader pumps host events first.
 */
#include "toolkit/input.hpp"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>

#include "platform/clock.hpp"
#include "platform/exit_steps.hpp"
#include "platform/host_events.hpp"
#include "platform/keyboard_map.hpp"
#include "platform/mouse_driver.hpp"
#include "platform/host.hpp"
#include "platform/program_options.hpp"
#include "platform/timer_ticks.hpp"
#include "toolkit/records.hpp"

namespace toolkit {

const PointerShape kHandPointer = {
    // screen mask
    0xE1FF, 0xE1FF, 0xE1FF, 0xE1FF, 0xE1FF, 0xE000, 0xE000, 0xE000,
    0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000,
    // cursor mask
    0x1E00, 0x1200, 0x1200, 0x1200, 0x1200, 0x13FF, 0x1249, 0x1249,
    0x1249, 0x9001, 0x9001, 0x9001, 0x8001, 0x8001, 0x8001, 0xFFFF,
};

namespace {

// A ring of five key words with one slot kept spare, so at most four can wait; read == write means
// empty.
struct KeyQueue {
    std::array<std::uint16_t, 5> slots{};
    std::size_t read = 0, write = 0;
};

// What input is left for the program to take.
struct LeftOver {
    std::uint16_t buttons = 0;
    std::size_t queued = 0;
    std::size_t buffered = 0;
    bool operator==(const LeftOver&) const = default;
    bool empty() const { return buttons == 0 && queued == 0 && buffered == 0; }
};

// All of the file's state lives in this one object, g, which input_stop replaces with a fresh one.
struct InputState {
    PointerState pointer{};
    MouseKeySettings keys{};
    SupervisorFlags flags{};
    PointerShape shape = kHandPointer;
    // Keyboard-routine bindings in descending key-word order; keyboard_routine takes the first
    // match.
    KeyInterruptBinding* bindings = nullptr;
    // One entry per scan code without its release bit, set while a bound key counts as held, so
    // that a held key's typematic repeats can be told apart from new presses.
    std::array<std::uint8_t, 128> key_down{};
    KeyQueue queue{};
    // Tick counters, newest first.
    TickCounter* counters = nullptr;
    bool close_requested = false;
    CloseProcedure close_procedure = nullptr;
    bool installed = false;
    // What was left when a loop last waited with no more input to come.
    std::optional<LeftOver> left_at_wait;
    // Presses of the left and the right button counted so far, and how many
    // of them readings have shown; the buttons the last reading showed.
    std::array<std::uint32_t, 2> presses{};
    std::array<std::uint32_t, 2> presses_shown{};
    std::uint16_t shown_buttons = 0;
};
InputState g;

using platform::kScanDown, platform::kScanEnd, platform::kScanEnter, platform::kScanHome, platform::kScanLeft,
    platform::kScanPageDown, platform::kScanPageUp, platform::kScanRelease, platform::kScanRight, platform::kScanTab,
    platform::kScanUp;

// Mouse keys: Enter and Home are the left button, PgUp the right one (pressed
// while held, released with the key); End and PgDn press the left and right
// button without a release; the arrows and Tab move the pointer.
constexpr bool is_mouse_key(std::uint8_t s) {
    switch (s) {
        case kScanTab: case kScanEnter: case kScanHome: case kScanUp: case kScanPageUp: case kScanLeft:
        case kScanRight: case kScanEnd: case kScanDown: case kScanPageDown:
        case kScanEnter | kScanRelease: case kScanHome | kScanRelease: case kScanPageUp | kScanRelease:
            return true;
        default:
            return false;
    }
}

// The mouse keys that act as buttons; the rest of is_mouse_key's set moves the pointer.
constexpr bool is_button_key(std::uint8_t s) {
    switch (s) {
        case kScanEnter: case kScanHome: case kScanPageUp: case kScanEnd: case kScanPageDown:
        case kScanEnter | kScanRelease: case kScanHome | kScanRelease: case kScanPageUp | kScanRelease:
            return true;
        default:
            return false;
    }
}

// With a full ring (read 0, write 4, four words), a fifth word is written to slot 4, write wraps
// to 0 == read and steps back to 4. The word is therefore not counted, and the next put writes
// over it.
void queue_put(std::uint16_t word) {
    KeyQueue& q = g.queue;
    const std::size_t n = q.slots.size();
    q.slots[q.write] = word;
    q.write = (q.write + 1) % n;
    if (q.write == q.read) {
        q.write = (q.write + n - 1) % n;  // full: the word stays in the spare slot
    }
}

bool shift_held() {
    return (platform::bios_shift_flags() & (platform::kShiftLeft | platform::kShiftRight)) != 0;
}

// The press and release history of one button: counts and last places.
struct ButtonHistory {
    std::uint16_t &presses, &press_x, &press_y, &releases, &release_x, &release_y;
};

// Binds references to the right button's fields for kRightButton, and to the left button's for any
// other value.
ButtonHistory history_of(PointerState& p, std::uint16_t button) {
    if (button == kRightButton) {
        return {p.right_presses, p.right_press_x, p.right_press_y,
                p.right_releases, p.right_release_x, p.right_release_y};
    }
    return {p.left_presses, p.left_press_x, p.left_press_y, p.left_releases, p.left_release_x, p.left_release_y};
}

std::size_t button_index(std::uint16_t button) { return button == kRightButton ? 1 : 0; }

// g.presses feeds the readings, while the PointerState counts and places are the visible history.
// clear_button_history zeroes the history and marks the counted presses as shown.
void count_press(std::uint16_t button, std::uint16_t x, std::uint16_t y) {
    ++g.presses[button_index(button)];
    ButtonHistory h = history_of(g.pointer, button);
    ++h.presses;
    h.press_x = x;
    h.press_y = y;
}

void count_release(std::uint16_t button, std::uint16_t x, std::uint16_t y) {
    ButtonHistory h = history_of(g.pointer, button);
    ++h.releases;
    h.release_x = x;
    h.release_y = y;
}

// Enter, Home and PgUp press only when the button is up, so a held key's typematic repeats add no
// extra presses.
void button_key(std::uint8_t s) {
    const PointerState& p = g.pointer;
    switch (s) {
        case kScanEnter:
        case kScanHome:
            if ((p.buttons & kLeftButton) == 0) press_button_at_pointer(kLeftButton);
            break;
        case kScanPageUp:
            if ((p.buttons & kRightButton) == 0) press_button_at_pointer(kRightButton);
            break;
        case kScanEnter | kScanRelease:
        case kScanHome | kScanRelease:
            release_button_at_pointer(kLeftButton);
            break;
        case kScanPageUp | kScanRelease:
            release_button_at_pointer(kRightButton);
            break;
        case kScanEnd:  // presses even when already down; no release action
            press_button_at_pointer(kLeftButton);
            break;
        case kScanPageDown:  // the same for the right button
            press_button_at_pointer(kRightButton);
            break;
        default:
            break;
    }
}

// Shift chooses the fine steps. Each arrow moves only while inside its limit and then stops at it:
// y 3 with step 8 and minimum 0 gives 0. Tab moves four coarse steps right, or left with Shift,
// then clamps; taking the max of the limits keeps clamp's low bound from exceeding its high one.
// With x 600, step 8 and a limit of 639, Tab gives 632, then 664 clamped to 639.
void movement_key(std::uint8_t s) {
    PointerState& p = g.pointer;
    if (p.pointer_busy != 0) {
        return;  // swallowed: someone is drawing beside the pointer
    }
    p.pointer_busy = 1;
    p.last_event = 0;
    const MouseKeySettings& k = g.keys;
    const bool fine = shift_held();
    int x = p.pointer_x, y = p.pointer_y;
    const int dy = fine ? k.fine_step_y : k.step_y;
    const int dx = fine ? k.fine_step_x : k.step_x;
    switch (s) {
        case kScanUp:
            if (y > p.limit_min_y) y = std::max<int>(y - dy, p.limit_min_y);
            break;
        case kScanDown:
            if (y < p.limit_max_y) y = std::min<int>(y + dy, p.limit_max_y);
            break;
        case kScanLeft:
            if (x > p.limit_min_x) x = std::max<int>(x - dx, p.limit_min_x);
            break;
        case kScanRight:
            if (x < p.limit_max_x) x = std::min<int>(x + dx, p.limit_max_x);
            break;
        case kScanTab:
            x = fine ? x - 4 * k.step_x : x + 4 * k.step_x;
            x = std::clamp<int>(x, p.limit_min_x, std::max(p.limit_min_x, p.limit_max_x));
            break;
        default:
            break;
    }
    if (x != p.pointer_x || y != p.pointer_y) {
        p.pointer_x = static_cast<std::int16_t>(x);
        p.pointer_y = static_cast<std::int16_t>(y);
        p.last_event = kEventMoved;
        if (p.mouse_present != 0) {
            platform::mouse_set_position(p.pointer_x, p.pointer_y);
        }
        if (p.pointer_shown != 0 && pointer_driver().move != nullptr) {
            pointer_driver().move(p.pointer_x, p.pointer_y);
        }
    }
    p.pointer_busy = 0;
}

// input_stop resets the whole state, mouse_present included, so the flag is read first.
void exit_procedure() {
    if (g.installed) {
        const bool mouse = g.pointer.mouse_present != 0;
        input_stop();
        if (mouse) {
            platform::mouse_reset();
        }
    }
}

// Quit only raises the close request, which take_close_request hands out once.
void host_event_sink(const platform::HostEvent& e) {
    switch (e.type) {
        case platform::HostEventType::KeyDown:
        case platform::HostEventType::KeyUp:
            platform::keyboard_host_event(e);
            break;
        case platform::HostEventType::Quit:
            g.close_requested = true;
            break;
        default:
            if (g.pointer.mouse_present != 0) {
                platform::mouse_host_event(e);
            }
            break;
    }
}

}  // namespace

PointerState& pointer_state() { return g.pointer; }
MouseKeySettings& mouse_key_settings() { return g.keys; }
SupervisorFlags& supervisor_flags() { return g.flags; }

// keyboard_routine never calls this: its address only marks a binding whose key word is to be
// queued rather than run.
bool queue_key() { return false; }

// Counts a press even when the button is already down; callers that must not do so check the
// button first.
void press_button_at_pointer(std::uint16_t button) {
    PointerState& p = g.pointer;
    p.buttons |= button;
    count_press(button, static_cast<std::uint16_t>(p.pointer_x), static_cast<std::uint16_t>(p.pointer_y));
    p.last_event = button == kRightButton ? kEventRightPressed : kEventLeftPressed;
}

void release_button_at_pointer(std::uint16_t button) {
    PointerState& p = g.pointer;
    p.buttons &= static_cast<std::uint16_t>(~button);
    count_release(button, static_cast<std::uint16_t>(p.pointer_x), static_cast<std::uint16_t>(p.pointer_y));
    p.last_event = button == kRightButton ? kEventRightReleased : kEventLeftReleased;
}

// --- bindings ------------------------------------------------------------------

void bind_key_interrupt(std::uint16_t key, bool repeat, KeyProcedure procedure) {
    // Uses the same order as the hot-key lists: descending key word, with a new record ahead of
    // equal keys. Because the shift mask is the high byte, a binding needing shift flags sorts
    // before the bare binding of the same scan code (0x0310 before 0x0010), so the first match
    // prefers it.
    auto* b = make_record<KeyInterruptBinding>();
    b->repeat = repeat ? 1 : 0;
    b->key = key;
    b->procedure = procedure;
    KeyInterruptBinding** at = &g.bindings;
    while (*at != nullptr && (*at)->key > key) {
        at = &(*at)->next;
    }
    b->next = *at;
    *at = b;
}

// Removes the first binding with this key word, whatever its procedure.
void unbind_key_interrupt(std::uint16_t key) {
    for (KeyInterruptBinding** at = &g.bindings; *at != nullptr; at = &(*at)->next) {
        if ((*at)->key == key) {
            KeyInterruptBinding* b = *at;
            *at = b->next;
            free_record(b);
            return;
        }
    }
}

const KeyInterruptBinding* key_interrupt_bindings() { return g.bindings; }
// The release bit is masked off, so a scan code and its release index the same entry.
bool key_down(std::uint8_t scan_code) { return g.key_down[scan_code & 127] != 0; }

// --- the routines ----------------------------------------------------------------

void mouse_event_handler(std::uint16_t cond, std::uint16_t buttons, std::int16_t x, std::int16_t y) {
    // A press is counted only if the button was up before this event, but a release always is, and
    // releases are handled before presses. The position is taken only when pointer_busy is clear,
    // so a move arriving while it is held is not stored.
    PointerState& p = g.pointer;
    const auto ux = static_cast<std::uint16_t>(x), uy = static_cast<std::uint16_t>(y);
    if ((cond & (kEventLeftPressed | kEventLeftReleased | kEventRightPressed | kEventRightReleased)) != 0) {
        p.previous_buttons = p.buttons;
        p.buttons = buttons;
        if ((cond & kEventRightReleased) != 0) {
            count_release(kRightButton, ux, uy);
        }
        if ((cond & kEventRightPressed) != 0 && (p.previous_buttons & kRightButton) == 0) {
            count_press(kRightButton, ux, uy);
        }
        if ((cond & kEventLeftReleased) != 0) {
            count_release(kLeftButton, ux, uy);
        }
        if ((cond & kEventLeftPressed) != 0 && (p.previous_buttons & kLeftButton) == 0) {
            count_press(kLeftButton, ux, uy);
        }
    }
    p.last_event = cond;
    if ((cond & kEventMoved) != 0 && p.pointer_busy == 0) {
        p.pointer_busy = 1;
        p.pointer_x = x;
        p.pointer_y = y;
        if (p.pointer_shown != 0 && pointer_driver().move != nullptr) {
            pointer_driver().move(x, y);
        }
        p.pointer_busy = 0;
    }
}

bool keyboard_routine(std::uint8_t s) {
    // The low byte of a key word is a scan code, and the high byte is a mask of shift flags that
    // must all be held. A binding on a scan code without the release bit matches both its press
    // and its release; one with the release bit matches only the release. Bound keys, and mouse
    // keys while mouse keys are on, are taken (true); any other key gives false.
    const std::uint8_t k = s & 127;
    const std::uint8_t flags = platform::bios_shift_flags();
    KeyInterruptBinding* b = g.bindings;
    for (; b != nullptr; b = b->next) {
        const auto scan = static_cast<std::uint8_t>(b->key & 0xFF);
        const auto mask = static_cast<std::uint8_t>(b->key >> 8);
        if ((scan == s || scan == k) && (flags & mask) == mask) {
            break;
        }
    }
    if (b == nullptr && (g.keys.mouse_keys == 0 || !is_mouse_key(s))) {
        // A release ends the key's down state even when its binding went
        // while it was held (Esc closing a menu): else its next press would
        // count as a repeat.
        if ((s & 0x80) != 0) {
            g.key_down[k] = 0;
        }
        return false;
    }
    if (b != nullptr) {
        const auto scan = static_cast<std::uint8_t>(b->key & 0xFF);
        const bool release = (s & 0x80) != 0;
        // An exact match with a real procedure runs it when the key is up or repeats are wanted,
        // and only a true answer updates the down state. By contrast, a press binding on 0x10
        // seeing 0x90 is not exact, so that release just clears the down state.
        if (b->procedure != &queue_key && scan == s && (g.key_down[k] == 0 || b->repeat != 0)) {
            if (b->procedure != nullptr && b->procedure()) {
                g.key_down[k] = release ? 0 : 1;
            }
        } else if (release && scan != s) {
            g.key_down[k] = 0;
        } else if (g.key_down[k] == 0 || b->repeat != 0 || (scan & 0x80) != 0) {
            g.key_down[k] = (scan & 0x80) != 0 ? 0 : 1;
            queue_put(b->key);
        }
        return true;
    }
    // Only unbound mouse keys reach here.
    if (is_button_key(s)) {
        button_key(s);
    } else {
        movement_key(s);
    }
    return true;
}

// Skipped while ticks are off or while add or remove holds list_lock. A counter of period 3 fires
// on every third tick: 3, 2, 1, 0, then fired is set and it reloads to 3. Nothing here clears
// fired.
void timer_tick() {
    SupervisorFlags& f = g.flags;
    if (f.ticks_enabled == 0 || f.list_lock != 0) {
        return;
    }
    f.tick_running = 1;
    for (TickCounter* c = g.counters; c != nullptr; c = c->next) {
        --c->countdown;
        if (c->countdown == 0) {
            c->fired = 1;
            c->countdown = c->period;
        }
    }
    f.tick_running = 0;
}

// Ctrl-Break is only recorded in the flags; the mouse is put back at the pointer's place unless
// the pointer is busy.
void ctrl_break() {
    g.flags.break_flag = 1;
    ++g.flags.break_count;
    if (g.pointer.mouse_present != 0 && g.pointer.pointer_busy == 0) {
        platform::mouse_set_position(g.pointer.pointer_x, g.pointer.pointer_y);
    }
}

// --- key queue ---------------------------------------------------------------------

bool key_waiting() {
    pump_input();
    return g.queue.read != g.queue.write;
}

// Returns 0 when the ring is empty.
std::uint16_t next_queued_key() {
    pump_input();
    KeyQueue& q = g.queue;
    if (q.read == q.write) {
        return 0;
    }
    const std::uint16_t w = q.slots[q.read];
    q.read = (q.read + 1) % q.slots.size();
    return w;
}

// Drops only the queued words; flush_keyboard drains the BIOS buffer instead.
void flush_key_queue() { g.queue.read = g.queue.write; }

void flush_keyboard() {
    pump_input();
    while (platform::bios_key_available()) {
        platform::bios_read_key();
    }
}

// --- tick counters -------------------------------------------------------------------

void set_ticks_enabled(bool on) {
    // Switching ticks off re-arms every counter to its full period and clears fired, so turning
    // them back on starts whole periods.
    g.flags.ticks_enabled = on ? 1 : 0;
    if (!on) {
        for (TickCounter* c = g.counters; c != nullptr; c = c->next) {
            c->countdown = c->period;
            c->fired = 0;
        }
    }
}

// A null counter gets a new record pushed at the head and stored in the caller's pointer; a
// non-null one is only re-armed in place.
void add_tick_counter(TickCounter*& counter, std::uint16_t period) {
    // The timer routine runs only at safe points, never in the middle of this,
    // so tick_running is always clear here.
    g.flags.list_lock = 1;
    if (counter == nullptr) {
        counter = make_record<TickCounter>();
        counter->next = g.counters;
        g.counters = counter;
    }
    counter->period = period;
    counter->countdown = period;
    counter->fired = 0;
    g.flags.list_lock = 0;
}

// The caller's pointer is nulled even when its record is not found on the list.
void remove_tick_counter(TickCounter*& counter) {
    if (counter == nullptr) {
        return;
    }
    g.flags.list_lock = 1;
    for (TickCounter** at = &g.counters; *at != nullptr; at = &(*at)->next) {
        if (*at == counter) {
            *at = counter->next;
            free_record(counter);
            break;
        }
    }
    counter = nullptr;
    g.flags.list_lock = 0;
}

const TickCounter* tick_counters() { return g.counters; }

// Gives the smallest countdown, at least 1 and never above cap, or cap itself when ticks are off
// or there are no counters. With cap 18 and countdowns 5 and 0, the answer is 1.
std::uint16_t ticks_until_next_firing(std::uint16_t cap) {
    std::uint16_t n = cap;
    if (g.flags.ticks_enabled != 0) {
        for (const TickCounter* c = g.counters; c != nullptr; c = c->next) {
            n = std::min<std::uint16_t>(n, std::max<std::uint16_t>(c->countdown, 1));
        }
    }
    return n;
}

// --- start-up --------------------------------------------------------------------------

bool mouse_switch_given(const std::vector<std::string>& params) {
    return platform::parameter_contains(params, "/NOMOUSE");
}

// The mouse counts as present only when no /NOMOUSE parameter is given, a driver is installed and
// its reset succeeds. Its range runs from 0 to the current maximum limits on each axis.
bool detect_mouse() {
    PointerState& p = g.pointer;
    p.mouse_present = 0;
    if (!mouse_switch_given(platform::program_options().parameters) && platform::mouse_driver_installed() && platform::mouse_reset()) {
        platform::mouse_set_range_x(0, p.limit_max_x);
        platform::mouse_set_range_y(0, p.limit_max_y);
        platform::mouse_set_handler(31, &mouse_event_handler);
        p.mouse_present = 1;
    }
    return p.mouse_present != 0;
}

// The ring is emptied and the mouse found before the position is pushed, so a present mouse is
// moved to the stored pointer place. installed lets the exit step undo all this.
void input_start() {
    g.queue = KeyQueue{};
    detect_mouse();
    set_pointer_position(g.pointer.pointer_x, g.pointer.pointer_y);
    platform::set_keyboard_routine(&keyboard_routine);
    platform::set_break_routine(&ctrl_break);
    platform::add_tick_handler(&timer_tick);
    platform::set_host_event_sink(&host_event_sink);
    platform::set_exit_step(platform::ExitStep::Input, &exit_procedure);
    g.installed = true;
    set_pointer_shape(kHandPointer);
}

// Unhooks every routine, frees the binding and counter records, then resets all state. The shape
// returns to kHandPointer and installed clears, so a later exit step does nothing.
void input_stop() {
    platform::set_keyboard_routine(nullptr);
    platform::set_break_routine(nullptr);
    platform::remove_tick_handler(&timer_tick);
    platform::set_host_event_sink(nullptr);
    platform::mouse_set_handler(0, nullptr);
    while (g.bindings != nullptr) {
        KeyInterruptBinding* b = g.bindings;
        g.bindings = b->next;
        free_record(b);
    }
    while (g.counters != nullptr) {
        TickCounter* c = g.counters;
        g.counters = c->next;
        free_record(c);
    }
    g = InputState{};
}

// --- pointer -----------------------------------------------------------------------------

void set_pointer_limits(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
    // Clamping uses the max of each pair of limits as its high bound, so inverted limits do not
    // break clamp.
    PointerState& p = g.pointer;
    p.limit_min_x = x1;
    p.limit_min_y = y1;
    p.limit_max_x = x2;
    p.limit_max_y = y2;
    if (p.mouse_present != 0) {
        platform::mouse_set_range_x(x1, x2);
        platform::mouse_set_range_y(y1, y2);
    }
    // A pointer outside the new limits is brought inside them.
    set_pointer_position(static_cast<std::int16_t>(std::clamp<int>(p.pointer_x, x1, std::max(x1, x2))),
                         static_cast<std::int16_t>(std::clamp<int>(p.pointer_y, y1, std::max(y1, y2))));
}

void set_pointer_position(std::int16_t x, std::int16_t y) {
    PointerState& p = g.pointer;
    // The routines run only at safe points, so the lock can only be held by
    // the main program itself; keep whatever it held.
    const std::uint8_t held = p.pointer_busy;
    p.pointer_busy = 1;
    p.pointer_x = x;
    p.pointer_y = y;
    if (p.mouse_present != 0) {
        platform::mouse_set_position(x, y);
    }
    if (p.pointer_shown != 0 && pointer_driver().move != nullptr) {
        pointer_driver().move(x, y);
    }
    p.pointer_busy = held;
}

// The shape is redrawn at once only while the pointer is shown; pointer_busy is restored to what
// the caller held.
void set_pointer_shape(const PointerShape& shape) {
    PointerState& p = g.pointer;
    const std::uint8_t held = p.pointer_busy;
    p.pointer_busy = 1;
    g.shape = shape;
    if (pointer_driver().set_shape != nullptr) {
        pointer_driver().set_shape(shape);
    }
    if (p.pointer_shown != 0 && pointer_driver().erase != nullptr && pointer_driver().draw != nullptr) {
        pointer_driver().erase();
        pointer_driver().draw(p.pointer_x, p.pointer_y);
    }
    p.pointer_busy = held;
}

const PointerShape& pointer_shape() { return g.shape; }

// Both hide_pointer and show_pointer check the shown flag first, so repeated calls do nothing.
void hide_pointer() {
    PointerState& p = g.pointer;
    if (p.pointer_shown != 0) {
        p.pointer_shown = 0;
        if (pointer_driver().erase != nullptr) {
            pointer_driver().erase();
        }
    }
}

void show_pointer() {
    PointerState& p = g.pointer;
    if (p.pointer_shown == 0) {
        if (pointer_driver().draw != nullptr) {
            pointer_driver().draw(p.pointer_x, p.pointer_y);
        }
        p.pointer_shown = 1;
    }
}

namespace {

// What a reading shows.  Every press is shown once, in order, whatever the
// polling: a press whose release came before the next reading is shown
// down for one reading (where it was pressed), then up; a release and a new
// press between two readings show the button up once before it is down
// again.  `take` moves the shown state on; without it the reading is only
// looked at.
PointerReading reading(bool take) {
    // Take a left press and release between readings: unshown is 1, held is false, so the reading
    // shows the button down at the press place and marks the press shown; the next reading shows
    // it up. Two presses while held show down at the last press place, then up once, then down
    // again at the pointer's place.
    const PointerState& p = g.pointer;
    PointerReading r{p.pointer_x, p.pointer_y, 0};
    std::uint16_t shown = 0;
    for (const std::uint16_t button : {kLeftButton, kRightButton}) {
        const std::size_t i = button_index(button);
        const bool held = (p.buttons & button) != 0;
        const std::uint32_t unshown = g.presses[i] - g.presses_shown[i];
        bool down = held;
        if ((g.shown_buttons & button) != 0) {
            down = held && unshown == 0;
        } else if (unshown != 0) {
            down = true;
            if (take) ++g.presses_shown[i];
            if (!held || unshown > 1) {
                const ButtonHistory h = history_of(g.pointer, button);
                r.x = static_cast<std::int16_t>(h.press_x);
                r.y = static_cast<std::int16_t>(h.press_y);
            }
        }
        if (down) shown |= button;
    }
    r.buttons = shown;
    if (take) g.shown_buttons = shown;
    return r;
}

}  // namespace

PointerReading read_pointer() {
    pump_input();
    return reading(true);
}

PointerReading peek_pointer() {
    pump_input();
    return reading(false);
}

// Nested calls only deepen the count; the outermost one decides. The pointer is taken as a box 24
// wide and high, inclusive, from its x rounded down to a multiple of 8, so x 13 covers 8 to 32. If
// that box meets the rectangle, the pointer is hidden; if it stays shown, pointer_busy stops moves
// from redrawing it. release_pointer takes the returned state to restore it.
bool protect_pointer(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
    PointerState& p = g.pointer;
    ++p.protect_depth;
    const bool was_shown = p.pointer_shown != 0;
    if (p.protect_depth > 1) {
        return was_shown;
    }
    const int bx = p.pointer_x & ~7;
    const int by = p.pointer_y;
    const bool hits = std::max<int>(bx, x1) <= std::min<int>(bx + 24, x2) &&
                      std::max<int>(by, y1) <= std::min<int>(by + 24, y2);
    if (was_shown && hits) {
        hide_pointer();
    }
    if (p.pointer_shown != 0) {
        p.pointer_busy = 1;
    }
    return was_shown;
}

// Like protect_pointer but never hides: a shown pointer stays on screen but stops following moves.
void freeze_pointer() {
    PointerState& p = g.pointer;
    ++p.protect_depth;
    if (p.protect_depth > 1) {
        return;
    }
    if (p.pointer_shown != 0) {
        p.pointer_busy = 1;
    }
}

// Only the outermost release acts: it lets the pointer move again and shows it if the flag says it
// was shown before.
void release_pointer(bool previous_shown) {
    PointerState& p = g.pointer;
    --p.protect_depth;
    if (p.protect_depth == 0) {
        if (p.pointer_shown != 0) {
            p.pointer_busy = 0;
        }
        if (previous_shown) {
            show_pointer();
        }
    }
}

// The visible counts and places are zeroed as well.
void clear_button_history() {
    // Forgotten presses are not shown by later readings either.
    g.presses_shown = g.presses;
    PointerState& p = g.pointer;
    p.left_presses = p.left_press_x = p.left_press_y = 0;
    p.left_releases = p.left_release_x = p.left_release_y = 0;
    p.right_presses = p.right_press_x = p.right_press_y = 0;
    p.right_releases = p.right_release_x = p.right_release_y = 0;
}

void set_mouse_keys(bool on) { g.keys.mouse_keys = on ? 1 : 0; }

Sensitivity get_mouse_sensitivity() {
    const auto s = platform::mouse_get_sensitivity();
    return {s.horizontal, s.vertical, s.double_speed};
}

void set_mouse_sensitivity(const Sensitivity& s) {
    platform::mouse_set_sensitivity({s.horizontal, s.vertical, s.double_speed});
}

void reset_mouse() {
    if (g.pointer.mouse_present != 0) {
        platform::mouse_reset();
    }
}

void set_close_procedure(CloseProcedure p) { g.close_procedure = p; }

// Clears the request, so each Quit is reported once.
bool take_close_request() {
    const bool r = g.close_requested;
    g.close_requested = false;
    return r;
}

CloseProcedure close_procedure() { return g.close_procedure; }

void pump_input() { platform::pump_host_events_shared(); }

bool more_input_can_come() { return !platform::host().input_exhausted(); }

namespace {

// Counts the buttons a peek reading would show, the words in the ring ((write + 5 − read) % 5, so
// write 1 and read 3 give 3) and the keys in the BIOS buffer.
LeftOver left_over() {
    pump_input();
    const KeyQueue& q = g.queue;
    return {reading(false).buttons, (q.write + q.slots.size() - q.read) % q.slots.size(), platform::bios_keys_waiting()};
}

}  // namespace

// True once the host can give no more input and nothing is left over.
bool input_script_over() { return !more_input_can_come() && left_over().empty(); }

// While input can still come, the remembered leftover is dropped. After that, the result is true
// when nothing is left, or when the same leftover was found at the previous wait, meaning nothing
// took it between two waits.
bool input_over_at_wait() {
    if (more_input_can_come()) {
        g.left_at_wait.reset();
        return false;
    }
    const LeftOver now = left_over();
    if (now.empty()) {
        return true;
    }
    const bool untaken = g.left_at_wait == now;
    g.left_at_wait = now;
    return untaken;
}

}  // namespace toolkit
