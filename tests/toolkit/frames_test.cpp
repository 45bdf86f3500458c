/*
 * Tests the toolkit's frame stack. Each frame saves the pixels under its rectangle, and popping,
 * hiding, moving or restacking frames must bring back exactly the right picture. Each test paints
 * a patterned 160 x 100 corner of the screen, opens frames, fills them with solid colours and
 * compares whole grabs of that corner against the colours expected where the frames overlap. The
 * Frames fixture starts and stops the toolkit around each test. The swapping test starts the
 * toolkit itself with a smaller size argument, so that images get swapped out.
 */
#include "toolkit/frames.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "graphics/driver.hpp"
#include "toolkit/start.hpp"
#include "toolkit_env.hpp"

namespace {

using toolkit::Frame;

// The part of the screen the tests use.
constexpr int kW = 160, kH = 100;

using Pixels = std::vector<std::uint8_t>;

// Copies the test corner row by row into a flat vector indexed y * kW + x, so two grabs can be
// compared with == in one step.
Pixels grab() {
    Pixels p(kW * kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) p[y * kW + x] = static_cast<std::uint8_t>(graphics::GetPixel(x, y));
    return p;
}

// Neighbouring pixels get different colours, so a restore that lands a pixel off shows up in a
// comparison; for example seed 1 at (2, 3) gives (14 + 39 + 1) % 16 = 6.
void paint_background(unsigned seed) {
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            graphics::PutPixel(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                               static_cast<std::uint16_t>((x * 7 + y * 13 + seed) % 16));
}

// Both corners are inclusive, like the rectangles given to frame_open, so fill(10, 10, 60, 40, c)
// covers exactly the frame opened at those corners.
void fill(int x1, int y1, int x2, int y2, int colour) {
    for (int y = y1; y <= y2; ++y)
        graphics::DrawLine(static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y), static_cast<std::int16_t>(x2),
                           static_cast<std::int16_t>(y), static_cast<std::uint16_t>(colour));
}

// Uses the same y * kW + x indexing as grab.
std::uint8_t at(const Pixels& p, int x, int y) { return p[y * kW + x]; }

class Frames : public ::testing::Test {
protected:
    void SetUp() override { test_env::start_toolkit(); }
    void TearDown() override { test_env::stop_toolkit(); }
};

// b saved a's colour 4 where they overlap, so popping b must show 4 there and the background
// elsewhere; the second pop must give back the untouched background and an empty stack.
TEST_F(Frames, OverlappingFramesPopBackToTheScreen) {
    paint_background(1);
    const Pixels before = grab();
    Frame* a = toolkit::frame_open(10, 10, 60, 40);
    fill(10, 10, 60, 40, 4);
    Frame* b = toolkit::frame_open(33, 21, 90, 70);  // odd x: not byte aligned
    fill(33, 21, 90, 70, 2);
    EXPECT_EQ(toolkit::stack_top(), b);
    EXPECT_EQ(b->down, a);
    // The saved image is exactly the size graphics::ImageSize reports for the frame's rectangle.
    EXPECT_EQ(a->image_size, static_cast<std::int32_t>(graphics::ImageSize(10, 10, 60, 40)));
    toolkit::frame_pop();
    const Pixels mid = grab();
    EXPECT_EQ(at(mid, 40, 30), 4);  // a's own pixels under b come back
    EXPECT_EQ(at(mid, 80, 60), at(before, 80, 60));
    toolkit::frame_pop();
    EXPECT_EQ(grab(), before);
    EXPECT_EQ(toolkit::stack_top(), nullptr);
}

// begin_frame_drawing_all lets drawing reach a even where b covers it; afterwards b still shows on
// top, and popping b uncovers the colour drawn under it.
TEST_F(Frames, DrawingUnderACoveringFrame) {
    paint_background(2);
    Frame* a = toolkit::frame_open(10, 10, 70, 50);
    fill(10, 10, 70, 50, 1);
    Frame* b = toolkit::frame_open(40, 30, 100, 80);
    fill(40, 30, 100, 80, 14);
    const Pixels covered = grab();

    toolkit::begin_frame_drawing_all(a);
    EXPECT_EQ(graphics::GetPixel(50, 40), 1);  // a's own pixels show through while drawing
    fill(10, 10, 70, 50, 12);
    toolkit::end_frame_drawing();

    const Pixels after = grab();
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const bool in_a = x >= 10 && x <= 70 && y >= 10 && y <= 50;
            const bool in_b = x >= 40 && x <= 100 && y >= 30 && y <= 80;
            // Later frames win: b's colour over a's new colour over what was shown before.
            const int want = in_b ? 14 : (in_a ? 12 : at(covered, x, y));
            ASSERT_EQ(at(after, x, y), want) << x << "," << y;
        }
    }
    EXPECT_EQ(toolkit::stack_top(), b);
    toolkit::frame_pop();
    EXPECT_EQ(graphics::GetPixel(50, 40), 12);  // the drawing made under b
}

TEST_F(Frames, HidingTheBottomOfThreeOverlappingFrames) {
    paint_background(3);
    const Pixels bg = grab();
    Frame* a = toolkit::frame_open(10, 10, 80, 60);
    fill(10, 10, 80, 60, 1);
    toolkit::frame_open(50, 5, 110, 40);
    fill(50, 5, 110, 40, 2);
    toolkit::frame_open(30, 35, 70, 90);
    fill(30, 35, 70, 90, 3);
    const Pixels shown = grab();

    // Hiding the bottom frame must take away only its own pixels; c still wins over b, and b over
    // the background.
    toolkit::frame_hide(a);
    EXPECT_EQ(a->visible, 0);
    const Pixels hidden = grab();
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const bool in_b = x >= 50 && x <= 110 && y >= 5 && y <= 40;
            const bool in_c = x >= 30 && x <= 70 && y >= 35 && y <= 90;
            const int want = in_c ? 3 : (in_b ? 2 : at(bg, x, y));
            ASSERT_EQ(at(hidden, x, y), want) << x << "," << y;
        }
    }
    // Showing a at its old place, or moving it away and back, must give back the same picture as
    // before it was hidden.
    toolkit::frame_show_at(a, 10, 10);
    EXPECT_EQ(grab(), shown);
    // Moving it away and back changes nothing either.
    toolkit::frame_move(a, 90, 45);
    toolkit::frame_move(a, 10, 10);
    EXPECT_EQ(grab(), shown);
    EXPECT_EQ(toolkit::stack_depth(), 3);  // no pieces left behind
}

// Border pixels count for no frame: (20, 30) on high's edge falls through to low, and (0, 50) on
// low's edge gives nullptr.
TEST_F(Frames, FrameAtIgnoresBorderPixels) {
    Frame* low = toolkit::frame_open(0, 0, 100, 100);
    Frame* high = toolkit::frame_open(20, 20, 40, 40);
    struct Case {
        int x, y;
        Frame* want;
    };
    const Case cases[] = {
        {21, 21, high}, {39, 39, high}, {20, 30, low}, {40, 30, low}, {30, 20, low},
        {30, 40, low},  {0, 50, nullptr}, {100, 50, nullptr}, {101, 50, nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toolkit::frame_at(static_cast<std::int16_t>(c.x), static_cast<std::int16_t>(c.y)), c.want)
            << c.x << "," << c.y;
    }
    toolkit::frame_hide(high);
    EXPECT_EQ(toolkit::frame_at(30, 30), low);
    EXPECT_TRUE(toolkit::any_visible_above(low) == false);
}

// A pinned frame keeps its image buffer through hide and show, while an ordinary frame comes back
// with a different one.
TEST_F(Frames, PinnedBufferStaysPutAndRestackingNoOps) {
    paint_background(4);
    Frame* a = toolkit::frame_open(10, 10, 50, 50);
    Frame* b = toolkit::frame_open(30, 30, 70, 70);
    toolkit::frame_pin(a);
    std::uint8_t* const pinned = a->image;
    std::uint8_t* const loose = b->image;
    toolkit::frame_hide(a);
    toolkit::frame_show_at(a, 20, 15);
    EXPECT_EQ(a->image, pinned);
    toolkit::frame_hide(b);
    toolkit::frame_show_at(b, 30, 30);
    EXPECT_NE(b->image, loose);  // an ordinary frame exchanges buffers

    // Already directly above / below: nothing happens (the buffer is not exchanged).
    std::uint8_t* const now = b->image;
    // b is already directly above a, so both calls must leave the order and b's buffer as they
    // are.
    toolkit::frame_raise_above(b, a);
    toolkit::frame_lower_below(a, b);
    EXPECT_EQ(b->image, now);
    EXPECT_EQ(toolkit::stack_top(), b);
    // A real lowering reorders and keeps the picture consistent.
    fill(20, 15, 60, 55, 9);
    const Pixels before = grab();
    // Lowering b below a and raising it back must end in the same picture, with b on top again.
    toolkit::frame_lower_below(b, a);
    EXPECT_EQ(toolkit::stack_top(), a);
    EXPECT_EQ(a->down, b);
    toolkit::frame_raise_above(b, a);
    EXPECT_EQ(toolkit::stack_top(), b);
    EXPECT_EQ(grab(), before);
}

// The outer bracket pushes pieces of b; an inner bracket on the same frame adds none, and the last
// end takes the depth back to the two frames and clears b's drawing_mark.
TEST_F(Frames, NestedBracketsAndDisabling) {
    Frame* a = toolkit::frame_open(0, 0, 50, 50);
    Frame* b = toolkit::frame_open(20, 20, 80, 80);
    toolkit::begin_frame_drawing(a, 0, 0, 50, 50);
    const int outer = toolkit::stack_depth();
    EXPECT_GT(outer, 2);  // pieces of b are on the stack
    toolkit::begin_frame_drawing(a, 10, 10, 30, 30);
    toolkit::end_frame_drawing();
    EXPECT_EQ(toolkit::stack_depth(), outer);
    toolkit::end_frame_drawing();
    EXPECT_EQ(toolkit::stack_depth(), 2);
    EXPECT_EQ(b->drawing_mark, 0);

    // Disabling b also raises a's count, but disabling a raises only a's; enabling b twice brings
    // both counts back to zero.
    toolkit::frames_disable(b);
    toolkit::frames_disable(a);
    EXPECT_EQ(a->disabled_count, 2);
    EXPECT_EQ(b->disabled_count, 1);
    toolkit::frames_enable(b);
    toolkit::frames_enable(b);
    EXPECT_EQ(a->disabled_count, 0);
    EXPECT_EQ(b->disabled_count, 0);
}

// The pointer is hidden inside the brackets and shown again only when the outermost one ends, with
// no protection left.
TEST_F(Frames, PointerStaysShownAfterNestedBrackets) {
    toolkit::set_pointer_position(30, 30);
    toolkit::show_pointer();
    Frame* a = toolkit::frame_open(0, 0, 100, 100);
    toolkit::begin_frame_drawing_all(a);  // hides the pointer over it
    EXPECT_EQ(toolkit::pointer_state().pointer_shown, 0);
    toolkit::begin_frame_drawing(a, 10, 10, 20, 20);
    toolkit::end_frame_drawing();
    toolkit::end_frame_drawing();
    EXPECT_EQ(toolkit::pointer_state().pointer_shown, 1);
    EXPECT_EQ(toolkit::pointer_state().protect_depth, 0);
}

// Frames are opened until one is swapped, at most 30; the locked f[0] and the pinned f[2] must
// stay in memory, so the unlocked, unpinned f[1] must be the first to go.
TEST(FramesSwapping, OldestUnlockedUnpinnedImagesLeaveFirst) {
    // Room for about ten 40 x 30 images (608 bytes each) besides the reserves.
    test_env::start_toolkit(20480 + 4000 + 6144);
    std::vector<Frame*> f;
    for (int i = 0; i < 3; ++i) f.push_back(toolkit::frame_open(0, 0, 39, 29));
    toolkit::frame_lock(f[0]);
    toolkit::frame_pin(f[2]);
    auto any_swapped = [&f] {
        for (Frame* g : f) {
            if (g->swapped != 0) return true;
        }
        return false;
    };
    while (!any_swapped() && f.size() < 30) f.push_back(toolkit::frame_open(0, 0, 39, 29));
    ASSERT_TRUE(any_swapped());
    EXPECT_EQ(f[0]->swapped, 0);  // locked
    EXPECT_EQ(f[1]->swapped, 1);  // the oldest one free to go
    EXPECT_EQ(f[1]->image, nullptr);
    EXPECT_EQ(f[2]->swapped, 0);  // pinned
    // Swapped images form a run from the bottom (locked and pinned ones aside).
    bool resident_seen = false;
    // Once a resident frame appears, no later frame may be swapped, so the swapped frames form a
    // single run among the oldest.
    for (std::size_t i = 3; i < f.size(); ++i) {
        if (f[i]->swapped == 0) resident_seen = true;
        EXPECT_FALSE(resident_seen && f[i]->swapped != 0) << i;
    }
    // A swapped image comes back on first use, and the picture is intact.
    paint_background(5);
    const Pixels before = grab();
    // Hiding f[1] needs its saved pixels, so the image is brought back first, and showing it again
    // leaves the picture as it was.
    toolkit::frame_hide(f[1]);
    EXPECT_EQ(f[1]->swapped, 0);
    toolkit::frame_show_at(f[1], 0, 0);
    EXPECT_EQ(grab(), before);
    EXPECT_EQ(f[0]->swapped + f[2]->swapped, 0);
    test_env::stop_toolkit();
}

// The pointer sits inside a's rectangle; opening, moving and popping a under it must end with the
// pointer and the background exactly as before.
TEST_F(Frames, ShownPointerSurvivesFrameOperations) {
    toolkit::install_graphics_pointer();
    paint_background(6);
    toolkit::set_pointer_position(40, 30);
    toolkit::show_pointer();
    const Pixels with_pointer = grab();
    Frame* a = toolkit::frame_open(20, 20, 90, 70);  // under the pointer
    fill(20, 20, 90, 70, 0);
    toolkit::frame_move(a, 60, 10);
    toolkit::frame_pop();
    EXPECT_EQ(grab(), with_pointer);
    // The pointer follows the mouse and leaves nothing behind.
    platform::HostEvent e;
    e.type = platform::HostEventType::MouseMove;
    e.x = 120;
    e.y = 80;
    // Moving the mouse moves the pointer; after the corner is repainted, one show and hide must
    // leave nothing behind.
    platform::mouse_host_event(e);
    toolkit::hide_pointer();
    paint_background(6);
    const Pixels clean = grab();
    toolkit::show_pointer();
    toolkit::hide_pointer();
    EXPECT_EQ(grab(), clean);
}

// Popping with no frame open ends the program with exit code 1.
TEST_F(Frames, PopOnAnEmptyStackIsFatal) {
    EXPECT_EXIT(toolkit::frame_pop(), ::testing::ExitedWithCode(1), "");
}

}  // namespace
