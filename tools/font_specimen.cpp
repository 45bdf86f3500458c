// font_specimen: draws every glyph of the seven bitmap fonts and the title
// sizes of the TRIP stroked font through the real drawing code, on the
// headless EGA screen, and writes the two sheets as PNG files.
//
//   cmake --build build --target font_specimen
//   build/font_specimen docs
//
// writes docs/bitmap_fonts.png and docs/trip_font.png (exact pixels, 1x).
#include <iostream>
#include <string>
#include <vector>

#include "graphics/bitmap_font.hpp"
#include "graphics/bitmap_fonts.hpp"
#include "graphics/driver.hpp"
#include "graphics/graph.hpp"
#include "graphics/modes.hpp"
#include "graphics/stroked_font.hpp"
#include "graphics/text_settings.hpp"
#include "graphics/trip_font.hpp"
#include "platform/display.hpp"

namespace {

// Pairs the caption printed above a sample with the font record that draws it.
struct Named {
    const char* name;
    const graphics::FontRecord* font;
};

// Solid fill in colour 15 over the whole screen, the white background of both sheets.
void clear_screen() {
    graphics::SetFillStyle(1, 15);
    graphics::FillBar(0, 0, graphics::GetMaxX(), graphics::GetMaxY());
}

// Draws every font's caption in SmallFont and colour 1, then its glyphs in colour 0, then writes
// the screen as a PNG; the result is whether the writing succeeded.
bool bitmap_sheet(const std::string& path) {
    const Named fonts[] = {
        {"SmallFont", &graphics::SmallFont},     {"StandardFont", &graphics::StandardFont},
        {"HeavyFont", &graphics::HeavyFont},     {"TallFont", &graphics::TallFont},
        {"CompactBoldFont", &graphics::CompactBoldFont}, {"SerifFont", &graphics::SerifFont},
        {"ItalicFont", &graphics::ItalicFont},
    };
    clear_screen();
    graphics::SetTextJustify(graphics::kJustifyLeft, graphics::kJustifyTop);
    // Two columns: the first four fonts left, the tall one and the two
    // serif fonts right.
    int y = 4, x = 4;
    for (const Named& f : fonts) {
        // The column switch keys on TallFont's place in the table, so every font listed after it
        // also goes to the right column at x 324.
        if (f.font == &graphics::TallFont) {
            x = 324;
            y = 4;
        }
        graphics::SetBitmapFont(&graphics::SmallFont);
        graphics::SetDrawColour(1);
        graphics::OutTextBitmap(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), f.name);
        y += 10;
        graphics::SetBitmapFont(f.font);
        graphics::SetDrawColour(0);
        std::string line;
        // Codes 28 to 126 break after 60, 93 and 126, giving three lines of 33 glyphs each.
        for (int c = 28; c <= 126; ++c) {
            line += static_cast<char>(c);
            if (c == 60 || c == 93 || c == 126) {
                graphics::OutTextBitmap(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), line);
                // FontHeight is read after SetBitmapFont, so each line steps by the current font's
                // own height.
                y += graphics::FontHeight();
                line.clear();
            }
        }
        graphics::OutTextBitmap(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                                "\xD5nderlined, 1990: Quick jumpy fox");
        // Leaves 4 pixels between one font's block and the next caption.
        y += graphics::FontHeight() + 4;
    }
    return platform::display_write_png(path);
}

bool trip_sheet(const std::string& path) {
    clear_screen();
    // Clears the stroked-font registry so the TRIP font must land in slot 1, the one
    // SetTextStyle(1, ...) selects below; any other answer fails the sheet.
    graphics::reset_stroked_fonts();
    if (graphics::RegisterStrokedFont(graphics::trip_font_image()) != 1) return false;
    graphics::SetTextJustify(graphics::kJustifyLeft, graphics::kJustifyTop);
    int y = 4;
    for (int size : {1, 2, 4, 5, 7}) {
        // Each caption switches back to text style 0 and the small bitmap font, then the sample
        // switches to stroked font 1 at the listed size.
        graphics::SetTextStyle(0, 0, 1);
        graphics::SetBitmapFont(&graphics::SmallFont);
        graphics::SetDrawColour(1);
        graphics::OutTextBitmap(4, static_cast<std::int16_t>(y), ("size " + std::to_string(size)).c_str());
        graphics::SetTextStyle(1, 0, static_cast<std::uint16_t>(size));
        graphics::SetDrawColour(0);
        std::vector<const char*> lines;
        // Sizes 1 and 2 get the full character set on two lines; larger sizes get one short line,
        // since wide text would not fit.
        if (size <= 2)
            lines = {"ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789", "abcdefghijklmnopqrstuvwxyz !?&.,;:()'\"-+=/$%#@*"};
        else
            lines = {size == 4 ? "The Quick Brown Fox 0123456789" : size == 5 ? "Congratulations!" : "Zank Rules"};
        for (const char* text : lines) {
            graphics::OutText(40, static_cast<std::int16_t>(y), text);
            // Steps by each line's measured stroked height plus 4, and by 2 more between sizes.
            y += graphics::StrokedTextHeight(text) + 4;
        }
        y += 2;
    }
    graphics::SetTextStyle(0, 0, 1);
    return platform::display_write_png(path);
}

}  // namespace

int main(int argc, char** argv) {
    std::string dir = argc > 1 ? argv[1] : ".";
    // Both sheets are drawn in turn on the same headless EGA screen; through &&, the TRIP sheet is
    // skipped if the first PNG fails, and either failure gives exit code 1.
    graphics::SelectEgaMode();
    bool ok = bitmap_sheet(dir + "/bitmap_fonts.png") && trip_sheet(dir + "/trip_font.png");
    if (!ok) {
        std::cerr << "font_specimen: could not write the sheets into " << dir << "\n";
        return 1;
    }
    std::cout << "font_specimen: wrote " << dir << "/bitmap_fonts.png and " << dir << "/trip_font.png\n";
    return 0;
}
