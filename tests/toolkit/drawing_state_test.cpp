// The saved drawing state: every part a caller set comes back, whatever was
// changed meanwhile, and only once.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "graphics/bitmap_font.hpp"
#include "graphics/bitmap_fonts.hpp"
#include "graphics/driver.hpp"
#include "graphics/graph.hpp"
#include "graphics/stroked_font.hpp"
#include "graphics/text_settings.hpp"
#include "toolkit/drawing_state.hpp"
#include "toolkit_env.hpp"

namespace {

using Pattern = std::array<std::uint8_t, 8>;

constexpr Pattern kCallerPattern = {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81};
constexpr Pattern kOtherPattern = {0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00};

struct State {
    std::uint16_t colour;
    graphics::FillSettings fill;
    Pattern pattern;
    std::uint8_t line;
    std::uint16_t write_mode;
    graphics::TextSettings text;
    const graphics::FontRecord* font;
};

State current() {
    return {graphics::GetDrawColour(), graphics::GetFillSettings(), graphics::fill_pattern_bytes(graphics::kUserFill),
            graphics::GetLinePattern(), graphics::GetWriteMode(), graphics::GetTextSettings(),
            graphics::current_bitmap_font()};
}

void expect_same(const State& a, const State& b) {
    EXPECT_EQ(a.colour, b.colour);
    EXPECT_EQ(a.fill.style, b.fill.style);
    EXPECT_EQ(a.fill.colour, b.fill.colour);
    EXPECT_EQ(a.pattern, b.pattern);
    EXPECT_EQ(a.line, b.line);
    EXPECT_EQ(a.write_mode, b.write_mode);
    EXPECT_EQ(a.text.font, b.text.font);
    EXPECT_EQ(a.text.direction, b.text.direction);
    EXPECT_EQ(a.text.size, b.text.size);
    EXPECT_EQ(a.text.horizontal, b.text.horizontal);
    EXPECT_EQ(a.text.vertical, b.text.vertical);
    EXPECT_EQ(a.font, b.font);
}

// Everything a piece of drawing code changes.
void change_everything() {
    graphics::SetDrawColour(14);
    graphics::SetFillPattern(kOtherPattern, 2);
    graphics::SetLinePattern(0x0F);
    graphics::SetWriteMode(1);
    graphics::SetTextStyle(0, 1, 3);
    graphics::SetTextJustify(graphics::kJustifyRight, graphics::kJustifyBottom);
    graphics::SetBitmapFont(&graphics::SmallFont);
}

// Sets the state back by hand (not through the class under test): the
// graphics state outlives the toolkit, and the tests after these run in the
// same process.
void put_back(const State& s) {
    graphics::SetDrawColour(s.colour);
    graphics::SetFillPattern(s.pattern, s.fill.colour);
    graphics::SetFillStyle(s.fill.style, s.fill.colour);
    graphics::SetLinePattern(s.line);
    graphics::SetWriteMode(s.write_mode);
    graphics::SetTextStyle(s.text.font, s.text.direction, s.text.size);
    graphics::SetTextJustify(s.text.horizontal, s.text.vertical);
    graphics::SetBitmapFont(s.font);
}

class SavedDrawingState : public ::testing::Test {
protected:
    void SetUp() override {
        test_env::start_toolkit();
        start_ = current();
    }
    void TearDown() override {
        put_back(start_);
        test_env::stop_toolkit();
    }

private:
    State start_{};
};

// A caller with a standard fill style and one with its own pattern: the
// user pattern comes back in both (code in between that fills with a
// pattern of its own must not leave it behind).
TEST_F(SavedDrawingState, EverythingComesBackAtTheEnd) {
    for (const bool user_fill : {false, true}) {
        graphics::SetDrawColour(5);
        graphics::SetFillPattern(kCallerPattern, 9);
        if (!user_fill) graphics::SetFillStyle(3, 9);
        graphics::SetLinePattern(0xAA);
        graphics::SetWriteMode(0);
        graphics::SetTextStyle(0, 0, 1);
        graphics::SetTextJustify(graphics::kJustifyCentre, graphics::kJustifyTop);
        graphics::SetBitmapFont(&graphics::TallFont);
        const State before = current();
        {
            const toolkit::SavedDrawingState saved;
            change_everything();
        }
        SCOPED_TRACE(user_fill ? "user fill" : "standard fill");
        expect_same(current(), before);
    }
}

TEST_F(SavedDrawingState, RestoreComesOnceAndEarly) {
    graphics::SetDrawColour(5);
    graphics::SetBitmapFont(&graphics::TallFont);
    const State before = current();
    State after_restore{};
    {
        toolkit::SavedDrawingState saved;
        change_everything();
        saved.restore();
        expect_same(current(), before);
        change_everything();
        after_restore = current();
    }
    // The end of its life does not put the state back a second time.
    expect_same(current(), after_restore);
}

}  // namespace
