/*
 * Checks the stroke-font reader: parse_chr_font fills a ChrFont from an image and returns 0, or
 * kChrNotAFont when it refuses, and chr_for_each_stroke and chr_char_width then read the strokes
 * and advances from that ChrFont. The built-in TRIP image is checked for its metrics and glyph
 * extents. Malformed images are made by spoiling a copy of that image, and every shorter prefix
 * must be refused. A hand-built one-character image checks how stroke bytes decode.
 */
#include "graphics/chr_font.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "graphics/trip_font.hpp"

namespace {

using graphics::ChrFont;
using graphics::StrokeCommand;

// The built-in image is copied into a vector so that each case can spoil its own copy.
std::vector<std::uint8_t> trip_copy() {
    auto image = graphics::trip_font_image();
    return {image.begin(), image.end()};
}

// Collects the strokes of one character in the order the font lists them.
std::vector<StrokeCommand> strokes_of(const ChrFont& font, std::uint8_t c) {
    std::vector<StrokeCommand> out;
    graphics::chr_for_each_stroke(font, c, [&](const StrokeCommand& s) { out.push_back(s); });
    return out;
}

TEST(ChrFont, BuiltInTripHasTheTriplexMetrics) {
    ChrFont font;
    ASSERT_EQ(graphics::parse_chr_font(graphics::trip_font_image(), font), 0);
    EXPECT_EQ(std::string(font.name.data(), 4), "TRIP");
    EXPECT_EQ(font.first, 32);
    EXPECT_EQ(font.count, 95);
    EXPECT_EQ(font.top, 21);
    EXPECT_EQ(font.bottom, -7);
    for (int c = 33; c <= 126; ++c) {
        auto list = strokes_of(font, static_cast<std::uint8_t>(c));
        ASSERT_FALSE(list.empty()) << c;
        // Every list ends with a move to the next character's origin.
        EXPECT_FALSE(list.back().draw) << c;
        EXPECT_EQ(list.back().dx, graphics::chr_char_width(font, static_cast<std::uint8_t>(c))) << c;
        EXPECT_EQ(list.back().dy, 0) << c;
    }
    // Capitals stand on the baseline and reach 21 units up; descenders 7 down.
    auto extent = [&](char c, bool top) {
        // Each start value lies past the font's range, so the first drawn stroke replaces it.
        int best = top ? -100 : 100;
        for (const auto& s : strokes_of(font, static_cast<std::uint8_t>(c)))
            if (s.draw) best = top ? std::max(best, s.dy) : std::min(best, s.dy);
        return best;
    };
    EXPECT_EQ(extent('H', true), 21);
    EXPECT_EQ(extent('H', false), 0);
    EXPECT_EQ(extent('p', false), -7);
    // Every drawn point lies within the character's advance, so letters never
    // run into their neighbours.
    for (int c = 33; c <= 126; ++c) {
        int w = graphics::chr_char_width(font, static_cast<std::uint8_t>(c));
        EXPECT_GE(w, 5) << c;
        for (const auto& s : strokes_of(font, static_cast<std::uint8_t>(c))) {
            EXPECT_GE(s.dx, 0) << c;
            EXPECT_LE(s.dx, w) << c;
        }
    }
    // Characters outside the font have no strokes and no width.
    EXPECT_TRUE(strokes_of(font, 10).empty());
    // 200 lies above the last character, 32 + 95 - 1 = 126, so it has no strokes and its width is
    // 0.
    EXPECT_TRUE(strokes_of(font, 200).empty());
    EXPECT_EQ(graphics::chr_char_width(font, 200), 0);
}

TEST(ChrFont, RefusesMalformedImages) {
    auto good = trip_copy();
    ChrFont reference;
    ASSERT_EQ(graphics::parse_chr_font(good, reference), 0);
    // d is where the font data starts, at the '+' signature. The spoilers that index from it reach
    // the count at d + 1 and the offset table at d + 16.
    const std::size_t d = reference.data;
    struct Case {
        const char* what;
        void (*spoil)(std::vector<std::uint8_t>&, std::size_t d);
    } cases[] = {
        {"no end of the text", [](auto& img, std::size_t) { std::fill(img.begin() + 3, img.end(), 0); }},
        {"1Ah only before offset 3",
         [](auto& img, std::size_t) {
             for (std::size_t i = 3; i < img.size(); ++i)
                 if (img[i] == 0x1A) img[i] = 0;
             img[1] = 0x1A;
         }},
        {"font data beyond the image",
         [](auto& img, std::size_t) {
             // Walks to the 1Ah that ends the text. The two bytes after it hold the data offset,
             // which FFFFh puts past the end.
             std::size_t h = 0;
             while (img[h] != 0x1A) ++h;
             img[h + 1] = 0xFF;
             img[h + 2] = 0xFF;
         }},
        {"no '+' signature", [](auto& img, std::size_t at) { img[at] = '*'; }},
        {"character count larger than the image",
         [](auto& img, std::size_t at) {
             // Sets the character count to 7FFFh, far more offset entries than the image holds.
             img[at + 1] = 0xFF;
             img[at + 2] = 0x7F;
         }},
        {"stroke list offset past the end",
         [](auto& img, std::size_t at) {
             // Overwrites the 34th entry of the two-byte offset table, the entry for character 65
             // when the first character is 32.
             img[at + 16 + 2 * 33] = 0xFF;
             img[at + 16 + 2 * 33 + 1] = 0xFF;
         }},
        {"last list without its end mark", [](auto& img, std::size_t) { img.resize(img.size() - 2); }},
    };
    for (const auto& c : cases) {
        auto image = good;
        c.spoil(image, d);
        ChrFont font;
        EXPECT_EQ(graphics::parse_chr_font(image, font), graphics::kChrNotAFont) << c.what;
    }
}

TEST(ChrFont, EveryTruncationOfAValidImageIsRefused) {
    auto good = trip_copy();
    // Sizes run from 0 up to one byte short of the full image, so every cut point is tried.
    for (std::size_t size = 0; size < good.size(); ++size) {
        ChrFont font;
        ASSERT_EQ(graphics::parse_chr_font(std::span(good.data(), size), font), graphics::kChrNotAFont) << size;
    }
}

TEST(ChrFont, DecodesNegativeOffsetsAndOperations) {
    // A one-character font: move to (2, -3), draw to (-63, 64), end.
    std::vector<std::uint8_t> img = {'x', 'x', 'x', 0x1A, 10, 0, 'T', 'E', 'S', 'T'};
    img.resize(10, 0);
    // The image grows to 29 bytes: a 16-byte header from offset 10, then the single two-byte list
    // offset (0) and the width byte at 28.
    img.resize(10 + 16 + 3, 0);
    img[10] = '+';
    img[11] = 1;
    img[14] = 'A';
    img[10 + 16 + 2] = 9;  // width
    // Each stroke takes two bytes, and the final zero pair ends the list, so exactly two strokes
    // come back.
    const std::uint8_t list[] = {0x82, 0x7D, 0xC1, 0xC0, 0x00, 0x00};
    img.insert(img.end(), std::begin(list), std::end(list));
    ChrFont font;
    ASSERT_EQ(graphics::parse_chr_font(img, font), 0);
    auto s = strokes_of(font, 'A');
    ASSERT_EQ(s.size(), 2u);
    EXPECT_FALSE(s[0].draw);
    EXPECT_EQ(s[0].dx, 2);
    EXPECT_EQ(s[0].dy, -3);
    EXPECT_TRUE(s[1].draw);
    EXPECT_EQ(s[1].dx, -63);
    EXPECT_EQ(s[1].dy, 64);
    EXPECT_EQ(graphics::chr_char_width(font, 'A'), 9);
}

}  // namespace
