/*
 * Tests the toolkit's pop-up frames on both colour and mono screens. Each test opens a desk frame
 * with a GO button, then opens a pop-up either from a click area or over a frame. It drives clicks
 * or keys through scripted input queued at virtual times and runs the event loop until the pop-up
 * leaves the frame stack. The checks cover the opening animation's length, the parent links, the
 * disabled count of the frames below, the Enter bindings a pop-up adds and withdraws, and whether
 * the page returns pixel for pixel to its earlier state.
 */
#include "toolkit/popups.hpp"

#include <gtest/gtest.h>

#include <string>

#include "platform/clock.hpp"
#include "platform/input_script.hpp"
#include "platform/scripted_events.hpp"
#include "toolkit/buttons.hpp"
#include "toolkit/dispatch.hpp"
#include "toolkit/input.hpp"
#include "toolkit/panels_labels.hpp"
#include "toolkit/start.hpp"
#include "widget_screen.hpp"

namespace {

using toolkit::ClickArea;
using toolkit::Frame;
using widget_test::Screen;

// Script lines with times in milliseconds from now.
void script_from_now(const std::string& text) {
    // A parse error fails the test, and the ASSERT returns before any event is queued; each
    // event's offset is added to the current virtual time.
    const auto p = platform::parse_input_script(text);
    ASSERT_EQ(p.error, "");
    const std::uint64_t now = platform::now_us();
    for (const auto& e : p.events) platform::queue_scripted_event(now + e.at_us, e.event);
}

// The event loop until the frame is gone from the stack (or a second of
// virtual time has passed); the pointer is hidden again afterwards.
Frame* g_awaited = nullptr;
// The loop predicate below captures nothing, so it reads these globals; the one-second deadline
// stops a pop-up that never closes from hanging the test.
std::uint64_t g_deadline = 0;
void run_until_closed(Frame* f) {
    g_awaited = f;
    g_deadline = platform::now_us() + 1000000;
    toolkit::run_event_loop_while([] { return toolkit::frame_on_stack(g_awaited) && platform::now_us() < g_deadline; });
    toolkit::hide_pointer();
}

struct EnterBindings {
    int press = 0, release = 0;
};
// Counts only the Enter bindings shaped like a pop-up's: the make code bound to enter_press
// without repeat, and the release code bound to enter_release with repeat 1; an open modal should
// give one of each, a closed one none.
EnterBindings enter_bindings() {
    EnterBindings n;
    for (const auto* b = toolkit::key_interrupt_bindings(); b != nullptr; b = b->next) {
        if (b->key == toolkit::kEnterMake && b->procedure == &toolkit::enter_press && b->repeat == 0) ++n.press;
        if (b->key == toolkit::kEnterRelease && b->procedure == &toolkit::enter_release && b->repeat == 1) ++n.release;
    }
    return n;
}

// The explode or implode time: 13 steps of effect_delay milliseconds each, so an effect_delay of
// 10000 gives 130 s.
std::uint64_t animation_us() { return 13u * 1000u * toolkit::widget_style().effect_delay; }

class Popups : public ::testing::TestWithParam<Screen> {
protected:
    void SetUp() override {
        widget_test::start(GetParam());
        toolkit::install_graphics_pointer();
        toolkit::paint_screen_background();
        // The desk covers (20, 20)-(500, 320), and its GO button is the area that modal pop-ups
        // explode from and implode back into.
        desk = toolkit::frame_open(20, 20, 500, 320);
        toolkit::draw_box(20, 20, 500, 320);
        opener = toolkit::add_label_button(desk, 60, 60, "GO", &toolkit::none_procedure);
    }
    void TearDown() override { widget_test::stop(); }

    // A modal pop-up with its close button, opened from the GO button.
    Frame* open_modal(toolkit::AreaProcedure close) {
        // Disabling the desk before opening is what the close procedure undoes; the tests expect
        // disabled_count 1 while the pop-up is open and 0 after.
        toolkit::frames_disable(desk);
        Frame* p = toolkit::open_popup_from_area(desk, opener, 200, 100, 400, 220);
        toolkit::draw_box(200, 100, 400, 220);
        close_button = toolkit::add_label_button(p, 340, 190, "OK", close);
        return p;
    }

    Frame* desk = nullptr;
    ClickArea* opener = nullptr;
    ClickArea* close_button = nullptr;
};

// Every test runs once per screen kind, named after the screen.
INSTANTIATE_TEST_SUITE_P(Screens, Popups, ::testing::Values(Screen::Colour, Screen::Mono),
                         [](const auto& info) { return std::string(widget_test::screen_name(info.param)); });

TEST_P(Popups, OpenFromAreaThenCloseToItPutsEverythingBack) {
    const auto before = zk_test::page_pixels(0);
    const std::uint64_t t0 = platform::now_us();
    Frame* popup = open_modal(&toolkit::close_popup_to_area);
    // The explode runs inside the open call in virtual time, so the elapsed time equals the
    // animation exactly.
    EXPECT_EQ(platform::now_us() - t0, animation_us());
    EXPECT_EQ(toolkit::stack_top(), popup);
    EXPECT_EQ(popup->parent, desk);
    EXPECT_EQ(popup->parent_area, opener);
    EXPECT_EQ(popup->x1, 200);
    EXPECT_EQ(popup->y2, 220);
    EXPECT_EQ(enter_bindings().press, 1);
    EXPECT_EQ(enter_bindings().release, 1);

    // Press and release both land inside the OK label placed at (340, 190).
    script_from_now("10 press left 350 195\n+100 release left 350 195\n");
    const std::uint64_t t1 = platform::now_us();
    run_until_closed(popup);
    EXPECT_FALSE(toolkit::frame_on_stack(popup));
    // At least the 10 ms and 100 ms scripted delays, plus an implode as long as the explode.
    EXPECT_GE(platform::now_us() - t1, 110000u + animation_us());  // the implode ran
    EXPECT_EQ(toolkit::stack_top(), desk);
    EXPECT_EQ(desk->disabled_count, 0);
    EXPECT_EQ(enter_bindings().press, 0);
    EXPECT_EQ(enter_bindings().release, 0);
    // The page must match the snapshot taken before opening, so everything the pop-up covered is
    // restored.
    EXPECT_TRUE(zk_test::page_pixels(0) == before);
}

TEST_P(Popups, OverFrameHidesTheParentAndCloseToFrameShowsItAgain) {
    Frame* parent = toolkit::frame_open(100, 150, 300, 250);
    toolkit::draw_box(100, 150, 300, 250);
    const auto before = zk_test::page_pixels(0);
    const std::uint64_t t0 = platform::now_us();
    // With no area, the pop-up opens over the whole parent, which is hidden while the pop-up
    // shows.
    Frame* popup = toolkit::open_popup_over_frame(parent, nullptr, 150, 120, 450, 300);
    EXPECT_EQ(platform::now_us() - t0, animation_us());
    EXPECT_EQ(parent->visible, 0);
    EXPECT_EQ(popup->parent, parent);
    EXPECT_EQ(popup->parent_area, nullptr);
    toolkit::draw_box(150, 120, 450, 300);
    toolkit::add_label_button(popup, 400, 270, "OK", &toolkit::close_popup_to_frame);

    script_from_now("10 click left 410 275\n");
    run_until_closed(popup);
    EXPECT_FALSE(toolkit::frame_on_stack(popup));
    EXPECT_EQ(toolkit::stack_top(), parent);
    EXPECT_EQ(parent->visible, 1);
    EXPECT_EQ(parent->x1, 100);
    EXPECT_EQ(parent->y1, 150);
    EXPECT_EQ(enter_bindings().press, 0);
    EXPECT_TRUE(zk_test::page_pixels(0) == before);
}

TEST_P(Popups, EnterPressesTheCloseButton) {
    Frame* popup = open_modal(&toolkit::close_popup_to_area);
    // The pointer rests off the pop-up, so only the Enter binding can press OK.
    toolkit::set_pointer_position(30, 300);  // outside the pop-up
    script_from_now("10 key Enter\n");
    run_until_closed(popup);
    EXPECT_FALSE(toolkit::frame_on_stack(popup));
    EXPECT_EQ(desk->disabled_count, 0);
    EXPECT_EQ(enter_bindings().press, 0);
    EXPECT_EQ(enter_bindings().release, 0);
}

TEST_P(Popups, ReleasedBesideTheButtonNothingCloses) {
    Frame* popup = open_modal(&toolkit::close_popup_to_area);
    // The press lands on OK, but the release comes 100 pixels away, so the button must not fire.
    script_from_now("10 press left 350 195\n+50 move 250 150\n+50 release left 250 150\n");
    toolkit::set_pointer_position(350, 195);
    std::uint16_t answer = 0;
    // Steps the loop by hand, at most 50 times, until a procedure reports an answer; the pop-up
    // must stay on top with its bindings.
    for (int i = 0; i < 50 && answer == 0; ++i) {
        toolkit::wait_for_input(1);
        const auto r = toolkit::event_step();
        if (r.called) answer = r.answer;
    }
    EXPECT_EQ(answer, 2);
    EXPECT_EQ(toolkit::stack_top(), popup);
    EXPECT_EQ(desk->disabled_count, 1);
    EXPECT_EQ(enter_bindings().press, 1);
    EXPECT_EQ(enter_bindings().release, 1);
}

// The parent went away while the pop-up was open: no implode (there is
// nothing to shrink into), but the frames below are enabled and Enter is
// withdrawn all the same.
TEST_P(Popups, ClosingAfterTheParentWasClosed) {
    Frame* parent = toolkit::frame_open(40, 40, 300, 200);
    ClickArea* area = toolkit::add_label_button(parent, 60, 60, "GO", &toolkit::none_procedure);
    toolkit::frames_disable(parent);
    // Round one closes to the area after the parent frame itself was closed; round two closes to
    // the frame of a parent that was hidden and unlinked.
    for (auto close : {&toolkit::close_popup_to_area, &toolkit::close_popup_to_frame}) {
        Frame* popup = toolkit::open_popup_from_area(parent, area, 200, 100, 400, 220);
        toolkit::add_label_button(popup, 340, 190, "OK", close);
        if (close == &toolkit::close_popup_to_area) {
            toolkit::frame_close(parent);
        }
        // The huge delay means any implode would overrun the one-second bound checked below.
        toolkit::widget_style().effect_delay = 10000;  // an implode would take 130 s
        script_from_now("10 click left 350 195\n");
        const std::uint64_t t0 = platform::now_us();
        run_until_closed(popup);
        EXPECT_LT(platform::now_us() - t0, 1000000u);
        EXPECT_FALSE(toolkit::frame_on_stack(popup));
        // In both rounds the parent is off the stack, so the desk is back on top.
        EXPECT_EQ(toolkit::stack_top(), desk);
        EXPECT_EQ(desk->disabled_count, 0);
        EXPECT_EQ(enter_bindings().press, 0);
        EXPECT_EQ(enter_bindings().release, 0);
        // The second round: a parent that is still a record but off the
        // stack (unlinked), closed to its frame.
        parent = toolkit::frame_open(40, 40, 300, 200);
        area = toolkit::add_label_button(parent, 60, 60, "GO", &toolkit::none_procedure);
        toolkit::frames_disable(parent);
        toolkit::frame_hide(parent);
        toolkit::frame_unlink(parent);
        // Restores a short delay so the next round's open animation ends quickly.
        toolkit::widget_style().effect_delay = 18;
    }
    // The loop's last pass leaves one more unlinked parent record, which is disposed here.
    toolkit::frame_dispose(parent);
}

// Where the explosion of open_popup_over_frame starts.
TEST_P(Popups, OverFrameExplodesFromTheParentOrItsArea) {
    struct Case {
        const char* name;
        bool parent_on_stack;
        bool with_area;
        bool animates;
    };
    // The explode animates when the parent is on the stack, or when it is off the stack but an
    // area is given; otherwise it takes no time.
    const Case cases[] = {{"on_stack", true, false, true}, {"off_stack_with_area", false, true, true},
                          {"off_stack_without_area", false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Frame* parent = toolkit::frame_open(100, 150, 300, 250);
        ClickArea* area = toolkit::add_label_button(parent, 120, 170, "GO", &toolkit::none_procedure);
        if (!c.parent_on_stack) {
            toolkit::frame_hide(parent);
            toolkit::frame_unlink(parent);
        }
        const std::uint64_t t0 = platform::now_us();
        Frame* popup = toolkit::open_popup_over_frame(parent, c.with_area ? area : nullptr, 150, 120, 450, 300);
        EXPECT_EQ(platform::now_us() - t0, c.animates ? animation_us() : 0u);
        EXPECT_EQ(parent->visible, 0);
        toolkit::frame_close(popup);
        // The pop-up is closed with frame_close rather than a pop-up close procedure, so the Enter
        // bindings are removed by hand before the next case.
        toolkit::unbind_key_interrupt(toolkit::kEnterMake);
        toolkit::unbind_key_interrupt(toolkit::kEnterRelease);
        // An on-stack parent is closed; an unlinked one is disposed.
        if (c.parent_on_stack) {
            toolkit::frame_close(parent);
        } else {
            toolkit::frame_dispose(parent);
        }
    }
}

}  // namespace
