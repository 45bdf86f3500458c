#include "graphics/bitmap_font.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "graphics/bitmap_fonts.hpp"
#include "graphics/text_settings.hpp"
#include "text_screen.hpp"

namespace {

using graphics::FontRecord;
using graphics::OutTextBitmap;

struct FontCase {
    const char* name;
    const FontRecord* font;
    int rows;
    int min_advance, max_advance;
    int digit_advance;  // 0: digits may differ
};

const FontCase kFonts[] = {
    {"SmallFont", &graphics::SmallFont, 9, 2, 6, 5},
    {"StandardFont", &graphics::StandardFont, 14, 5, 9, 8},
    {"HeavyFont", &graphics::HeavyFont, 14, 6, 9, 9},
    {"TallFont", &graphics::TallFont, 24, 5, 9, 0},
    {"CompactBoldFont", &graphics::CompactBoldFont, 9, 4, 9, 8},
    {"SerifFont", &graphics::SerifFont, 14, 4, 9, 0},
    {"ItalicFont", &graphics::ItalicFont, 14, 4, 9, 0},
};

std::vector<std::uint8_t> glyph_rows(const FontRecord& f, int c) {
    std::vector<std::uint8_t> rows;
    for (int r = 0; r < f.rows(); ++r) rows.push_back(f.row_bits(c, r));
    return rows;
}

TEST(BitmapFonts, RecordsHaveTheirHeightsWidthsAndSymbols) {
    for (const auto& fc : kFonts) {
        SCOPED_TRACE(fc.name);
        const FontRecord& f = *fc.font;
        ASSERT_TRUE(f.valid());
        EXPECT_EQ(f.bytes.size(), graphics::font_record_size(fc.rows));
        EXPECT_EQ(f.rows(), fc.rows);
        EXPECT_EQ(f.line_height(), fc.rows + 1);
        std::set<std::vector<std::uint8_t>> seen;
        for (int c = 28; c <= 126; ++c) {
            auto rows = glyph_rows(f, c);
            bool ink = false;
            for (auto r : rows) ink |= r != 0;
            EXPECT_EQ(ink, c != ' ') << "character " << c;
            if (c == ' ') continue;
            // Different characters never share a bitmap (a broken rendering
            // typically collapses several into one).
            EXPECT_TRUE(seen.insert(rows).second) << "character " << c << " repeats another glyph";
            if (c < 32) continue;
            EXPECT_GE(f.advance(c), fc.min_advance) << "character " << c;
            EXPECT_LE(f.advance(c), fc.max_advance) << "character " << c;
            // The last ink column stays inside the advance, leaving a gap.
            std::uint8_t all = 0;
            for (auto r : rows) all |= r;
            int last = 7;
            while (!(all & (0x80 >> last))) --last;
            EXPECT_LT(last, std::max(f.advance(c), 8)) << "character " << c;
        }
        if (fc.digit_advance) {
            for (int c = '0'; c <= '9'; ++c) EXPECT_EQ(f.advance(c), fc.digit_advance) << "digit " << char(c);
        }
        // The small square sits in the top-left corner of the cell.
        EXPECT_EQ(f.row_bits(29, 0) & 0x80, 0x80);
        EXPECT_EQ(f.row_bits(29, fc.rows - 1), 0);
        // The check mark (30, the menus' tick) rises to the right: its top
        // row starts right of its foot, the lowest row.
        const auto tick = glyph_rows(f, 30);
        const auto top = std::find_if(tick.begin(), tick.end(), [](auto r) { return r != 0; });
        const auto foot = std::find_if(tick.rbegin(), tick.rend(), [](auto r) { return r != 0; });
        ASSERT_NE(top, tick.end());
        EXPECT_LT(*top, *foot) << "the tick's top row must lie right of its foot";
    }
    EXPECT_EQ(graphics::StandardFont.advance(' '), 6);
}

class BitmapText : public testing_screen::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        graphics::SetBitmapFont(&graphics::StandardFont);
        graphics::SetTextJustify(graphics::kJustifyLeft, graphics::kJustifyTop);
        graphics::SetDrawColour(15);
    }
    void TearDown() override {
        graphics::SetTextJustify(graphics::kJustifyLeft, graphics::kJustifyTop);
        ScreenTest::TearDown();
    }
    // The screen after drawing s at (x, y) with the given justification.
    std::vector<int> drawn(int x, int y, const std::string& s, std::uint16_t h, std::uint16_t v,
                           const FontRecord& font = graphics::StandardFont) {
        SetUp();
        graphics::SetBitmapFont(&font);
        graphics::SetTextJustify(h, v);
        OutTextBitmap(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), s);
        graphics::SetTextJustify(graphics::kJustifyLeft, graphics::kJustifyTop);
        return grab(0, 0, 120, 80);
    }
};

// A font whose glyphs are 8 pixels wide (W: 12), each with a marker pixel in
// the top-left corner and its character code in the row below, so a drawing
// tells which characters landed where.
std::vector<std::uint8_t> code_font() {
    std::vector<std::uint8_t> bytes{3};
    for (int c = 28; c <= 126; ++c) {
        bytes.push_back(c == 'W' ? 12 : 8);
        bytes.push_back(0x80);
        bytes.push_back(static_cast<std::uint8_t>(c));
        bytes.push_back(0);
    }
    return bytes;
}

TEST_F(BitmapText, MeasuresWithTheCurrentFont) {
    EXPECT_EQ(graphics::FontHeight(), 15);
    EXPECT_EQ(graphics::TextWidth(""), 0);
    EXPECT_EQ(graphics::CharWidth(0xC1), graphics::CharWidth('A'));
    for (std::uint8_t c : {0, 10, 27, 127, 0x80 + 27}) EXPECT_EQ(graphics::CharWidth(c), 0) << int(c);
    EXPECT_EQ(graphics::TextWidth("A\nB"), graphics::CharWidth('A') + graphics::CharWidth('B'));
    graphics::SetBitmapFont(&graphics::SmallFont);
    EXPECT_EQ(graphics::FontHeight(), 10);
}

TEST_F(BitmapText, HorizontalJustificationDropsWhatStartsLeftOfTheScreen) {
    auto bytes = code_font();
    FontRecord font{bytes};
    struct Case {
        std::uint16_t justify;
        int x;
        const char* text;
        int first_x;              // where the first drawn glyph lands
        const char* drawn_codes;  // the characters drawn, in order
    } cases[] = {
        {graphics::kJustifyLeft, 10, "ABC", 10, "ABC"},
        {graphics::kJustifyCentre, 20, "ABC", 8, "ABC"},  // 20 - 24 div 2
        {graphics::kJustifyCentre, 10, "ABC", 6, "BC"},   // -2: A goes
        {graphics::kJustifyRight, 30, "ABC", 6, "ABC"},
        // 40 pixels right-justified at 20: -20, then A, B, C go (-12, -4, 4).
        {graphics::kJustifyRight, 20, "ABCDE", 4, "DE"},
        // A wide first character: -13, W goes (-1), B goes (7).
        {graphics::kJustifyRight, 15, "WBC", 7, "C"},
        {graphics::kJustifyLeft, -8, "ABCD", 0, "BCD"},
        // Everything dropped: nothing is drawn.
        {graphics::kJustifyLeft, -9, "AB", 0, ""},
        {graphics::kJustifyRight, 5, "ABC", 0, ""},
    };
    for (const auto& c : cases) {
        SetUp();
        graphics::SetBitmapFont(&font);
        graphics::SetTextJustify(c.justify, graphics::kJustifyTop);
        OutTextBitmap(static_cast<std::int16_t>(c.x), 20, c.text);
        std::string codes;
        int first = -1;
        for (int x = 0; x < 100; ++x) {
            if (graphics::GetPixel(static_cast<std::int16_t>(x), 20) == 0) continue;
            int code = 0;
            for (int b = 0; b < 8; ++b)
                code = code << 1 | (graphics::GetPixel(static_cast<std::int16_t>(x + b), 21) != 0);
            if (first < 0) first = x;
            codes += static_cast<char>(code);
        }
        EXPECT_EQ(codes, c.drawn_codes) << c.text << " at " << c.x;
        if (*c.drawn_codes) {
            EXPECT_EQ(first, c.first_x) << c.text << " at " << c.x;
        }
    }
    graphics::SetBitmapFont(&graphics::StandardFont);
}

TEST_F(BitmapText, VerticalJustification) {
    using graphics::kJustifyBottom;
    using graphics::kJustifyCentre;
    using graphics::kJustifyLeft;
    using graphics::kJustifyTop;
    auto top0 = drawn(10, 0, "Hg", kJustifyLeft, kJustifyTop);
    EXPECT_GT(lit(0, 0, 120, 80), 0);
    // Bottom: y names the underline row, 11 rows below the top with a
    // 15-pixel line; y = 3 would put the top above the screen.
    EXPECT_EQ(drawn(10, 11, "Hg", kJustifyLeft, kJustifyBottom), top0);
    drawn(10, 3, "Hg", kJustifyLeft, kJustifyBottom);
    EXPECT_EQ(lit(0, 0, 120, 80), 0);
    // Centre: up by 11 / 2 = 5.5, rounded to 6.
    EXPECT_EQ(drawn(10, 6, "Hg", kJustifyLeft, kJustifyCentre), top0);
    drawn(10, 5, "Hg", kJustifyLeft, kJustifyCentre);
    EXPECT_EQ(lit(0, 0, 120, 80), 0);
    // SmallFont: (10 - 4) / 2 = 3.
    const FontRecord& small = graphics::SmallFont;
    auto small_top = drawn(10, 20, "Hg", kJustifyLeft, kJustifyTop, small);
    EXPECT_EQ(drawn(10, 23, "Hg", kJustifyLeft, kJustifyCentre, small), small_top);
    EXPECT_EQ(drawn(10, 26, "Hg", kJustifyLeft, kJustifyBottom, small), small_top);
}

TEST_F(BitmapText, UnderlineBitAndSkippedBytes) {
    // C1h is an underlined A: the A plus a line under exactly its cell.
    OutTextBitmap(10, 10, "\xC1" "B");
    auto underlined = grab(0, 0, 120, 40);
    SetUp();
    OutTextBitmap(10, 10, "AB");
    const int w = graphics::CharWidth('A');
    graphics::DrawLine(10, 10 + 11, static_cast<std::int16_t>(10 + w - 1), 10 + 11, 15);
    EXPECT_EQ(underlined, grab(0, 0, 120, 40));

    // The underline is the line from x to x + width - 1, whatever the width:
    // in a font whose A has no advance it is the two-pixel line (10)-(9).
    SetUp();
    std::vector<std::uint8_t> blank{5};
    for (int c = 28; c <= 126; ++c)
        blank.insert(blank.end(), {static_cast<std::uint8_t>(c == 'A' ? 0 : 8), 0, 0, 0, 0, 0});
    FontRecord blank_font{blank};
    graphics::SetBitmapFont(&blank_font);
    OutTextBitmap(10, 10, "\xC1");
    EXPECT_EQ(grab(8, 12, 11, 12), (std::vector<int>{0, 15, 15, 0}));
    EXPECT_EQ(lit(0, 0, 40, 30), 2);
    graphics::SetBitmapFont(&graphics::StandardFont);

    // A byte outside 28..126 neither draws nor advances.
    SetUp();
    OutTextBitmap(10, 10, "A\nB\x7F");
    auto skipped = grab(0, 0, 120, 40);
    SetUp();
    OutTextBitmap(10, 10, "AB");
    EXPECT_EQ(skipped, grab(0, 0, 120, 40));
}

TEST_F(BitmapText, ShiftedRowStyleMovesEveryOtherRow) {
    // A font of solid 8-pixel rows shows the shift of each row.
    std::vector<std::uint8_t> bytes{4};
    for (int c = 28; c <= 126; ++c) bytes.insert(bytes.end(), {8, 0xFF, 0xFF, 0xFF, 0xFF});
    FontRecord font{bytes};
    graphics::SetBitmapFont(&font);
    graphics::set_shifted_row_seed(1);
    OutTextBitmap(9, 0, "A");    // rows 1 and 3 move right
    OutTextBitmap(16, 10, "A");  // at a multiple of 8 they lose their last column
    graphics::set_shifted_row_seed(0);
    OutTextBitmap(32, 20, "A");
    auto row = [](int y, int x1, int x2) {
        return grab(x1, y, x2, y);
    };
    const std::vector<int> plain = {0, 15, 15, 15, 15, 15, 15, 15, 15, 0};
    const std::vector<int> moved = {0, 0, 15, 15, 15, 15, 15, 15, 15, 15};
    const std::vector<int> cut = {0, 0, 15, 15, 15, 15, 15, 15, 15, 0};
    EXPECT_EQ(row(0, 8, 17), plain);
    EXPECT_EQ(row(1, 8, 17), moved);
    EXPECT_EQ(row(2, 8, 17), plain);
    EXPECT_EQ(row(3, 8, 17), moved);
    EXPECT_EQ(row(10, 15, 24), plain);
    EXPECT_EQ(row(11, 15, 24), cut);
    EXPECT_EQ(row(13, 15, 24), cut);
    for (int y = 20; y < 24; ++y) EXPECT_EQ(row(y, 31, 40), plain) << y;
    graphics::SetBitmapFont(&graphics::StandardFont);
}

TEST_F(BitmapText, XorTwiceRestoresTheScreen) {
    graphics::SetDrawColour(9);
    graphics::FillBar(0, 0, 60, 30);
    auto before = grab(0, 0, 120, 40);
    graphics::SetWriteMode(graphics::kXor);
    graphics::SetDrawColour(14);
    OutTextBitmap(3, 4, "Wig\xD7" "am");
    EXPECT_NE(grab(0, 0, 120, 40), before);
    OutTextBitmap(3, 4, "Wig\xD7" "am");
    EXPECT_EQ(grab(0, 0, 120, 40), before);
}

TEST_F(BitmapText, DrawsInTheCurrentColourAndNothingWithoutAFont) {
    graphics::SetDrawColour(4);
    OutTextBitmap(0, 0, "I");
    std::set<int> colours;
    for (int v : grab(0, 0, 10, 15)) colours.insert(v);
    EXPECT_EQ(colours, (std::set<int>{0, 4}));
    SetUp();
    graphics::SetBitmapFont(nullptr);
    OutTextBitmap(0, 0, "I");
    EXPECT_EQ(lit(0, 0, 20, 20), 0);
    EXPECT_EQ(graphics::FontHeight(), 0);
}

}  // namespace
