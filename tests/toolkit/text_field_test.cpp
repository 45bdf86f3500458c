#include "toolkit/text_field.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/bitmap_font.hpp"
#include "graphics/graph.hpp"
#include "platform/text_entry.hpp"
#include "toolkit/input.hpp"
#include "toolkit/panels_labels.hpp"
#include "redrawn_region.hpp"
#include "scripted_window.hpp"
#include "widget_screen.hpp"

namespace {

using toolkit::Frame;
using toolkit::LetterCase;
using widget_test::Screen;

constexpr int kX = 10, kY = 10;

class TextField : public ::testing::TestWithParam<Screen> {
protected:
    void SetUp() override {
        widget_test::start(GetParam());
        toolkit::install_graphics_pointer();
        toolkit::paint_screen_background();
        open_frame(100, 100, 400, 140);
    }
    void TearDown() override { widget_test::stop(); }

    void open_frame(int x1, int y1, int x2, int y2) {
        frame = toolkit::frame_open(static_cast<std::uint16_t>(x1), static_cast<std::uint16_t>(y1),
                                    static_cast<std::uint16_t>(x2), static_cast<std::uint16_t>(y2));
        toolkit::draw_box(static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1), static_cast<std::int16_t>(x2),
                          static_cast<std::int16_t>(y2));
    }

    // The caller's part: the text drawn first, then the editing, driven by
    // the script; the pointer is shown as in a running program.
    std::string edit(std::string text, const std::string& script, std::uint8_t max_length = 20,
                     LetterCase letters = LetterCase::Upper) {
        graphics::SetDrawColour(0);
        graphics::OutTextBitmap(static_cast<std::int16_t>(frame->x1 + kX), static_cast<std::int16_t>(frame->y1 + kY),
                                text);
        toolkit::show_pointer();
        scripted_window::script_from_now(script);
        scripted_window::arm(20, sampler);
        toolkit::edit_text_field(frame, kX, kY, max_length, text, letters);
        EXPECT_FALSE(scripted_window::disarm()) << "the editing did not end";
        return text;
    }

    // The field's line, caret column included, equals the text drawn afresh
    // on white: no caret, no leftover pixels of moved or deleted characters.
    ::testing::AssertionResult field_shows(const std::string& text) {
        const int L = graphics::FontHeight();
        return widget_test::region_matches_redraw(frame->x1 + kX - 1, frame->y1 + kY - 1, frame->x2 - 3,
                                                  frame->y1 + kY + L - 1, [&] {
                                                      graphics::OutTextBitmap(static_cast<std::int16_t>(frame->x1 + kX),
                                                                              static_cast<std::int16_t>(frame->y1 + kY),
                                                                              text);
                                                  });
    }

    Frame* frame = nullptr;
    std::function<void()> sampler;
};

struct EditCase {
    const char* name;
    const char* initial;
    std::uint8_t max_length;
    const char* keys;  // script lines between the start and Enter
    const char* result;
};

const EditCase kEditCases[] = {
    {"TypedLettersUpperCased", "", 20, "key A\n+100 key B\n+100 key Space\n+100 key C shift", "AB C"},
    {"DigitsAndPunctuation", "", 20, "key 1\n+100 key Minus\n+100 key Period", "1-."},
    {"FullFieldRefusesTyping", "ABC", 3, "key D\n+100 key E", "ABC"},
    {"InsertInTheMiddle", "ACD", 20, "key Left\n+100 key Left\n+100 key B", "ABCD"},
    {"BackspaceAtTheEnd", "ABC", 20, "key Backspace", "AB"},
    {"BackspaceInTheMiddle", "AMWX", 20, "key Left\n+100 key Backspace", "AMX"},
    {"BackspaceBeforeTheFirstDeletesIt", "WAB", 20, "key Left\n+100 key Left\n+100 key Left\n+100 key Backspace",
     "AB"},
    {"BackspaceOnAnEmptyField", "", 20, "key Backspace", ""},
    {"LeftStopsAtTheStart", "AB", 20, "key Left\n+100 key Left\n+100 key Left\n+100 key Left\n+100 key X", "XAB"},
    {"RightStopsAtTheEnd", "AB", 20, "key Left\n+100 key Right\n+100 key Right\n+100 key Right\n+100 key X", "ABX"},
    {"DelInTheMiddle", "AWMB", 20, "key Left\n+100 key Left\n+100 key Left\n+100 key Delete", "AMB"},
    {"DelAtTheEndDoesNothing", "AB", 20, "key Delete", "AB"},
    {"DelThenTypeAtTheSamePlace", "AXC", 20, "key Left\n+100 key Left\n+100 key Delete\n+100 key B", "ABC"},
};

TEST_P(TextField, EditingKeysChangeTheTextAndTheFieldShowsExactlyIt) {
    for (const EditCase& c : kEditCases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const std::string script = std::string("100 ") + c.keys + "\n+100 key Enter\n";
        EXPECT_EQ(edit(c.initial, script, c.max_length), c.result);
        EXPECT_TRUE(field_shows(c.result));
    }
}

TEST_P(TextField, LettersAsTypedKeepTheirCase) {
    EXPECT_EQ(edit("", "100 key A\n+100 key B shift\n+100 key Enter\n", 20, LetterCase::AsTyped), "aB");
}

TEST_P(TextField, TheRightEdgeOfTheFrameRefusesTyping) {
    toolkit::frame_close(frame);
    open_frame(100, 100, 200, 140);
    std::string keys = "100 key W shift\n";
    for (int i = 0; i < 20; ++i) keys += "+60 key W shift\n";
    const std::string text = edit("", keys + "+100 key Enter\n", 255);
    const int w = graphics::CharWidth('W');
    // Each W was taken while the text's end plus its width stayed left of x2 - 6.
    int fits = 0;
    while (frame->x1 + kX + (fits + 1) * w < frame->x2 - 6) ++fits;
    EXPECT_EQ(text, std::string(static_cast<std::size_t>(fits), 'W'));
    EXPECT_TRUE(field_shows(text));
}

TEST_P(TextField, AMouseButtonEndsTheEditingAndMouseKeysComeBack) {
    std::vector<int> mouse_keys;
    sampler = [&] { mouse_keys.push_back(toolkit::mouse_key_settings().mouse_keys); };
    const auto before = toolkit::pointer_state();
    const std::string text = edit("AB", "100 key Left\n+100 key Up\n+300 click left 50 50\n");
    EXPECT_EQ(text, "AB");
    EXPECT_EQ(toolkit::pointer_state().pointer_shown, 1) << "shown again, as it was before";
    EXPECT_TRUE(field_shows("AB"));
    ASSERT_FALSE(mouse_keys.empty());
    for (int k : mouse_keys) EXPECT_EQ(k, 0) << "mouse keys are off while editing";
    EXPECT_EQ(toolkit::mouse_key_settings().mouse_keys, 1);
    // Left and Up went to the field, not to the pointer; the click moved it.
    EXPECT_EQ(toolkit::pointer_state().pointer_x, 50);
    EXPECT_EQ(before.buttons, 0);
    EXPECT_EQ(toolkit::pointer_state().buttons, 0);
}

TEST_P(TextField, TheCaretIsAnExclusiveOrLineThatBlinksAboutFourTimesASecond) {
    // Sampled on every tick for two seconds: the caret's column after "AB"
    // from one row above the text to L - 3 rows below its top.
    const int L = graphics::FontHeight();
    const int cx = frame->x1 + kX + graphics::TextWidth("AB") - 1;
    const int top = frame->y1 + kY - 1, bottom = frame->y1 + kY + L - 3;
    int changes = 0, shown_samples = 0, last = -1;
    sampler = [&] {
        toolkit::hide_pointer();
        const int p = widget_test::pixel(cx, top);
        const bool on = p != widget_test::shown(15, cx);
        if (on) {
            ++shown_samples;
            // The whole line is drawn over white with exclusive-or in 7.
            EXPECT_EQ(widget_test::pixel(cx, bottom), p);
            EXPECT_EQ(widget_test::pixel(cx, bottom + 1), widget_test::shown(15, cx));
            EXPECT_EQ(p, graphics::monochrome_mode() ? 0 : (15 ^ 7));
        }
        if (last != -1 && p != last) ++changes;
        last = p;
    };
    edit("AB", "2000 key Enter\n");
    EXPECT_GE(changes, 7);
    EXPECT_LE(changes, 9);
    EXPECT_GT(shown_samples, 0);
    EXPECT_TRUE(field_shows("AB"));
}

// While the field edits, the host is told that typed text is wanted (a page
// without a keyboard then offers its own); at the end, what an enclosing
// prompt wanted (digits here) is wanted again.
TEST_P(TextField, TypedTextIsWantedWhileItEditsAndTheEnclosingWishComesBack) {
    const platform::TextEntryWanted prompt(platform::TextEntry::Digits);
    int text_samples = 0, other_samples = 0;
    sampler = [&] { ++(platform::text_entry_wanted() == platform::TextEntry::Text ? text_samples : other_samples); };
    edit("AB", "300 key C\n+300 key Enter\n");
    EXPECT_GT(text_samples, 5);
    EXPECT_EQ(other_samples, 0);
    EXPECT_EQ(platform::text_entry_wanted(), platform::TextEntry::Digits);
}

INSTANTIATE_TEST_SUITE_P(Screens, TextField, ::testing::Values(Screen::Colour, Screen::Mono),
                         [](const auto& info) { return std::string(widget_test::screen_name(info.param)); });

}  // namespace
