/*
 * Tests the zoom outline animations by recording, at each timer tick while an animation waits, the
 * set of lit pixels on a black screen, and comparing that sequence with pictures rebuilt from
 * toggle sets that model exclusive-or drawing. The watch helper sets a 60 ms effect delay and
 * hooks capture into the timer ticks; TearDown unhooks it again, so a test that stops early leaves
 * no handler behind. Further tests check the centring geometry on its own, and that each animation
 * leaves the page and the pointer state as they were before it ran. Every fixture test runs on
 * both the colour and the monochrome screen.
 */
#include "toolkit/zoom_effects.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/clock.hpp"
#include "platform/scripted_events.hpp"
#include "platform/timer_ticks.hpp"
#include "toolkit/input.hpp"
#include "toolkit/panels_labels.hpp"
#include "toolkit/start.hpp"
#include "widget_screen.hpp"

namespace {

using toolkit::ScreenRect;
using widget_test::Screen;
using PixelSet = std::set<std::pair<int, int>>;

// Exclusive-or drawing as sets: a pixel drawn twice is back.
void toggle(PixelSet& s, int x, int y) {
    // Off-screen pixels are dropped, because the clipped animations (a negative target, a
    // rectangle past the right edge) draw nothing there.
    if (x < 0 || y < 0 || x > graphics::GetMaxX() || y > graphics::GetMaxY()) return;
    // erase returns 0 when the pixel was absent, so the pixel is inserted instead; toggling a
    // pixel twice leaves the set as it was.
    if (!s.erase({x, y})) s.insert({x, y});
}
void toggle_line(PixelSet& s, int x1, int y1, int x2, int y2) {
    // Covers the bounding box of the two points, so it is only meant for horizontal or vertical
    // lines.
    for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y)
        for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x) toggle(s, x, y);
}
// Each corner pixel lies on two edges and is toggled twice, so it is missing from the set, just as
// two exclusive-or strokes cancel there; for rect(100, 100, 160, 140), the pixel (100, 100) is not
// in the set.
void toggle_outline(PixelSet& s, const ScreenRect& r) {
    toggle_line(s, r.x1, r.y1, r.x2, r.y1);
    toggle_line(s, r.x1, r.y2, r.x2, r.y2);
    toggle_line(s, r.x1, r.y1, r.x1, r.y2);
    toggle_line(s, r.x2, r.y1, r.x2, r.y2);
}
// The first and last quarter of each side.
void toggle_corners(PixelSet& s, const ScreenRect& r) {
    // Mark lengths are a quarter of each side, truncated; for a 40-wide, 30-high rectangle f = 10
    // and g = 7. The two marks meeting at a corner both toggle the corner pixel, so it drops out.
    const int f = std::abs(r.x2 - r.x1) / 4, g = std::abs(r.y2 - r.y1) / 4;
    toggle_line(s, r.x1, r.y1, r.x1 + f, r.y1);
    toggle_line(s, r.x2 - f, r.y1, r.x2, r.y1);
    toggle_line(s, r.x1, r.y2, r.x1 + f, r.y2);
    toggle_line(s, r.x2 - f, r.y2, r.x2, r.y2);
    toggle_line(s, r.x1, r.y1, r.x1, r.y1 + g);
    toggle_line(s, r.x1, r.y2 - g, r.x1, r.y2);
    toggle_line(s, r.x2, r.y1, r.x2, r.y1 + g);
    toggle_line(s, r.x2, r.y2 - g, r.x2, r.y2);
}

// Narrows int values to the int16 coordinates that ScreenRect holds, so the cases can be written
// as plain numbers.
ScreenRect rect(int x1, int y1, int x2, int y2) {
    auto s = [](int v) { return static_cast<std::int16_t>(v); };
    return {s(x1), s(y1), s(x2), s(y2)};
}

// What the screen shows at every timer tick while an animation waits (on a
// black screen, the lit pixels), each different picture once.
std::vector<PixelSet> g_seen;
// A picture is appended only when it differs from the previous one, so several ticks within one
// animation step collapse into a single entry.
void capture() {
    PixelSet now = zk_test::lit_pixels();
    if (g_seen.empty() || g_seen.back() != now) g_seen.push_back(std::move(now));
}

class Zoom : public ::testing::TestWithParam<Screen> {
protected:
    void SetUp() override {
        widget_test::start(GetParam());
        g_seen.clear();
    }
    void TearDown() override {
        platform::remove_tick_handler(&capture);
        widget_test::stop();
    }
    // Runs the animation with steps longer than a tick, so every picture is
    // seen; answers the virtual time it took.
    std::uint64_t watch(const std::function<void()>& animation) {
        // Seven steps then take 7 × 60000 µs of virtual time, so the delay is counted in
        // milliseconds.
        toolkit::widget_style().effect_delay = 60;
        platform::add_tick_handler(&capture);
        const std::uint64_t t0 = platform::now_us();
        animation();
        const std::uint64_t took = platform::now_us() - t0;
        platform::remove_tick_handler(&capture);
        // Each animation must erase its last outline; a pixel left behind would show up here.
        EXPECT_TRUE(zk_test::lit_pixels().empty()) << "the screen is not black again";
        return took;
    }
};

INSTANTIATE_TEST_SUITE_P(Screens, Zoom, ::testing::Values(Screen::Colour, Screen::Mono),
                         [](const auto& info) { return std::string(widget_test::screen_name(info.param)); });

struct SlideCase {
    const char* name;
    int tx, ty;
    ScreenRect from;
    int mx, my;  // the step between two outlines
};
// The step is the distance from the start corner to the target divided by 6, truncated: up_left
// gives (100 − 10) / 6 = 15 and (100 − 20) / 6 = 13; down_right gives (100 − 400) / 6 = −50 and
// (100 − 300) / 6 = −33. A negative target counts as 0, so the steps are 60 / 6 = 10.
const SlideCase kSlides[] = {
    {"up_left", 10, 20, rect(100, 100, 160, 140), 15, 13},
    {"negative_target_is_zero", -50, -70, rect(60, 60, 90, 90), 10, 10},
    {"down_right_truncated", 400, 300, rect(100, 100, 160, 140), -50, -33},
};

TEST_P(Zoom, SlideOutlineSevenOutlinesTowardsTheTarget) {
    for (const SlideCase& c : kSlides) {
        SCOPED_TRACE(c.name);
        g_seen.clear();
        const std::uint64_t took = watch([&] {
            toolkit::slide_outline(static_cast<std::int16_t>(c.tx), static_cast<std::int16_t>(c.ty), c.from.x1,
                                   c.from.y1, c.from.x2, c.from.y2);
        });
        EXPECT_EQ(took, 7u * 60000u);
        std::vector<PixelSet> want;
        // Outline k = 0 is the start rectangle and k = 6 lies at the target, up to truncation;
        // each outline is a separate picture because the slide erases one before it draws the
        // next.
        for (int k = 0; k < 7; ++k) {
            PixelSet s;
            toggle_outline(s, rect(c.from.x1 - k * c.mx, c.from.y1 - k * c.my, c.from.x2 - k * c.mx,
                                   c.from.y2 - k * c.my));
            want.push_back(s);
        }
        EXPECT_EQ(g_seen, want);
    }
}

TEST_P(Zoom, GrowCornersSixMarksTakenAwayInnermostFirst) {
    const ScreenRect a = rect(300, 150, 340, 180), b = rect(100, 50, 600, 300);
    const std::uint64_t took = watch([&] { toolkit::grow_corners(a, b); });
    EXPECT_EQ(took, 6u * 60000u);
    // A centred in B: (330, 160)-(370, 190); steps (330 - 100) / 6 = 38 and
    // (160 - 50) / 6 = 18.
    std::vector<PixelSet> want;
    // Picture number first still holds the marks first..5, so marks vanish from the innermost
    // outwards and the last picture holds only the outermost mark.
    for (int first = 0; first < 6; ++first) {
        PixelSet s;
        for (int k = first; k < 6; ++k) toggle_corners(s, rect(330 - 38 * k, 160 - 18 * k, 370 + 38 * k, 190 + 18 * k));
        want.push_back(s);
    }
    EXPECT_EQ(g_seen, want);
}

TEST_P(Zoom, ExplodeSlidesToTheCentreThenGrows) {
    const ScreenRect a = rect(20, 30, 59, 44), b = rect(200, 100, 439, 249);
    const std::uint64_t took = watch([&] { toolkit::explode_effect(a, b); });
    // Thirteen steps: 7 for the slide and 6 for the grow.
    EXPECT_EQ(took, 13u * 60000u);
    ASSERT_EQ(g_seen.size(), 13u);
    // The slide ends on A centred in B, where the corner marks start.
    const ScreenRect c = toolkit::centred_in(a, b);
    // x1 = 200 + (239 − 39) / 2 = 300 and y1 = 100 + (149 − 14) / 2 = 167.
    EXPECT_EQ(c, rect(300, 167, 339, 181));
    PixelSet first, last;
    toggle_outline(first, a);
    // Slide steps are (300 − 20) / 6 = 46 and (167 − 30) / 6 = 22, so the seventh outline ends at
    // (296, 162), a few pixels short of C because of truncation.
    toggle_outline(last, rect(20 + 6 * 46, 30 + 6 * 22, 59 + 6 * 46, 44 + 6 * 22));  // about at C
    EXPECT_EQ(g_seen[0], first);
    EXPECT_EQ(g_seen[6], last);
    PixelSet outermost;
    // Grow steps from C to B are (300 − 200) / 6 = 16 and (167 − 100) / 6 = 11.
    toggle_corners(outermost, rect(300 - 5 * 16, 167 - 5 * 11, 339 + 5 * 16, 181 + 5 * 11));
    EXPECT_EQ(g_seen[12], outermost);  // the outermost mark goes last
}

TEST_P(Zoom, ImplodeShrinksThenSlidesToTheTarget) {
    const ScreenRect a = rect(20, 30, 59, 44), b = rect(200, 100, 439, 249);
    const std::uint64_t took = watch([&] { toolkit::implode_effect(a, b); });
    EXPECT_EQ(took, 13u * 60000u);
    ASSERT_EQ(g_seen.size(), 13u);
    PixelSet last;
    // The slide back runs from C with the same truncated steps, so it ends at (24, 35), not
    // exactly at A's corner (20, 30).
    toggle_outline(last, rect(300 - 6 * 46, 167 - 6 * 22, 339 - 6 * 46, 181 - 6 * 22));
    EXPECT_EQ(g_seen[12], last);
}

struct CentreCase {
    ScreenRect a, b, want;
};
TEST(ZoomGeometry, CentredInHalvesTheDifferenceAndKeepsTheCornerOnScreen) {
    // The second case gives (101 − 10) / 2 = 45 by truncation. In the third, 10 + (40 − 300) / 2 =
    // −120 would start off screen, so the corner is held at 0 on both axes. In the fourth, x gives
    // 200 + (40 − 300) / 2 = 70, which stays on screen and is not moved, while y keeps 10.
    const CentreCase cases[] = {
        {rect(0, 0, 9, 9), rect(100, 100, 200, 150), rect(145, 120, 154, 129)},
        {rect(0, 0, 10, 10), rect(100, 100, 201, 151), rect(145, 120, 155, 130)},
        {rect(0, 0, 300, 200), rect(10, 10, 50, 50), rect(0, 0, 300, 200)},    // would start left of 0
        {rect(0, 0, 300, 40), rect(200, 10, 240, 50), rect(70, 10, 370, 50)},  // one axis only
    };
    for (const CentreCase& c : cases) EXPECT_EQ(toolkit::centred_in(c.a, c.b), c.want);
}

// Whatever lies under the animation, the pointer included, is bit for bit
// as before; the pointer neither moves nor blinks meanwhile.
TEST_P(Zoom, AnimationsLeaveTheScreenAsItWasWithThePointerFrozen) {
    // The background, a filled bar and the shown pointer give every animation something to draw
    // over, pointer included.
    toolkit::paint_screen_background();
    graphics::SetFillStyle(1, 4);
    graphics::FillBar(150, 90, 420, 260);
    toolkit::install_graphics_pointer();
    toolkit::set_pointer_position(220, 150);
    toolkit::show_pointer();
    const int mx = graphics::GetMaxX(), my = graphics::GetMaxY();
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"slide", [] { toolkit::slide_outline(0, 0, 200, 120, 300, 200); }},
        {"grow", [] { toolkit::grow_corners(rect(210, 140, 250, 170), rect(150, 90, 420, 260)); }},
        {"explode_off_screen",
         [&] { toolkit::explode_effect(rect(mx - 30, my - 10, mx, my), rect(mx - 200, my - 100, mx + 150, my + 90)); }},
        {"implode_clamped", [] { toolkit::implode_effect(rect(5, 5, 40, 20), rect(0, 0, 700, 400)); }},
    };
    // Taken once before all the cases, so each animation must restore the page exactly, and any
    // leftover would carry into the next case.
    const auto before = zk_test::page_pixels(0);
    for (const auto& [name, run] : cases) {
        SCOPED_TRACE(name);
        platform::HostEvent move;
        move.type = platform::HostEventType::MouseMove;
        move.x = 400;
        move.y = 300;
        // The move is due 30 ms in, inside the first 60 ms step, so it arrives while the animation
        // waits.
        platform::queue_scripted_event(platform::now_us() + 30000, move);
        run();
        EXPECT_TRUE(zk_test::page_pixels(0) == before);
        const auto& p = toolkit::pointer_state();
        // The position is unchanged afterwards, and the busy flag and protect depth are back to 0,
        // so the animation leaves no pointer protection in force.
        EXPECT_EQ(p.pointer_x, 220);
        EXPECT_EQ(p.pointer_y, 150);
        EXPECT_EQ(p.pointer_shown, 1);
        EXPECT_EQ(p.pointer_busy, 0);
        EXPECT_EQ(p.protect_depth, 0);
    }
}

}  // namespace
