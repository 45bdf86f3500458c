#include "toolkit/text_output.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "graphics/bitmap_font.hpp"
#include "graphics/graph.hpp"
#include "widget_screen.hpp"

namespace {

using toolkit::Frame;
using widget_test::Screen;

// Frame (100, 60)-(420, 260); the area's margins are relative to it.
constexpr int kFx = 100, kFy = 60;
constexpr int kStep = 13;  // the standard font's line step
constexpr int kLeft = 20, kTop = 30, kBottom = kTop + 6 * kStep;  // room for six lines

int width(std::string_view s) { return graphics::TextWidth(s); }

std::vector<std::uint8_t> screen() { return zk_test::page_pixels(graphics::GetVisualPage()); }

// A line expected on the screen: its characters drawn from (x, y) of the frame.
struct Line {
    std::string text;
    int x, y;
};

class TextOutput : public ::testing::TestWithParam<Screen> {
protected:
    void SetUp() override {
        widget_test::start(GetParam());
        widget_test::fill_screen(1);
        frame = toolkit::frame_open(kFx, kFy, kFx + 320, kFy + 200);
        clear_frame();
    }
    void TearDown() override { widget_test::stop(); }

    // White frame with a black line above the text area (content that the
    // text must leave alone); text in colour 4, fill white for scrolling.
    void clear_frame() {
        graphics::SetFillStyle(1, 15);
        graphics::FillBar(kFx, kFy, kFx + 320, kFy + 200);
        graphics::SetDrawColour(0);
        graphics::Line(kFx, kFy + kTop - 2, kFx + 320, kFy + kTop - 2);
        graphics::SetDrawColour(4);
    }

    // The screen that drawing the lines on a fresh frame gives.
    std::vector<std::uint8_t> expected(const std::vector<Line>& lines) {
        clear_frame();
        for (const Line& l : lines) graphics::OutTextBitmap(static_cast<std::int16_t>(kFx + l.x),
                                                            static_cast<std::int16_t>(kFy + l.y), l.text);
        return screen();
    }

    Frame* frame = nullptr;
};

INSTANTIATE_TEST_SUITE_P(Screens, TextOutput, ::testing::Values(Screen::Colour, Screen::Mono),
                         [](const auto& info) { return std::string(widget_test::screen_name(info.param)); });

// Each case: the texts written one after another into an area whose right
// margin is kLeft + `room` pixels, the lines that must show and the cursor.
TEST_P(TextOutput, WrapsWordsAndStartsLines) {
    struct Case {
        const char* name;
        std::vector<std::string> writes;
        int room;
        std::vector<Line> lines;  // x relative to the left margin, y to the top
        int cursor_x, cursor_line;
    };
    const std::vector<Case> cases = {
        {"a word that does not fit moves whole", {"aaa bbb ccc ddd"}, width("aaa bbb cc"),
         {{"aaa bbb ", 0, 0}, {"ccc ddd", 0, kStep}}, width("ccc ddd"), 1},
        {"the last character fits exactly", {"aaa bbb"}, width("aaa bbb"),
         {{"aaa bbb", 0, 0}}, width("aaa bbb"), 0},
        {"a carriage return starts a line", {"ab\rcd"}, 200,
         {{"ab", 0, 0}, {"cd", 0, kStep}}, width("cd"), 1},
        {"two carriage returns leave one empty line", {"Hello\r\r"}, 200,
         {{"Hello", 0, 0}}, 0, 2},
        {"a paragraph after a line end fills its line", {"Title line\rone two three four"},
         width("one two three"), {{"Title line", 0, 0}, {"one two three ", 0, kStep},
         {"four", 0, 2 * kStep}}, width("four"), 2},
        {"one character", {"x"}, 200, {{"x", 0, 0}}, width("x"), 0},
        {"a lone carriage return", {"\r"}, 200, {}, 0, 1},
        {"a one-character last word after a wrap", {"aaa bbb c"}, width("aaa bbb"),
         {{"aaa bbb ", 0, 0}, {"c", 0, kStep}}, width("c"), 1},
        {"a word wider than the margins breaks at the right margin", {"mmmmmmmmmm"},
         width("mmmm"), {{"mmmm", 0, 0}, {"mmmm", 0, kStep}, {"mm", 0, 2 * kStep}}, width("mm"), 2},
        {"a long word after other words starts a new line", {"xy mmmmmmmmmm z"}, width("mmmm"),
         {{"xy ", 0, 0}, {"mmmm", 0, kStep}, {"mmmm", 0, 2 * kStep}, {"mm z", 0, 3 * kStep}}, width("mm z"), 3},
        {"calls continue at the cursor", {"ab", "cd ", "ef"}, 200, {{"abcd ef", 0, 0}},
         width("abcd ef"), 0},
        {"a second call wraps with the first", {"aaa ", "bbb"}, width("aaa bb"),
         {{"aaa ", 0, 0}, {"bbb", 0, kStep}}, width("bbb"), 1},
        {"codes outside 28..126 are skipped", {std::string("a\tb\x7f" "c\x01")}, 200,
         {{"abc", 0, 0}}, width("abc"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear_frame();
        toolkit::open_text_area(frame, kLeft, kTop, static_cast<std::int16_t>(kLeft + c.room), kBottom);
        for (const std::string& w : c.writes) toolkit::write_text(frame, w);
        const auto got = screen();
        EXPECT_EQ(toolkit::text_cursor_x(frame), kLeft + c.cursor_x);
        EXPECT_EQ(toolkit::text_cursor_y(frame), kTop + c.cursor_line * kStep);
        toolkit::close_text_area(frame);
        std::vector<Line> at_margins = c.lines;
        for (Line& l : at_margins) l.x += kLeft, l.y += kTop;
        EXPECT_TRUE(got == expected(at_margins));
    }
}

// Six lines fit; the seventh and eighth scroll the area up a line each.
// The line above the area and the frame around it stay as they were.
TEST_P(TextOutput, ScrollsByOneLineAtTheBottom) {
    toolkit::open_text_area(frame, kLeft, kTop, 300, kBottom);
    toolkit::write_text(frame, "one\rtwo\rthree\rfour\rfive\rsix\rseven\reight");
    EXPECT_EQ(toolkit::text_cursor_y(frame), kTop + 5 * kStep);
    const auto got = screen();
    std::vector<Line> lines;
    const char* const shown[] = {"three", "four", "five", "six", "seven", "eight"};
    for (int i = 0; i < 6; ++i) lines.push_back({shown[i], kLeft, kTop + i * kStep});
    EXPECT_TRUE(got == expected(lines));
}

// Writing into a frame that another frame covers: the cover stays intact,
// and once it is gone the frame shows what an uncovered frame would.
TEST_P(TextOutput, WritesIntoACoveredFrameThroughTheCover) {
    const std::string text = "The quick brown fox jumps over the lazy dog and keeps running, "
                             "line after line, until the area scrolls twice.";
    auto write = [&] {
        toolkit::open_text_area(frame, kLeft, kTop, 150, kTop + 3 * kStep);
        toolkit::write_text(frame, text);
        toolkit::close_text_area(frame);
    };
    write();
    const auto uncovered = screen();
    clear_frame();

    Frame* cover = toolkit::frame_open(kFx + 60, kFy + 40, kFx + 200, kFy + 80);
    graphics::SetFillStyle(1, 2);
    graphics::FillBar(kFx + 60, kFy + 40, kFx + 200, kFy + 80);
    graphics::SetFillStyle(1, 15);
    const auto before = screen();
    write();
    const auto covered = screen();
    const int w = graphics::GetMaxX() + 1;
    for (int y = kFy + 40; y <= kFy + 80; ++y) {
        for (int x = kFx + 60; x <= kFx + 200; ++x) {
            const auto i = static_cast<std::size_t>(y * w + x);
            ASSERT_EQ(covered[i], before[i]) << x << ", " << y;
        }
    }
    toolkit::frame_close(cover);
    EXPECT_TRUE(screen() == uncovered);
}

TEST_P(TextOutput, MarginsAndCursorAreKeptPerFrame) {
    Frame* other = toolkit::frame_open(450, 20, 600, 200);
    toolkit::open_text_area(frame, 1, 2, 3, 4);
    toolkit::open_text_area(other, 10, 20, 100, 150);
    toolkit::set_text_margins(frame, kLeft, kTop, 200, kBottom);
    EXPECT_EQ(toolkit::text_cursor_x(frame), 1);  // the cursor does not follow the margins
    toolkit::set_text_cursor(frame, 40, 50);
    EXPECT_EQ(toolkit::text_cursor_x(frame), 40);
    EXPECT_EQ(toolkit::text_cursor_y(frame), 50);
    EXPECT_EQ(toolkit::text_cursor_x(other), 10);
    EXPECT_EQ(toolkit::text_cursor_y(other), 20);
    toolkit::close_text_area(frame);
    EXPECT_EQ(toolkit::find_text_area(frame), nullptr);
    EXPECT_NE(toolkit::find_text_area(other), nullptr);
    toolkit::close_text_area(frame);  // nothing left to close: no effect
    toolkit::close_text_area(other);
}

using TextOutputFatal = TextOutput;
INSTANTIATE_TEST_SUITE_P(Colour, TextOutputFatal, ::testing::Values(Screen::Colour));

TEST_P(TextOutputFatal, AFrameWithoutTextAreaEndsTheProgram) {
    const std::vector<std::function<void()>> operations = {
        [&] { toolkit::write_text(frame, "x"); },
        [&] { toolkit::set_text_margins(frame, 0, 0, 10, 10); },
        [&] { toolkit::set_text_cursor(frame, 0, 0); },
        [&] { (void)toolkit::text_cursor_x(frame); },
        [&] { (void)toolkit::text_cursor_y(frame); },
    };
    for (const auto& op : operations) {
        EXPECT_EXIT((dup2(2, 1), op()), ::testing::ExitedWithCode(1),
                    "Error\\.\\.\\.Frame has not been open for Write Output\\.");
    }
}

}  // namespace
