/*
 * Checks stroked-font text by building CHR font images in memory, registering them, drawing with
 * OutText and counting lit pixels. The StrokedText fixture resets the font table and text settings
 * around each test, and use_dots selects the test font at a chosen size. StrokedFiles adds a
 * temporary working directory and PATH to test loading fonts from disk. Between them the tests
 * cover stroke scaling, pen advance, measuring, justification, how SetTextStyle clamps and
 * refuses, how registration assigns slots, and falling back to the bitmap font.
 */
#include "graphics/stroked_font.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "graphics/bitmap_font.hpp"
#include "graphics/bitmap_fonts.hpp"
#include "graphics/text_settings.hpp"
#include "graphics/trip_font.hpp"
#include "text_screen.hpp"

namespace {

using graphics::GetPixel;
using graphics::OutText;
using graphics::SetTextStyle;

// Each command moves the pen to a point, drawing a line there when draw is set.
struct Cmd {
    bool draw;
    int x, y;
};
struct Char {
    int width;
    std::vector<Cmd> cmds;
};

// A CHR image with the given name whose characters start at `first`.
std::vector<std::uint8_t> make_chr(const std::string& name, std::uint8_t first, const std::vector<Char>& chars) {
    std::vector<std::uint8_t> img = {'T', 'e', 's', 't', 0x1A};
    const std::size_t h = img.size(), d = 16;
    img.resize(d, 0);
    img[h] = d;
    for (std::size_t k = 0; k < 4; ++k) img[h + 2 + k] = static_cast<std::uint8_t>(name[k]);
    const std::size_t n = chars.size();
    img.resize(d + 16 + 3 * n, 0);
    img[d] = '+';
    img[d + 1] = static_cast<std::uint8_t>(n);
    img[d + 4] = first;
    img[d + 8] = 21;
    img[d + 10] = static_cast<std::uint8_t>(-7);
    // Stroke offsets are counted from the end of the two tables, not from the start of the image.
    std::size_t strokes = img.size();
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t off = img.size() - strokes;
        img[d + 16 + 2 * i] = static_cast<std::uint8_t>(off);
        img[d + 16 + 2 * i + 1] = static_cast<std::uint8_t>(off >> 8);
        img[d + 16 + 2 * n + i] = static_cast<std::uint8_t>(chars[i].width);
        for (const Cmd& c : chars[i].cmds) {
            // Coordinates are stored as 7-bit two's complement, so -3 becomes 7Dh. The x byte
            // always has its top bit set, and the y byte has its top bit set only for a drawing
            // command.
            img.push_back(static_cast<std::uint8_t>((c.x & 0x7F) | 0x80));
            img.push_back(static_cast<std::uint8_t>((c.y & 0x7F) | (c.draw ? 0x80 : 0)));
        }
        // Each character ends with a move to (width, 0), which leaves the pen at the next
        // character's origin, followed by a zero pair.
        img.push_back(0x80 | chars[i].width);
        img.push_back(0);
        img.push_back(0);
        img.push_back(0);
    }
    return img;
}

// 'A' is a single dot at (5, 21); 'B' a stroke from (0, 0) to (-3, -3); 'C'
// is three units wide and draws nothing.
const std::vector<std::uint8_t> kDots =
    make_chr("DOTS", 'A', {{8, {{false, 5, 21}, {true, 5, 21}}}, {4, {{false, 0, 0}, {true, -3, -3}}}, {3, {}}});

class StrokedText : public testing_screen::ScreenTest {
protected:
    // Resets the font table, bitmap font, text settings, justification and colour, so a test can
    // call SetUp again to start over.
    void SetUp() override {
        ScreenTest::SetUp();
        graphics::reset_stroked_fonts();
        graphics::SetBitmapFont(&graphics::StandardFont);
        graphics::text_settings() = graphics::TextSettings{};
        graphics::SetTextJustify(graphics::kJustifyLeft, graphics::kJustifyBottom);
        graphics::SetDrawColour(15);
    }
    void TearDown() override {
        graphics::reset_stroked_fonts();
        graphics::text_settings() = graphics::TextSettings{};
        ScreenTest::TearDown();
    }
    // Registers the dot font and selects it at the size.
    void use_dots(std::uint16_t size) {
        // The first font registered under a name outside the fixed ones gets slot 5.
        std::int16_t number = graphics::RegisterStrokedFont(kDots);
        ASSERT_EQ(number, 5);
        SetTextStyle(static_cast<std::uint16_t>(number), 0, size);
    }
};

TEST_F(StrokedText, ScalesStrokePointsWithTheFixedPointRule) {
    use_dots(4);
    // At size 4 one font unit is one pixel, and the font's y grows upward, so the dot lands at
    // (100 + 5, 200 - 21).
    OutText(100, 200, "A");
    EXPECT_EQ(GetPixel(105, 179), 15);
    EXPECT_EQ(lit(80, 160, 140, 220), 1);

    // At size 1 (77/128) an offset of -3 becomes floor(-1.8) = -2 both ways.
    SetUp();
    use_dots(1);
    OutText(100, 200, "B");
    EXPECT_EQ(GetPixel(100, 200), 15);
    EXPECT_EQ(GetPixel(98, 202), 15);
    // The stroke from (100, 200) to (98, 202) lights 3 pixels.
    EXPECT_EQ(lit(80, 180, 120, 220), 3);

    // The pen ends each character at the next one's origin: "AA" at size 4
    // puts the second dot 8 pixels right of the first.
    SetUp();
    use_dots(4);
    OutText(100, 200, "AA");
    EXPECT_EQ(GetPixel(113, 179), 15);
    // After two characters 8 units wide the pen is at 100 + 16.
    EXPECT_EQ(graphics::GetX(), 116);
    EXPECT_EQ(graphics::GetY(), 200);
}

TEST_F(StrokedText, MeasuresAndJustifies) {
    use_dots(1);
    // Each character's width is truncated on its own: 3 x 77/128 = 1.8 -> 1.
    EXPECT_EQ(graphics::StrokedTextWidth("CCC"), 3);
    EXPECT_EQ(graphics::StrokedTextHeight("x"), 28 * 77 / 128);
    SetTextStyle(5, 0, 4);
    // At size 4 the widths are unscaled: 8 + 3.
    EXPECT_EQ(graphics::StrokedTextWidth("AC"), 11);
    EXPECT_EQ(graphics::StrokedTextHeight(""), 28);

    struct Case {
        std::uint16_t h, v;
        int dot_x, dot_y;  // where 'A' drawn at (100, 100) puts its dot
    } cases[] = {
        {graphics::kJustifyLeft, graphics::kJustifyBottom, 105, 79},
        {graphics::kJustifyCentre, graphics::kJustifyBottom, 101, 79},  // x - 8 div 2
        {graphics::kJustifyRight, graphics::kJustifyBottom, 97, 79},
        {graphics::kJustifyLeft, 1, 105, 93},                          // y + 28 / 2
        {graphics::kJustifyLeft, graphics::kJustifyTop, 105, 107},     // y + 28
    };
    for (const auto& c : cases) {
        // Only the screen is reset here, so the font registration and style from above stay in
        // force.
        ScreenTest::SetUp();
        graphics::SetTextJustify(c.h, c.v);
        OutText(100, 100, "A");
        EXPECT_EQ(GetPixel(static_cast<std::int16_t>(c.dot_x), static_cast<std::int16_t>(c.dot_y)), 15)
            << c.h << "/" << c.v;
        EXPECT_EQ(lit(60, 50, 140, 150), 1);
    }
    // Centre rounds half a pixel away from zero: at size 5 (43/32) the height
    // is 37, so the baseline moves down 19; the dot is 6 right and 28 up.
    graphics::SetTextJustify(graphics::kJustifyLeft, 1);
    SetTextStyle(5, 0, 5);
    ScreenTest::SetUp();
    OutText(100, 100, "A");
    EXPECT_EQ(GetPixel(static_cast<std::int16_t>(100 + 5 * 43 / 32), static_cast<std::int16_t>(100 + 19 - 28)), 15);
}

TEST_F(StrokedText, TextStyleClampsSizesAndChecksFontNumbers) {
    use_dots(4);
    // The size is clamped to 10, and the direction is stored as given.
    SetTextStyle(5, 1, 12);
    auto settings = graphics::GetTextSettings();
    EXPECT_EQ(settings.size, 10);
    EXPECT_EQ(settings.direction, 1);
    EXPECT_EQ(graphics::text_scale().mult_x, 4);
    EXPECT_EQ(graphics::text_scale().div_y, 1);
    // Size 0 keeps the scale in force.
    SetTextStyle(5, 0, 0);
    EXPECT_EQ(graphics::text_scale().mult_y, 4);
    // Font 11 is refused and changes nothing.
    SetTextStyle(11, 0, 2);
    EXPECT_EQ(graphics::graph_error(), graphics::kErrorFontNumber);
    EXPECT_EQ(graphics::GetTextSettings().font, 5);
    // The size stays 0 from the previous call, which kept the old scale.
    EXPECT_EQ(graphics::GetTextSettings().size, 0);
    // An unregistered slot above 4 falls back to font 0.
    SetTextStyle(7, 0, 2);
    EXPECT_EQ(graphics::graph_error(), graphics::kErrorFontNumber);
    EXPECT_EQ(graphics::GetTextSettings().font, 0);
    // The scale of size 2 still takes effect even though the font falls back.
    EXPECT_EQ(graphics::text_scale().mult_x, 43);
}

TEST_F(StrokedText, RegistrationSlotsAndRefusals) {
    EXPECT_EQ(graphics::RegisterStrokedFont(graphics::trip_font_image()), 1);
    // Registering the same font a second time reuses its slot rather than taking a new one.
    EXPECT_EQ(graphics::RegisterStrokedFont(graphics::trip_font_image()), 1);  // replaces its slot
    EXPECT_EQ(graphics::RegisterStrokedFont(make_chr("GOTH", 'A', {{5, {}}})), 4);

    auto bad = kDots;
    // Byte 16 is the '+' marker at the data offset.
    bad[16] = '*';
    EXPECT_EQ(graphics::RegisterStrokedFont(bad), graphics::kErrorNotAFont);
    EXPECT_EQ(graphics::graph_error(), graphics::kErrorNotAFont);
    EXPECT_EQ(graphics::stroked_font(5), nullptr);

    std::vector<std::vector<std::uint8_t>> others;
    for (char k = 'a'; k < 'a' + 7; ++k) others.push_back(make_chr(std::string("OT") + k + "X", 'A', {{5, {}}}));
    // The six new names fill slots 5 to 10.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(graphics::RegisterStrokedFont(others[static_cast<std::size_t>(i)]), 5 + i);
    EXPECT_EQ(graphics::graph_error(), 0);
    EXPECT_EQ(graphics::RegisterStrokedFont(others[6]), graphics::kErrorTooManyFonts);
    EXPECT_EQ(graphics::graph_error(), graphics::kErrorTooManyFonts);
    // The fixed names still have their slots.
    EXPECT_EQ(graphics::RegisterStrokedFont(make_chr("SANS", 'A', {{5, {}}})), 3);
}

TEST_F(StrokedText, CharactersTheFontLacksDrawNothing) {
    use_dots(4);
    // 'Z' and '@' lie outside the font's range 'A'..'C', as do the control byte and the high byte.
    OutText(100, 200, "Z@\x01\xFF");
    EXPECT_EQ(lit(60, 150, 200, 230), 0);
    EXPECT_EQ(graphics::StrokedTextWidth("Z@"), 0);
}

class StrokedFiles : public StrokedText {
protected:
    void SetUp() override {
        StrokedText::SetUp();
        old_dir_ = std::filesystem::current_path();
        root_ = std::filesystem::temp_directory_path() /
                ("stroked_fonts_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The directory name includes the random seed and the test name, and anything left from an
        // earlier run is removed first.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "work");
        std::filesystem::create_directories(root_ / "fonts");
        std::filesystem::current_path(root_ / "work");
        const char* path = std::getenv("PATH");
        old_path_ = path ? path : "";
        // The first PATH entry does not exist, so the search has to skip it and go on to the fonts
        // directory.
        std::string new_path = (root_ / "missing").string() + ":" + (root_ / "fonts").string();
        setenv("PATH", new_path.c_str(), 1);
    }
    void TearDown() override {
        // The working directory is restored before the temporary tree is removed.
        setenv("PATH", old_path_.c_str(), 1);
        std::filesystem::current_path(old_dir_);
        std::filesystem::remove_all(root_);
        StrokedText::TearDown();
    }
    void write(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::filesystem::path old_dir_, root_;
    std::string old_path_;
};

TEST_F(StrokedFiles, MissingLittFallsBackToTheBitmapFont) {
    SetTextStyle(2, 0, 4);
    // No file for font 2 exists in either place, so the style falls back to font 0.
    EXPECT_EQ(graphics::graph_error(), graphics::kErrorFontNotFound);
    EXPECT_EQ(graphics::GetTextSettings().font, 0);
    // The height measured is the bitmap font's, not a stroked one.
    EXPECT_EQ(graphics::StrokedTextHeight("x"), 15);
    graphics::SetTextJustify(graphics::kJustifyLeft, graphics::kJustifyTop);
    OutText(10, 10, "Hello");
    auto stroked = grab(0, 0, 100, 40);
    ScreenTest::SetUp();
    graphics::OutTextBitmap(10, 10, "Hello");
    // The fallback draws exactly what OutTextBitmap draws.
    EXPECT_EQ(stroked, grab(0, 0, 100, 40));
    EXPECT_GT(lit(0, 0, 100, 40), 20);
    // With no bitmap font either, nothing is drawn.
    ScreenTest::SetUp();
    graphics::SetBitmapFont(nullptr);
    OutText(10, 10, "Hello");
    EXPECT_EQ(lit(0, 0, 100, 40), 0);
}

TEST_F(StrokedFiles, LoadsFromTheCurrentDirectoryThenPath) {
    write(root_ / "fonts" / "SANS.CHR", make_chr("SANS", 'A', {{5, {{false, 0, 0}, {true, 4, 0}}}}));
    SetTextStyle(3, 0, 4);
    EXPECT_EQ(graphics::graph_error(), 0);
    EXPECT_EQ(graphics::GetTextSettings().font, 3);
    OutText(10, 50, "A");
    // The horizontal stroke from 0 to 4 lights 5 pixels.
    EXPECT_EQ(lit(0, 40, 30, 60), 5);

    // The current directory comes first.
    write(root_ / "work" / "MINE.CHR", kDots);
    // The copy on PATH is not a valid font, so success proves the current directory is searched
    // first.
    write(root_ / "fonts" / "MINE.CHR", std::vector<std::uint8_t>(40, 0x1A));
    EXPECT_EQ(graphics::LoadStrokedFont("MINE.CHR"), 5);
    // A lower-case file answers for the upper-case name.
    write(root_ / "fonts" / "goth.chr", make_chr("GOTH", 'A', {{5, {}}}));
    // Only a lower-case goth.chr exists, yet font 4 loads.
    SetTextStyle(4, 0, 1);
    EXPECT_EQ(graphics::GetTextSettings().font, 4);

    struct Case {
        const char* file;
        std::vector<std::uint8_t> bytes;
        std::int16_t error;
    } cases[] = {
        {"NONE.CHR", {}, graphics::kErrorFontNotFound},
        {"EMPTY.CHR", {}, graphics::kErrorNotAFont},
        {"BAD.CHR", std::vector<std::uint8_t>(kDots.begin(), kDots.end() - 3), graphics::kErrorNotAFont},
    };
    for (const auto& c : cases) {
        if (c.error != graphics::kErrorFontNotFound) write(root_ / "work" / c.file, c.bytes);
        // Each failure returns 0 and records its own error.
        EXPECT_EQ(graphics::LoadStrokedFont(c.file), 0) << c.file;
        EXPECT_EQ(graphics::graph_error(), c.error) << c.file;
    }
    // The failed loads took no slot.
    EXPECT_EQ(graphics::stroked_font(6), nullptr);
}

}  // namespace
