#include "toolkit/input.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/clock.hpp"
#include "platform/host.hpp"
#include "platform/input_script.hpp"
#include "platform/keyboard_map.hpp"
#include "platform/mouse_driver.hpp"
#include "platform/scripted_events.hpp"
#include "platform/timer_ticks.hpp"
#include "support/host_input.hpp"
#include "toolkit_env.hpp"

namespace {

using platform::HostEvent;
using platform::HostEventType;

// Records what the pointer drawing was asked to do.
struct PointerLog {
    int draws = 0, erases = 0, moves = 0;
    std::int16_t x = -1, y = -1;
};
PointerLog g_log;

void fake_erase() { ++g_log.erases; }
void fake_draw(std::int16_t x, std::int16_t y) {
    ++g_log.draws;
    g_log.x = x;
    g_log.y = y;
}
void fake_move(std::int16_t x, std::int16_t y) {
    ++g_log.moves;
    g_log.x = x;
    g_log.y = y;
}

class Input : public ::testing::Test {
protected:
    void SetUp() override {
        test_env::start_toolkit();
        g_log = PointerLog{};
        toolkit::set_pointer_driver({&fake_erase, &fake_draw, &fake_move, nullptr});
    }
    void TearDown() override { test_env::stop_toolkit(); }

    static void key(HostEventType t, int usage, std::uint16_t mods = 0, bool repeat = false) {
        test_support::key(t, usage, mods, repeat);
    }
    static void tap(int usage, std::uint16_t mods = 0) {
        key(HostEventType::KeyDown, usage, mods);
        key(HostEventType::KeyUp, usage, mods);
    }
    static void mouse(HostEventType t, int x, int y, int button = 0) { test_support::mouse(t, x, y, button); }
    static toolkit::PointerState& p() { return toolkit::pointer_state(); }
};

constexpr int kUp = 82, kDown = 81, kLeft = 80, kRight = 79, kTab = 43, kEnter = 40, kHome = 74,
              kEnd = 77, kPgUp = 75, kPgDn = 78, kA = 4;
constexpr std::uint16_t kShift = platform::kModShiftLeft;

TEST_F(Input, MouseKeysStepAndStopAtTheLimits) {
    struct Case {
        const char* what;
        int usage;
        std::uint16_t mods;
        int x0, y0, x, y;
    };
    const Case cases[] = {
        {"Down", kDown, 0, 100, 100, 100, 108},
        {"Shift+Down", kDown, kShift, 100, 100, 100, 101},
        {"Up", kUp, 0, 100, 100, 100, 92},
        {"Shift+Up (right Shift)", kUp, platform::kModShiftRight, 100, 100, 100, 99},
        {"Right", kRight, 0, 100, 100, 112, 100},
        {"Shift+Right", kRight, kShift, 100, 100, 102, 100},
        {"Left", kLeft, 0, 100, 100, 88, 100},
        {"Tab", kTab, 0, 100, 100, 148, 100},
        {"Shift+Tab", kTab, kShift, 100, 100, 52, 100},
        {"Down stops at the bottom", kDown, 0, 100, 345, 100, 349},
        {"Up stops at the top", kUp, 0, 100, 3, 100, 0},
        {"Left stops at the left", kLeft, 0, 5, 10, 0, 10},
        {"Tab stops at the right", kTab, 0, 620, 10, 639, 10},
        {"Shift+Tab stops at the left", kTab, kShift, 20, 10, 0, 10},
    };
    for (const auto& c : cases) {
        toolkit::set_pointer_position(static_cast<std::int16_t>(c.x0), static_cast<std::int16_t>(c.y0));
        tap(c.usage, c.mods);
        EXPECT_EQ(p().pointer_x, c.x) << c.what;
        EXPECT_EQ(p().pointer_y, c.y) << c.what;
        EXPECT_EQ(p().last_event, toolkit::kEventMoved) << c.what;
        EXPECT_EQ(platform::mouse_x(), c.x) << c.what;  // the driver is told
    }
    EXPECT_FALSE(platform::bios_key_available());  // mouse keys never reach the BIOS

    // At the limit nothing moves and no motion is reported.
    toolkit::set_pointer_position(100, 349);
    tap(kDown);
    EXPECT_EQ(p().pointer_y, 349);
    EXPECT_EQ(p().last_event, 0);

    // A shown pointer follows; a movement key while someone holds the
    // pointer is swallowed.
    toolkit::show_pointer();
    toolkit::set_pointer_position(100, 100);
    g_log.moves = 0;
    tap(kRight);
    EXPECT_EQ(g_log.moves, 1);
    EXPECT_EQ(g_log.x, 112);
    p().pointer_busy = 1;
    tap(kRight);
    EXPECT_EQ(p().pointer_x, 112);
    EXPECT_FALSE(platform::bios_key_available());
    p().pointer_busy = 0;

    // With mouse keys off the keys go to the BIOS.
    toolkit::set_mouse_keys(false);
    tap(kRight);
    EXPECT_EQ(p().pointer_x, 112);
    EXPECT_EQ(platform::bios_read_key(), 0x4D00);
}

TEST_F(Input, ButtonKeysPressAndRelease) {
    toolkit::set_pointer_position(30, 40);
    // Enter, held with auto-repeat: one press, one release.
    key(HostEventType::KeyDown, kEnter);
    key(HostEventType::KeyDown, kEnter, 0, true);
    key(HostEventType::KeyDown, kEnter, 0, true);
    EXPECT_EQ(p().buttons, toolkit::kLeftButton);
    EXPECT_EQ(p().last_event, toolkit::kEventLeftPressed);
    key(HostEventType::KeyUp, kEnter);
    EXPECT_EQ(p().left_presses, 1);
    EXPECT_EQ(p().left_releases, 1);
    EXPECT_EQ(p().left_press_x, 30);
    EXPECT_EQ(p().left_release_y, 40);
    EXPECT_EQ(p().buttons, 0);
    EXPECT_EQ(p().last_event, toolkit::kEventLeftReleased);

    // End twice: two presses, the button stays down; Home's release lets go.
    toolkit::clear_button_history();
    tap(kEnd);
    tap(kEnd);
    EXPECT_EQ(p().left_presses, 2);
    EXPECT_EQ(p().left_releases, 0);
    EXPECT_EQ(p().buttons, toolkit::kLeftButton);
    EXPECT_EQ(platform::bios_read_key(), 0);  // End's release went to the BIOS, which ignores it
    tap(kHome);  // already down: no press counted, release counted
    EXPECT_EQ(p().left_presses, 2);
    EXPECT_EQ(p().left_releases, 1);
    EXPECT_EQ(p().buttons, 0);

    // PgDn presses the right button without release; PgUp's release lets go.
    tap(kPgDn);
    EXPECT_EQ(p().buttons, toolkit::kRightButton);
    EXPECT_EQ(p().last_event, toolkit::kEventRightPressed);
    key(HostEventType::KeyDown, kPgUp);
    EXPECT_EQ(p().right_presses, 1);  // already down
    key(HostEventType::KeyUp, kPgUp);
    EXPECT_EQ(p().buttons, 0);
    EXPECT_EQ(p().right_releases, 1);
    EXPECT_EQ(p().last_event, toolkit::kEventRightReleased);
}

TEST_F(Input, QueuedKeysWithAndWithoutRepeat) {
    toolkit::bind_key_interrupt(30, false, &toolkit::queue_key);           // a
    toolkit::bind_key_interrupt(48, true, &toolkit::queue_key);            // b
    toolkit::bind_key_interrupt(0x0400 | 46, false, &toolkit::queue_key);  // Ctrl+c

    key(HostEventType::KeyDown, kA);
    key(HostEventType::KeyDown, kA, 0, true);
    key(HostEventType::KeyDown, kA, 0, true);
    EXPECT_TRUE(toolkit::key_down(30));
    key(HostEventType::KeyUp, kA);
    EXPECT_FALSE(toolkit::key_down(30));
    EXPECT_EQ(toolkit::next_queued_key(), 30);
    EXPECT_FALSE(toolkit::key_waiting());

    key(HostEventType::KeyDown, 5);  // b with repeat: every make code is queued
    key(HostEventType::KeyDown, 5, 0, true);
    key(HostEventType::KeyDown, 5, 0, true);
    key(HostEventType::KeyUp, 5);
    EXPECT_EQ(toolkit::next_queued_key(), 48);
    EXPECT_EQ(toolkit::next_queued_key(), 48);
    EXPECT_EQ(toolkit::next_queued_key(), 48);
    EXPECT_EQ(toolkit::next_queued_key(), 0);

    // The shift mask must be present: plain c goes to the BIOS.
    tap(6);
    EXPECT_FALSE(toolkit::key_waiting());
    EXPECT_EQ(platform::bios_read_key(), 0x2E63);
    tap(6, platform::kModCtrl);
    EXPECT_EQ(toolkit::next_queued_key(), 0x0400 | 46);
    EXPECT_FALSE(platform::bios_key_available());

    // Four keys wait at most; further keys are lost until one is read.
    for (int i = 0; i < 7; ++i) {
        key(HostEventType::KeyDown, 5, 0, i > 0);
    }
    key(HostEventType::KeyUp, 5);
    int n = 0;
    while (toolkit::next_queued_key() != 0) ++n;
    EXPECT_EQ(n, 4);
}

bool g_proc_answer = true;
int g_proc_calls = 0;
bool key_procedure() {
    ++g_proc_calls;
    return g_proc_answer;
}

TEST_F(Input, KeyProceduresRunOnceUntilReleased) {
    g_proc_calls = 0;
    g_proc_answer = true;
    toolkit::bind_key_interrupt(30, false, &key_procedure);
    key(HostEventType::KeyDown, kA);
    key(HostEventType::KeyDown, kA, 0, true);
    EXPECT_EQ(g_proc_calls, 1);
    EXPECT_TRUE(toolkit::key_down(30));
    key(HostEventType::KeyUp, kA);
    EXPECT_FALSE(toolkit::key_down(30));
    EXPECT_FALSE(toolkit::key_waiting());
    EXPECT_FALSE(platform::bios_key_available());

    // A procedure that answers false leaves the flag clear, so repeats call it again.
    g_proc_answer = false;
    key(HostEventType::KeyDown, kA);
    key(HostEventType::KeyDown, kA, 0, true);
    EXPECT_EQ(g_proc_calls, 3);

    // The list stays in descending key order; unbinding removes the first match.
    toolkit::bind_key_interrupt(0x0400 | 30, false, &toolkit::queue_key);
    toolkit::bind_key_interrupt(28, false, &toolkit::queue_key);
    std::vector<std::uint16_t> keys;
    for (auto* b = toolkit::key_interrupt_bindings(); b != nullptr; b = b->next) keys.push_back(b->key);
    EXPECT_EQ(keys, (std::vector<std::uint16_t>{0x0400 | 30, 30, 28}));
    toolkit::unbind_key_interrupt(30);
    keys.clear();
    for (auto* b = toolkit::key_interrupt_bindings(); b != nullptr; b = b->next) keys.push_back(b->key);
    EXPECT_EQ(keys, (std::vector<std::uint16_t>{0x0400 | 30, 28}));
    // A bound Enter is no longer a mouse key.
    tap(kEnter);
    EXPECT_EQ(p().left_presses, 0);
    EXPECT_EQ(toolkit::next_queued_key(), 28);
}

TEST_F(Input, MouseHandlerCountsTransitionsAndDropsMotionWhileBusy) {
    mouse(HostEventType::MouseMove, 10, 20);
    EXPECT_EQ(p().pointer_x, 10);
    EXPECT_EQ(p().last_event, toolkit::kEventMoved);
    mouse(HostEventType::MouseMove, 12, 22);
    mouse(HostEventType::ButtonDown, 99, 99, 0);  // a button event happens where the pointer is
    EXPECT_EQ(p().last_event, toolkit::kEventLeftPressed);
    EXPECT_EQ(p().left_presses, 1);
    EXPECT_EQ(p().left_press_x, 12);
    EXPECT_EQ(p().buttons, toolkit::kLeftButton);
    mouse(HostEventType::ButtonDown, 12, 22, 1);
    EXPECT_EQ(p().buttons, toolkit::kLeftButton | toolkit::kRightButton);
    EXPECT_EQ(p().previous_buttons, toolkit::kLeftButton);
    mouse(HostEventType::ButtonUp, 12, 22, 0);
    mouse(HostEventType::ButtonUp, 12, 22, 1);
    EXPECT_EQ(p().right_presses, 1);
    EXPECT_EQ(p().right_releases, 1);
    EXPECT_EQ(p().left_releases, 1);
    EXPECT_EQ(p().buttons, 0);

    toolkit::show_pointer();
    p().pointer_busy = 1;
    mouse(HostEventType::MouseMove, 50, 60);
    EXPECT_EQ(p().pointer_x, 12);  // dropped
    p().pointer_busy = 0;
    mouse(HostEventType::MouseMove, 51, 61);
    EXPECT_EQ(p().pointer_x, 51);
    EXPECT_EQ(g_log.x, 51);  // the shown pointer was moved

    toolkit::clear_button_history();
    EXPECT_EQ(p().left_presses + p().left_press_x + p().right_releases + p().right_release_y, 0);
}

TEST_F(Input, MouseSwitchInAnyCaseAnywhere) {
    struct Case {
        std::vector<std::string> params;
        bool no_mouse;
    };
    const Case cases[] = {
        {{}, false},
        {{"/nomouse"}, true},
        {{"/EGA", "x/NoMouse/y"}, true},
        {{"/NOMOUS"}, false},
        {{"NOMOUSE"}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toolkit::mouse_switch_given(c.params), c.no_mouse);
        test_env::set_parameters(c.params);
        EXPECT_EQ(toolkit::detect_mouse(), !c.no_mouse);
    }
    // Without a mouse host pointer events do nothing and keys drive the pointer.
    test_env::set_parameters({"/nomouse"});
    toolkit::input_stop();
    toolkit::input_start();
    EXPECT_EQ(p().mouse_present, 0);
    HostEvent e;
    e.type = HostEventType::MouseMove;
    e.x = 5;
    e.y = 5;
    platform::queue_scripted_event(0, e);
    toolkit::read_pointer();
    EXPECT_EQ(p().pointer_x, 319);
    platform::set_mouse_driver_installed(false);
    test_env::set_parameters({});
    EXPECT_FALSE(toolkit::detect_mouse());
    platform::set_mouse_driver_installed(true);
}

TEST_F(Input, PointerProtectionBoxAndNesting) {
    toolkit::set_pointer_position(5, 5);
    toolkit::show_pointer();
    ASSERT_EQ(g_log.draws, 1);

    // (30,30)-(40,40) lies outside the box (0..24, 5..29): the pointer stays
    // and is held still.
    bool was = toolkit::protect_pointer(30, 30, 40, 40);
    EXPECT_TRUE(was);
    EXPECT_EQ(p().pointer_shown, 1);
    EXPECT_EQ(p().pointer_busy, 1);
    toolkit::release_pointer(was);
    EXPECT_EQ(p().pointer_busy, 0);
    EXPECT_EQ(g_log.erases, 0);

    // (20,20)-(40,40) touches it: hidden, and shown again on release.
    was = toolkit::protect_pointer(20, 20, 40, 40);
    EXPECT_TRUE(was);
    EXPECT_EQ(p().pointer_shown, 0);
    EXPECT_EQ(g_log.erases, 1);
    // Nested protection neither hides nor shows.
    const bool inner = toolkit::protect_pointer(0, 0, 639, 349);
    EXPECT_FALSE(inner);
    toolkit::release_pointer(inner);
    EXPECT_EQ(p().pointer_shown, 0);
    toolkit::release_pointer(was);
    EXPECT_EQ(p().pointer_shown, 1);
    EXPECT_EQ(g_log.draws, 2);
    EXPECT_EQ(p().protect_depth, 0);

    // The box starts at x rounded down to a multiple of 8.
    toolkit::set_pointer_position(15, 100);
    was = toolkit::protect_pointer(32, 100, 40, 110);  // 8 + 24 = 32
    EXPECT_EQ(p().pointer_shown, 0);
    toolkit::release_pointer(was);
    was = toolkit::protect_pointer(33, 100, 40, 110);
    EXPECT_EQ(p().pointer_shown, 1);
    toolkit::release_pointer(was);

    // Freezing keeps the pointer visible and still.
    toolkit::freeze_pointer();
    EXPECT_EQ(p().pointer_busy, 1);
    mouse(HostEventType::MouseMove, 200, 200);
    EXPECT_EQ(p().pointer_x, 15);
    toolkit::release_pointer(true);
    EXPECT_EQ(p().pointer_busy, 0);
}

TEST_F(Input, TickCountersFireUnlessLockedOrDisabled) {
    toolkit::TickCounter* c = nullptr;
    toolkit::add_tick_counter(c, 3);
    ASSERT_NE(c, nullptr);
    toolkit::timer_tick();
    toolkit::timer_tick();
    EXPECT_EQ(c->fired, 0);
    toolkit::timer_tick();
    EXPECT_EQ(c->fired, 1);
    EXPECT_EQ(c->countdown, 3);

    c->fired = 0;
    toolkit::supervisor_flags().list_lock = 1;
    for (int i = 0; i < 5; ++i) toolkit::timer_tick();
    EXPECT_EQ(c->countdown, 3);  // skipped, not waited for
    toolkit::supervisor_flags().list_lock = 0;

    toolkit::timer_tick();
    toolkit::set_ticks_enabled(false);
    EXPECT_EQ(c->countdown, 3);
    toolkit::timer_tick();
    EXPECT_EQ(c->countdown, 3);
    toolkit::set_ticks_enabled(true);

    // The platform clock drives the routine: 3 ticks are 165 ms.
    platform::advance_virtual_us(platform::tick_start_us(platform::bios_ticks() + 3));
    toolkit::read_pointer();
    EXPECT_EQ(c->fired, 1);

    // Re-arming keeps the same record; removing unlinks it.
    toolkit::TickCounter* same = c;
    toolkit::add_tick_counter(c, 9);
    EXPECT_EQ(c, same);
    EXPECT_EQ(c->countdown, 9);
    EXPECT_EQ(c->fired, 0);
    toolkit::remove_tick_counter(c);
    EXPECT_EQ(c, nullptr);
    EXPECT_EQ(toolkit::tick_counters(), nullptr);
}

TEST_F(Input, CtrlBreakSetsTheFlagAndCounts) {
    key(HostEventType::KeyDown, 72, platform::kModCtrl);
    key(HostEventType::KeyUp, 72, platform::kModCtrl);
    key(HostEventType::KeyDown, 72, platform::kModCtrl);
    EXPECT_EQ(toolkit::supervisor_flags().break_flag, 1);
    EXPECT_EQ(toolkit::supervisor_flags().break_count, 2);
}

TEST_F(Input, ScriptedSessionDrivesThePointer) {
    ASSERT_EQ(test_support::queue_script_text("100 move 40 50\n200 press left\n300 key Down\n400 release left\n"), "");
    platform::advance_virtual_us(150000);
    auto r = toolkit::read_pointer();
    EXPECT_EQ(r.x, 40);
    EXPECT_EQ(r.buttons, 0);
    platform::advance_virtual_us(100000);
    r = toolkit::read_pointer();
    EXPECT_EQ(r.buttons, toolkit::kLeftButton);
    platform::advance_virtual_us(100000);
    r = toolkit::read_pointer();
    EXPECT_EQ(r.y, 58);
    platform::advance_virtual_us(100000);
    r = toolkit::read_pointer();
    EXPECT_EQ(r.buttons, 0);
    EXPECT_EQ(p().left_release_y, 58);  // the driver got the keyboard's position
}

// A headless run can wait for input only while its script has some left,
// or a button or key it gave is still to be taken.
TEST_F(Input, ScriptOverWhenNothingCanComeAnyMore) {
    EXPECT_TRUE(toolkit::input_script_over());
    ASSERT_EQ(test_support::queue_script_text("100 press left\n200 key A\n"), "");
    EXPECT_FALSE(toolkit::input_script_over());
    platform::advance_virtual_us(150000);
    toolkit::read_pointer();
    EXPECT_FALSE(toolkit::input_script_over());  // the key is still to come
    platform::advance_virtual_us(300000);
    toolkit::read_pointer();
    EXPECT_FALSE(toolkit::input_script_over());  // the left button is held
    mouse(HostEventType::ButtonUp, 0, 0);
    EXPECT_FALSE(toolkit::input_script_over());  // "A" waits in the keyboard buffer
    toolkit::flush_keyboard();
    EXPECT_TRUE(toolkit::input_script_over());
    platform::set_backend(platform::Backend::Sdl);
    EXPECT_FALSE(toolkit::input_script_over());  // a window can always bring more
    platform::set_backend(platform::Backend::Headless);
}

// Every press is read once, in order, however seldom the program reads:
// a click whose press and release both came since the last reading reads
// as the button down where it was pressed, then up; a release and a new
// press between two readings read as up, then down again.
TEST_F(Input, EveryPressIsReadOnceWhateverThePolling) {
    struct Reading {
        std::uint16_t buttons;
        std::int16_t x, y;
    };
    struct Case {
        const char* name;
        void (*between)();             // what happens before the first reading
        std::vector<Reading> readings;  // then what the readings show
    };
    constexpr std::uint16_t L = toolkit::kLeftButton, R = toolkit::kRightButton;
    const Case cases[] = {
        {"a click, moved before the release",
         [] {
             mouse(HostEventType::MouseMove, 100, 50);
             mouse(HostEventType::ButtonDown, 100, 50);
             mouse(HostEventType::MouseMove, 200, 60);
             mouse(HostEventType::ButtonUp, 200, 60);
         },
         {{L, 100, 50}, {0, 200, 60}, {0, 200, 60}}},
        {"a right click",
         [] {
             mouse(HostEventType::MouseMove, 30, 40);
             mouse(HostEventType::ButtonDown, 30, 40, 1);
             mouse(HostEventType::ButtonUp, 30, 40, 1);
         },
         {{R, 30, 40}, {0, 30, 40}}},
        {"a click, then a press held",
         [] {
             mouse(HostEventType::MouseMove, 10, 20);
             mouse(HostEventType::ButtonDown, 10, 20);
             mouse(HostEventType::ButtonUp, 10, 20);
             mouse(HostEventType::ButtonDown, 10, 20);
         },
         {{L, 10, 20}, {0, 10, 20}, {L, 10, 20}, {L, 10, 20}}},
        {"Enter down and up as the left button", [] { tap(kEnter); }, {{L, 319, 174}, {0, 319, 174}}},
        {"a click forgotten with the button history",
         [] {
             mouse(HostEventType::MouseMove, 10, 20);
             mouse(HostEventType::ButtonDown, 10, 20);
             mouse(HostEventType::ButtonUp, 10, 20);
             toolkit::clear_button_history();
         },
         {{0, 10, 20}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test_env::stop_toolkit();
        test_env::start_toolkit();
        c.between();
        EXPECT_EQ(toolkit::peek_pointer().buttons, c.readings.front().buttons);  // a look does not move on
        for (std::size_t i = 0; i < c.readings.size(); ++i) {
            const toolkit::PointerReading r = toolkit::read_pointer();
            EXPECT_EQ(r.buttons, c.readings[i].buttons) << "reading " << i;
            EXPECT_EQ(r.x, c.readings[i].x) << "reading " << i;
            EXPECT_EQ(r.y, c.readings[i].y) << "reading " << i;
        }
    }
}

TEST_F(Input, SensitivityRoundTripsThroughTheDriver) {
    toolkit::set_mouse_sensitivity({30, 70, 20});
    const auto s = toolkit::get_mouse_sensitivity();
    EXPECT_EQ(s.horizontal, 30);
    EXPECT_EQ(s.vertical, 70);
    EXPECT_EQ(s.double_speed, 20);
    EXPECT_EQ(toolkit::pointer_shape(), toolkit::kHandPointer);
    EXPECT_EQ(toolkit::kHandPointer[15], 0x0000);
    EXPECT_EQ(toolkit::kHandPointer[31], 0xFFFF);
}

}  // namespace
