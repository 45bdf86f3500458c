#include "toolkit/dispatch.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "graphics/driver.hpp"
#include "graphics/graph.hpp"
#include "platform/delay.hpp"
#include "platform/input_script.hpp"
#include "platform/speaker.hpp"
#include "support/host_input.hpp"
#include "toolkit/start.hpp"
#include "toolkit_env.hpp"

namespace {

using platform::HostEvent;
using platform::HostEventType;
using toolkit::ClickArea;
using toolkit::Frame;

struct Call {
    int who;
    Frame* frame;
    ClickArea* area;
};
std::vector<Call> g_calls;

template <int Who>
std::uint16_t record(Frame* f, ClickArea* a) {
    g_calls.push_back({Who, f, a});
    return static_cast<std::uint16_t>(Who);
}

using test_support::key;
using test_support::mouse;

void run_script(const std::string& text) { ASSERT_EQ(test_support::queue_script_text(text), ""); }

constexpr int kF9 = 66, kF10 = 67;  // host key codes (scan codes 67 and 68)

class Dispatch : public ::testing::Test {
protected:
    void SetUp() override {
        test_env::start_toolkit();
        g_calls.clear();
    }
    void TearDown() override { test_env::stop_toolkit(); }
};

TEST_F(Dispatch, AreasNewestFirstEdgesInclusiveFrameBorderExcluded) {
    Frame* f = toolkit::frame_open(100, 100, 200, 160);
    ClickArea* older = toolkit::define_click_area(f, 0, 0, 50, 30, true, &record<1>, false);
    ClickArea* newer = toolkit::define_click_area(f, 40, 20, 60, 40, true, &record<2>, false);
    EXPECT_EQ(older->id, 1);
    EXPECT_EQ(newer->id, 2);
    struct Case {
        int x, y;
        ClickArea* want;
    };
    const Case cases[] = {
        {145, 125, newer}, {140, 120, newer}, {160, 140, newer}, {161, 140, nullptr},
        {139, 119, older}, {150, 130, newer}, {100, 110, older}, {101, 110, older},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toolkit::area_at(f, static_cast<std::int16_t>(c.x), static_cast<std::int16_t>(c.y)), c.want)
            << c.x << "," << c.y;
    }
    toolkit::set_area_active(f, 2, false);
    EXPECT_EQ(toolkit::area_at(f, 145, 125), older);
    toolkit::set_area_active(f, 9, true);  // unknown ids do nothing
    toolkit::set_area_active(f, 2, true);

    // The area reaches the frame's left border, but the border line belongs
    // to no frame: nothing is dispatched there.
    mouse(HostEventType::MouseMove, 100, 110);
    mouse(HostEventType::ButtonDown, 100, 110);
    EXPECT_FALSE(toolkit::event_step().called);
    mouse(HostEventType::MouseMove, 101, 110);
    EXPECT_TRUE(toolkit::event_step().called);
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].who, 1);
    EXPECT_EQ(g_calls[0].frame, f);

    toolkit::remove_click_areas(f, older);
    EXPECT_EQ(f->click_areas, older);
    EXPECT_EQ(f->area_count, 1);
}

TEST_F(Dispatch, ButtonsHoverAndTheNoneProcedure) {
    Frame* f = toolkit::frame_open(0, 0, 100, 100);
    toolkit::define_click_area(f, 10, 10, 30, 30, true, &record<1>, false);
    toolkit::define_click_area(f, 50, 50, 70, 70, true, &record<2>, true);
    toolkit::define_click_area(f, 80, 80, 90, 90, true, &toolkit::none_procedure, true);

    mouse(HostEventType::MouseMove, 20, 20);
    EXPECT_FALSE(toolkit::event_step().called);  // no button, no hover
    mouse(HostEventType::ButtonDown, 20, 20);
    for (int i = 0; i < 3; ++i) toolkit::event_step();
    EXPECT_EQ(g_calls.size(), 3u);  // held: called on every pass
    mouse(HostEventType::ButtonDown, 20, 20, 1);
    const auto both = toolkit::event_step();
    EXPECT_FALSE(both.called);  // both buttons: nothing
    EXPECT_EQ(both.answer, toolkit::kLeftButton | toolkit::kRightButton);
    mouse(HostEventType::ButtonUp, 20, 20, 0);
    mouse(HostEventType::ButtonUp, 20, 20, 1);

    mouse(HostEventType::MouseMove, 60, 60);
    const auto hover = toolkit::event_step();
    EXPECT_TRUE(hover.called);
    EXPECT_EQ(hover.answer, 2);
    mouse(HostEventType::MouseMove, 85, 85);
    EXPECT_FALSE(toolkit::event_step().called);
    EXPECT_EQ(g_calls.size(), 4u);

    // A disabled frame counts as none.
    toolkit::frames_disable(f);
    mouse(HostEventType::MouseMove, 60, 60);
    EXPECT_EQ(toolkit::event_step().frame, nullptr);
}

TEST_F(Dispatch, HotKeysWithAndWithoutABoundFrame) {
    Frame* bound = toolkit::frame_open(300, 100, 400, 200);
    ClickArea* bound_area = toolkit::define_click_area(bound, 5, 5, 20, 20, true, &record<9>, false);
    Frame* under = toolkit::frame_open(0, 0, 100, 100);
    ClickArea* under_area = toolkit::define_click_area(under, 0, 0, 100, 100, true, &record<8>, false);
    toolkit::bind_hot_key(bound, bound_area, 68, false, &record<1>);  // F10
    toolkit::bind_hot_key(nullptr, nullptr, 67, false, &record<2>);   // F9

    mouse(HostEventType::MouseMove, 50, 50);
    key(HostEventType::KeyDown, kF9);
    key(HostEventType::KeyUp, kF9);
    toolkit::event_step();
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].who, 2);
    EXPECT_EQ(g_calls[0].frame, under);
    EXPECT_EQ(g_calls[0].area, under_area);

    key(HostEventType::KeyDown, kF10);
    key(HostEventType::KeyUp, kF10);
    toolkit::event_step();
    ASSERT_EQ(g_calls.size(), 2u);
    EXPECT_EQ(g_calls[1].frame, bound);
    EXPECT_EQ(g_calls[1].area, bound_area);

    // Nothing under the pointer: null frame and area.
    mouse(HostEventType::MouseMove, 600, 300);
    key(HostEventType::KeyDown, kF9);
    toolkit::event_step();
    EXPECT_EQ(g_calls.back().frame, nullptr);
    EXPECT_EQ(g_calls.back().area, nullptr);
    key(HostEventType::KeyUp, kF9);

    // A hidden bound frame refuses with a beep and empties the queue.
    toolkit::frame_hide(bound);
    key(HostEventType::KeyDown, kF10);
    key(HostEventType::KeyUp, kF10);
    const auto before = platform::now_us();
    toolkit::event_step();
    EXPECT_EQ(g_calls.size(), 3u);
    EXPECT_EQ(platform::now_us() - before, 25000u);  // the 25 ms beep
    EXPECT_EQ(platform::speaker_divisor(), platform::kSpeakerClockHz / 500);
    EXPECT_FALSE(platform::speaker_is_on());
    EXPECT_FALSE(toolkit::key_waiting());

    // A frame's own list is searched first.
    toolkit::bind_frame_hot_key(under, nullptr, nullptr, 67, false, &record<3>);
    mouse(HostEventType::MouseMove, 50, 50);
    key(HostEventType::KeyDown, kF9);
    key(HostEventType::KeyUp, kF9);
    toolkit::event_step();
    EXPECT_EQ(g_calls.back().who, 3);

    // Unbinding withdraws the key: it reaches the BIOS again and, with no
    // any-key binding, is dropped there.
    toolkit::unbind_hot_key(nullptr, 67, &record<2>);
    toolkit::frame_close(under);  // takes its own binding along
    EXPECT_EQ(toolkit::key_interrupt_bindings()->key, 68);
    key(HostEventType::KeyDown, kF9);
    EXPECT_TRUE(platform::bios_key_available());
    toolkit::event_step();
    EXPECT_FALSE(platform::bios_key_available());
    EXPECT_EQ(g_calls.size(), 4u);
}

std::uint16_t read_any_key(Frame*, ClickArea*) {
    g_calls.push_back({7, nullptr, nullptr});
    while (platform::bios_key_available()) platform::bios_read_key();
    return 1;
}

TEST_F(Dispatch, AnyKeyBindingReadsTheBiosBuffer) {
    toolkit::bind_hot_key(nullptr, nullptr, 0, false, &read_any_key);
    EXPECT_EQ(toolkit::key_interrupt_bindings(), nullptr);  // key word 0 is not queued
    key(HostEventType::KeyDown, 4);
    toolkit::event_step();
    EXPECT_EQ(g_calls.size(), 1u);
    EXPECT_FALSE(platform::bios_key_available());
}

std::uint16_t click_ok(Frame* f, ClickArea* a) {
    g_calls.push_back({5, f, a});
    return toolkit::press_feedback_on_area(f, a) ? 1 : 0;
}

TEST_F(Dispatch, EnterClicksTheNewestAreaOfAPopUp) {
    Frame* main = toolkit::frame_open(0, 0, 300, 200);
    toolkit::define_click_area(main, 0, 0, 300, 200, true, &record<1>, false);
    Frame* popup = toolkit::frame_open(100, 50, 200, 150);
    toolkit::define_click_area(popup, 10, 10, 40, 30, true, &record<2>, false);
    ClickArea* ok = toolkit::define_click_area(popup, 60, 70, 90, 90, true, &click_ok, false);
    toolkit::bind_key_interrupt(28, false, &toolkit::enter_press);
    toolkit::bind_key_interrupt(156, true, &toolkit::enter_release);

    toolkit::set_pointer_position(20, 20);  // over the main frame, outside the pop-up
    key(HostEventType::KeyDown, 40);
    auto& p = toolkit::pointer_state();
    EXPECT_EQ(p.pointer_x, 100 + 60 + 15);
    EXPECT_EQ(p.pointer_y, 50 + 70 + 10);
    EXPECT_EQ(p.buttons, toolkit::kLeftButton);
    EXPECT_EQ(p.left_presses, 1);
    key(HostEventType::KeyDown, 40, 0, true);  // held: no second press
    EXPECT_EQ(p.left_presses, 1);
    // Enter is released while the procedure shows the pressed look.
    platform::HostEvent up;
    up.type = HostEventType::KeyUp;
    up.scancode = 40;
    platform::queue_scripted_event(platform::now_us() + 100000, up);
    const auto r = toolkit::event_step();
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].area, ok);
    EXPECT_EQ(r.answer, 1);
    EXPECT_EQ(p.left_releases, 1);
    EXPECT_EQ(p.buttons, 0);
    EXPECT_EQ(toolkit::stack_top(), popup);  // the pressed-look frame is gone

    // With the pointer already on one of the pop-up's areas, that area is clicked.
    toolkit::set_pointer_position(120, 65);
    key(HostEventType::KeyDown, 40);
    EXPECT_EQ(p.pointer_x, 120);
    toolkit::event_step();
    EXPECT_EQ(g_calls.back().who, 2);
    key(HostEventType::KeyUp, 40);
}

int g_task_calls = 0;
std::uint16_t counting_task(std::uint32_t a, std::uint32_t b) {
    g_task_calls += static_cast<int>(a + b);
    return 0;
}
std::uint16_t self_removing_task(std::uint32_t, std::uint32_t) {
    ++g_task_calls;
    toolkit::remove_task(0, &self_removing_task);
    return 0;
}

void ticks(int n) {
    for (int i = 0; i < n; ++i) toolkit::timer_tick();
}

TEST_F(Dispatch, TasksRunOncePerPassAndMayRemoveThemselves) {
    g_task_calls = 0;
    toolkit::add_task(3, &counting_task, 1, 0);
    toolkit::add_task(2, &self_removing_task, 0, 0);
    toolkit::add_task(5, &counting_task, 10, 0);
    ticks(2);
    toolkit::run_supervisor_pass();
    EXPECT_EQ(g_task_calls, 1);  // the self-removing one, gone now
    ticks(4);  // the period-3 task fired twice meanwhile: it still runs once
    toolkit::run_supervisor_pass();
    EXPECT_EQ(g_task_calls, 1 + 1 + 10);
    int n = 0;
    for (auto* t = toolkit::task_list(); t != nullptr; t = t->next) ++n;
    EXPECT_EQ(n, 2);
    toolkit::run_supervisor_pass();
    EXPECT_EQ(g_task_calls, 12);

    // A procedure never added removes nothing unless a countdown matches.
    toolkit::remove_task(99, &self_removing_task);
    n = 0;
    for (auto* t = toolkit::task_list(); t != nullptr; t = t->next) ++n;
    EXPECT_EQ(n, 2);
    const std::uint16_t shown = toolkit::task_list()->counter->countdown;
    toolkit::remove_task(shown, &self_removing_task);
    n = 0;
    for (auto* t = toolkit::task_list(); t != nullptr; t = t->next) ++n;
    EXPECT_EQ(n, 1);
}

int g_breaks = 0;
std::uint16_t on_break(Frame* f, ClickArea* a) {
    EXPECT_EQ(f, nullptr);
    EXPECT_EQ(a, nullptr);
    EXPECT_EQ(toolkit::break_procedure(), &toolkit::none_procedure);  // reset before the call
    ++g_breaks;
    return 0;
}

TEST_F(Dispatch, BreakProcedureSetAfterCtrlBreak) {
    g_breaks = 0;
    key(HostEventType::KeyDown, 72, platform::kModCtrl);
    toolkit::run_supervisor_pass();  // nobody to call yet
    toolkit::set_break_procedure(&on_break);
    toolkit::run_supervisor_pass();
    EXPECT_EQ(g_breaks, 1);
    toolkit::run_supervisor_pass();  // one-shot
    EXPECT_EQ(g_breaks, 1);
    EXPECT_EQ(toolkit::supervisor_flags().break_flag, 1);  // the program clears it
}

TEST_F(Dispatch, PollClickAndDrag) {
    toolkit::dispatch_settings().press_feedback = 0;
    Frame* f = toolkit::frame_open(100, 100, 200, 150);
    ClickArea* a = toolkit::define_click_area(f, 10, 10, 40, 30, true, &toolkit::none_procedure, false);
    mouse(HostEventType::MouseMove, 120, 115);
    EXPECT_EQ(toolkit::poll_click(f), nullptr);
    const auto t = platform::now_us() / 1000;
    std::string script = std::to_string(t + 10) + " press left\n" + std::to_string(t + 500) + " release left\n";
    run_script(script.c_str());
    platform::advance_virtual_us(20000);
    EXPECT_EQ(toolkit::poll_click(f), a);  // waits for the release
    EXPECT_GE(platform::now_us() / 1000, t + 500);

    // Dragging with the right button moves the frame, within its limits.
    f->drag_max_x = 250;
    const auto t2 = platform::now_us() / 1000;
    script = std::to_string(t2 + 10) + " press right 150 120\n" + std::to_string(t2 + 50) + " move 300 180\n" +
             std::to_string(t2 + 90) + " release right\n";
    run_script(script.c_str());
    platform::advance_virtual_us(20000);
    const auto r = toolkit::event_step();
    EXPECT_TRUE(r.called);
    EXPECT_EQ(f->x1, 150);  // 250 - width
    EXPECT_EQ(f->y1, 160);
    EXPECT_EQ(toolkit::pointer_state().pointer_x, 200);  // stopped with the frame
}

int colour_at(int x, int y) { return graphics::GetPixel(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)); }

// The rubber band is drawn and taken away under the drawn pointer: the frame
// arrives with its own pixels, the place it left shows what was under it.
TEST_F(Dispatch, DragLeavesNoOutlineBehind) {
    toolkit::install_graphics_pointer();
    graphics::SetFillStyle(1, 1);
    graphics::FillBar(0, 0, 639, 349);
    Frame* f = toolkit::frame_open(100, 100, 120, 122);
    graphics::SetFillStyle(1, 2);
    graphics::FillBar(100, 100, 120, 122);
    mouse(HostEventType::MouseMove, 110, 111);
    toolkit::show_pointer();
    const auto t = platform::now_us() / 1000;
    const std::string script = std::to_string(t + 10) + " press right 110 111\n" + std::to_string(t + 50) +
                               " move 300 200\n" + std::to_string(t + 90) + " release right\n";
    run_script(script.c_str());
    platform::advance_virtual_us(20000);
    EXPECT_TRUE(toolkit::event_step().called);
    toolkit::hide_pointer();
    ASSERT_EQ(f->x1, 290);
    ASSERT_EQ(f->y1, 189);
    for (int y = 0; y <= 22; ++y) {
        for (int x = 0; x <= 20; ++x) {
            ASSERT_EQ(colour_at(290 + x, 189 + y), 2) << x << ", " << y;
            ASSERT_EQ(colour_at(100 + x, 100 + y), 1) << x << ", " << y;
        }
    }
}

TEST_F(Dispatch, InvertAndPressedLookWorkUnderCoveringFrames) {
    Frame* f = toolkit::frame_open(0, 0, 100, 60);
    graphics::SetFillStyle(1, 2);
    graphics::FillBar(0, 0, 100, 60);
    graphics::PutPixel(20, 20, 9);
    ClickArea* a = toolkit::define_click_area(f, 10, 10, 40, 30, true, &toolkit::none_procedure, false);
    toolkit::frame_open(30, 0, 120, 15);  // covers the top of the area
    graphics::SetFillStyle(1, 14);
    graphics::FillBar(30, 0, 120, 15);

    toolkit::invert_click_areas(f, a, nullptr);
    EXPECT_EQ(colour_at(20, 20), 15 - 9);
    EXPECT_EQ(colour_at(35, 20), 15 - 2);
    EXPECT_EQ(colour_at(35, 12), 14);  // the covering frame stays on top
    EXPECT_EQ(colour_at(41, 20), 2);   // the edge pixel after the area is untouched
    toolkit::invert_click_areas(f, nullptr, a);  // inverting again restores
    EXPECT_EQ(colour_at(20, 20), 9);
    EXPECT_EQ(colour_at(35, 20), 2);
    toolkit::frame_pop();
    EXPECT_EQ(colour_at(35, 12), 2);  // what was inverted under it came back inverted twice

    // The pressed look slides the area's content 2 pixels down and right.
    toolkit::show_pressed(f, a);
    EXPECT_EQ(colour_at(22, 22), 9);
    EXPECT_EQ(toolkit::stack_top(), f);
}

std::uint16_t on_close(Frame*, ClickArea*) {
    ++g_calls.emplace_back(Call{11, nullptr, nullptr}).who;
    return 0;
}

TEST_F(Dispatch, ClosingTheWindowReachesTheBreakProcedure) {
    toolkit::set_break_procedure(&on_close);
    HostEvent quit;
    quit.type = HostEventType::Quit;
    platform::queue_scripted_event(platform::now_us(), quit);
    toolkit::run_supervisor_pass();
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(toolkit::supervisor_flags().break_count, 1);
    // Without a break procedure the program ends.
    platform::queue_scripted_event(platform::now_us(), quit);
    EXPECT_EXIT(toolkit::run_supervisor_pass(), ::testing::ExitedWithCode(0), "");
}

TEST_F(Dispatch, AutoRaiseBringsAPressedFrameToTheFront) {
    Frame* low = toolkit::frame_open(0, 0, 100, 100);
    Frame* high = toolkit::frame_open(50, 50, 150, 150);
    mouse(HostEventType::MouseMove, 20, 20);
    mouse(HostEventType::ButtonDown, 20, 20);
    toolkit::event_step();
    EXPECT_EQ(toolkit::stack_top(), high);  // off by default
    toolkit::dispatch_settings().auto_raise = 1;
    toolkit::event_step();
    EXPECT_EQ(toolkit::stack_top(), low);
    EXPECT_EQ(low->down, high);
}

std::uint16_t unbalanced(Frame* f, ClickArea*) {
    toolkit::begin_frame_drawing_all(f);  // never ended
    return 1;
}
bool once() {
    static int n = 0;
    return n++ < 3;
}

TEST_F(Dispatch, UnbalancedStackIsFatal) {
    Frame* f = toolkit::frame_open(0, 0, 100, 100);
    toolkit::define_click_area(f, 0, 0, 100, 100, true, &unbalanced, true);
    mouse(HostEventType::MouseMove, 50, 50);
    EXPECT_EXIT(toolkit::run_event_loop_while(&once), ::testing::ExitedWithCode(1), "");
}

// A window opened by one click and closed by a later one (a help window)
// stays open while the loop runs on.
Frame* g_window = nullptr;
std::uint16_t open_window(Frame*, ClickArea*) {
    if (g_window == nullptr) g_window = toolkit::frame_open(300, 100, 400, 200);
    return 1;
}
std::uint16_t close_window(Frame*, ClickArea*) {
    if (g_window != nullptr) toolkit::frame_close(g_window);
    g_window = nullptr;
    return 2;
}
int g_loop_steps = 0;
bool four_steps() {
    if (g_loop_steps == 2) mouse(HostEventType::MouseMove, 150, 50);  // onto the closing area
    return g_loop_steps++ < 4;
}

TEST_F(Dispatch, WindowsMayStayOpenAcrossLoopSteps) {
    Frame* f = toolkit::frame_open(0, 0, 200, 100);
    toolkit::define_click_area(f, 1, 1, 99, 99, true, &open_window, true);
    toolkit::define_click_area(f, 101, 1, 199, 99, true, &close_window, true);
    g_window = nullptr;
    g_loop_steps = 0;
    mouse(HostEventType::MouseMove, 50, 50);
    toolkit::run_event_loop_while(&four_steps);
    EXPECT_EQ(g_loop_steps, 5);
    EXPECT_EQ(g_window, nullptr);
    EXPECT_EQ(toolkit::stack_top(), f);
}

}  // namespace

TEST_F(Dispatch, DragDropsWhereTheButtonWasReleased) {
    // The last motion and the release reach the program in the same pump:
    // the frame still lands where the pointer let go of it.
    Frame* f = toolkit::frame_open(100, 100, 200, 150);
    const auto t = platform::now_us() / 1000;
    const std::string script = std::to_string(t + 10) + " press right 150 120\n" + std::to_string(t + 50) +
                               " move 300 180\n" + std::to_string(t + 50) + " release right\n";
    run_script(script.c_str());
    platform::advance_virtual_us(20000);
    EXPECT_TRUE(toolkit::event_step().called);
    EXPECT_EQ(f->x1, 250);
    EXPECT_EQ(f->y1, 160);
    EXPECT_EQ(toolkit::pointer_state().pointer_x, 300);
}

namespace {

// The loop does not sleep while work waits: the time from the input to the
// procedure, in virtual time, stays within a couple of ticks.
std::uint64_t g_called_at = 0;
std::uint16_t note_time(Frame*, ClickArea*) {
    if (g_called_at == 0) g_called_at = platform::now_us();
    return 1;
}
std::uint16_t note_task_time(std::uint32_t, std::uint32_t) {
    if (g_called_at == 0) g_called_at = platform::now_us();
    return 0;
}
bool until_called() { return g_called_at == 0 && platform::now_us() < 5000000; }

TEST_F(Dispatch, TheLoopDoesNotSleepWhileWorkWaits) {
    constexpr std::uint64_t kInputUs = 1000000;
    constexpr std::uint64_t kTwoTicksUs = 110000;
    const struct {
        const char* what;
        const char* script;
    } cases[] = {
        // F10 is bound; the unbound key beside it reaches the BIOS buffer,
        // which the step empties first.
        {"bound key with an unbound one", "1000 down a\n1000 down F10\n"},
        // The press comes with a key, so the step that sees the key does not
        // call the area; the button is still held over it afterwards.
        {"held left button", "1000 down a\n1000 press left 150 150\n"},
    };
    for (const auto& c : cases) {
        test_env::start_toolkit();
        Frame* f = toolkit::frame_open(100, 100, 200, 200);
        toolkit::define_click_area(f, 10, 10, 90, 90, true, &note_time, false);
        toolkit::bind_hot_key(nullptr, nullptr, 68, false, &note_time);  // F10
        run_script(c.script);
        g_called_at = 0;
        toolkit::run_event_loop_while(&until_called);
        ASSERT_NE(g_called_at, 0u) << c.what;
        EXPECT_LT(g_called_at - kInputUs, kTwoTicksUs) << c.what;
    }
}

std::uint16_t long_task(std::uint32_t, std::uint32_t) {
    platform::delay_us(platform::tick_start_us(5));  // five ticks
    return 0;
}

TEST_F(Dispatch, ATaskThatFiredMeanwhileRunsWithoutASleepInBetween) {
    // The long task fires at tick 18 and runs into tick 23; the other one,
    // first in the list, fires at tick 20 meanwhile, after its turn in that
    // pass.  The next pass runs it, not one 13 ticks later.
    toolkit::add_task(18, &long_task, 0, 0);
    toolkit::add_task(20, &note_task_time, 0, 0);
    g_called_at = 0;
    toolkit::run_event_loop_while(&until_called);
    ASSERT_NE(g_called_at, 0u);
    EXPECT_LT(g_called_at, platform::tick_start_us(25));
}

}  // namespace

namespace {

// The program's way out, as a test sees it: counted, and every button let
// go and every key taken, so that the loop it was called from can finish.
int g_ended = 0;
void note_end() {
    ++g_ended;
    mouse(HostEventType::ButtonUp, 120, 115, 0);
    mouse(HostEventType::ButtonUp, 120, 115, 1);
    toolkit::flush_keyboard();
    toolkit::flush_key_queue();
}

}  // namespace

// Once no input can come, a loop about to wait for the player ends the run
// instead, whatever the script left behind: a key that loop does not read,
// a button held over nothing, a right button holding a drag.
TEST_F(Dispatch, LoopsThatWaitForThePlayerEndWhenTheScriptIsOver) {
    struct Case {
        const char* name;
        const char* last;  // the script's last line, 10 ms from now
    };
    for (const Case& c : {Case{"nothing left", "move 120 115"}, Case{"a key nobody reads", "key A"},
                          Case{"a queued key nobody reads", "key F9"}, Case{"the left button held", "press left 180 140"},
                          Case{"a drag held", "press right 180 140"}}) {
        SCOPED_TRACE(c.name);
        Frame* f = toolkit::frame_open(100, 100, 200, 150);
        toolkit::define_click_area(f, 10, 10, 40, 30, true, &toolkit::none_procedure, false);
        toolkit::bind_hot_key(nullptr, nullptr, static_cast<std::uint16_t>(kF9 + 1), false, &record<1>);
        g_ended = 0;
        toolkit::set_script_over_procedure(&note_end);
        run_script(std::to_string(platform::now_us() / 1000 + 10) + " " + c.last + "\n");
        for (int i = 0; i < 100 && g_ended == 0; ++i) toolkit::poll_click(f);
        EXPECT_EQ(g_ended, 1);
        toolkit::unbind_hot_key(nullptr, static_cast<std::uint16_t>(kF9 + 1), &record<1>);
        toolkit::frame_pop();
    }
    toolkit::set_script_over_procedure(nullptr);
}

namespace {
int g_closes = 0;
void note_close() {
    ++g_closes;
    mouse(HostEventType::ButtonUp, 150, 120, 1);
}
}  // namespace

// Closing the window while a frame is dragged (a drag from the keyboard has
// no release) is acted on in the drag itself.
TEST_F(Dispatch, ClosingTheWindowDuringADragReachesTheCloseProcedure) {
    g_closes = 0;
    toolkit::set_close_procedure(&note_close);
    toolkit::frame_open(100, 100, 200, 150);
    const auto t = platform::now_us() / 1000;
    run_script(std::to_string(t + 10) + " press right 150 120\n" + std::to_string(t + 100) + " quit\n" +
               std::to_string(t + 5000) + " release right\n");
    platform::advance_virtual_us(20000);
    EXPECT_TRUE(toolkit::event_step().called);
    EXPECT_EQ(g_closes, 1);
    EXPECT_LT(platform::now_us() / 1000, t + 5000);
    toolkit::set_close_procedure(nullptr);
}

// A click whose press and release reach the program together (a touchpad
// tap, a remote desktop, a script) is a click: for a dialog's poll, and for
// the event loop's procedures, once.
TEST_F(Dispatch, APressAndReleaseTogetherAreAClick) {
    Frame* f = toolkit::frame_open(100, 100, 200, 150);
    ClickArea* ok = toolkit::define_click_area(f, 10, 10, 40, 30, true, &toolkit::none_procedure, false);
    for (const std::uint8_t feedback : {0, 1}) {
        SCOPED_TRACE(feedback);
        toolkit::dispatch_settings().press_feedback = feedback;
        const auto t = platform::now_us() / 1000 + 10;
        run_script(std::to_string(t) + " press left 120 115\n" + std::to_string(t) + " release left 120 115\n");
        ClickArea* got = nullptr;
        for (int i = 0; i < 20 && got == nullptr; ++i) got = toolkit::poll_click(f);
        EXPECT_EQ(got, ok);
    }

    Frame* g = toolkit::frame_open(300, 100, 400, 150);
    toolkit::define_click_area(g, 10, 10, 40, 30, true, &record<1>, false);
    const auto t = platform::now_us() / 1000 + 10;
    run_script(std::to_string(t) + " press left 320 115\n" + std::to_string(t) + " release left 320 115\n");
    platform::advance_virtual_us(20000);
    for (int i = 0; i < 5; ++i) toolkit::event_step();
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].frame, g);
}
