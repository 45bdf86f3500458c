// picture_sheets: draws contact sheets of every fixed picture as PNG files,
// each at 1x and enlarged (3 x 4, close to the tall pixels of the 640 x 350
// screen).  Every picture is drawn by the programs' own routines on the EGA
// screen (headless) and copied from there onto the sheet.
//
//   picture_sheets OUTPUT_DIR
//
// cards.png    the 52 faces and the back on a green table, a cut card drawn
//              at the outline's corner, and a fanned hand
// tiles.png    the 42 tile kinds of both sets in stacks of four, as the
//              help page shows them, and every kind once in rows as on the
//              board
// buttons.png  buttons, keys, arrows and the three new-game figures
// *_monochrome.png  the same on the monochrome (Hercules) screen
#include <png.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "graphics/driver.hpp"
#include "graphics/graph.hpp"
#include "graphics/modes.hpp"
#include "graphics/packed_image.hpp"
#include "kestrin/screen/buttons_data.hpp"
#include "kestrin/screen/tile_faces.hpp"
#include "toolkit/buttons_data.hpp"
#include "zank/screen/card_faces.hpp"
#include "zank/screen/card_pictures.hpp"
#include "zank/screen/page_buttons_data.hpp"

namespace {

constexpr std::array<std::array<std::uint8_t, 3>, 16> kPalette = {{
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
}};

// A sheet of 4-bit colour numbers.
struct Sheet {
    int width;
    int height;
    std::vector<std::uint8_t> pixels;

    Sheet(int w, int h, std::uint8_t background)
        : width(w), height(h), pixels(static_cast<std::size_t>(w * h), background) {}

    void put(int x, int y, int colour) {
        if (x >= 0 && y >= 0 && x < width && y < height)
            pixels[static_cast<std::size_t>(y * width + x)] = static_cast<std::uint8_t>(colour & 0x0F);
    }

    // Runs `draw` on the screen with its origin at the screen's (0, 0) and
    // copies what it drew (w x h) onto the sheet at (x, y).  It is drawn
    // twice, over black and over white: pixels that differ were not drawn.
    template <class Draw>
    void stamp(int x, int y, int w, int h, Draw&& draw) {
        std::vector<int> first;
        for (int background : {0, 15}) {
            graphics::SetFillStyle(1, static_cast<std::uint16_t>(background));
            graphics::FillBar(0, 0, static_cast<std::int16_t>(w - 1), static_cast<std::int16_t>(h - 1));
            draw();
            for (int j = 0; j < h; ++j)
                for (int i = 0; i < w; ++i) {
                    int c = graphics::GetPixel(static_cast<std::int16_t>(i), static_cast<std::int16_t>(j));
                    if (graphics::monochrome_mode()) c = c ? 15 : 0;
                    if (background == 0)
                        first.push_back(c);
                    else if (c == first[static_cast<std::size_t>(j * w + i)])
                        put(x + i, y + j, c);
                }
        }
    }

    void draw(int x, int y, std::span<const std::uint8_t> block, int default_colour) {
        auto e = graphics::PackedImageExtent(block);
        stamp(x, y, e.width, e.height,
              [&] { graphics::DrawPackedImage(0, 0, block, static_cast<std::uint16_t>(default_colour)); });
    }
};

struct PngFile {
    std::FILE* file = nullptr;
    ~PngFile() {
        if (file) std::fclose(file);
    }
};

bool write_png(const Sheet& sheet, int sx, int sy, const std::string& path) {
    PngFile out;
    out.file = std::fopen(path.c_str(), "wb");
    if (!out.file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    int w = sheet.width * sx, h = sheet.height * sy;
    png_init_io(png, out.file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(static_cast<std::size_t>(w) * 3);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const auto& rgb = kPalette[sheet.pixels[static_cast<std::size_t>((y / sy) * sheet.width + x / sx)]];
            std::copy(rgb.begin(), rgb.end(), row.begin() + static_cast<std::ptrdiff_t>(x) * 3);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool write_both(const Sheet& sheet, const std::string& dir, const std::string& name) {
    bool ok = write_png(sheet, 1, 1, dir + "/" + name + ".png");
    ok = write_png(sheet, 3, 4, dir + "/" + name + "_large.png") && ok;
    if (ok) std::printf("%s/%s.png, %s_large.png\n", dir.c_str(), name.c_str(), name.c_str());
    return ok;
}

void draw_card(Sheet& s, int x, int y, int entry) {
    s.stamp(x, y, 91, 100, [&] {
        zank::draw_card_outline(0, 0, 0);
        int at = entry == 0 ? 0 : 1;
        zank::card_face_procedure(entry)(static_cast<std::int16_t>(at), static_cast<std::int16_t>(at), 0);
    });
}

Sheet card_sheet() {
    Sheet s(14 * 96 + 8, 5 * 106 + 8, 2);
    for (int entry = 1; entry <= 52; ++entry) draw_card(s, 6 + (entry - 1) % 13 * 96, 6 + (entry - 1) / 13 * 106, entry);
    draw_card(s, 6 + 13 * 96, 6, 0);
    // the cut card of the deal: the face drawn straight at the outline's corner
    s.stamp(6 + 13 * 96, 6 + 106, 91, 100, [] {
        zank::draw_card_outline(0, 0, 0);
        zank::card_face_procedure(40 + 2)(0, 0, 0);
    });
    // a hand as the table shows it: cards 16 pixels apart
    const int hand[] = {3, 16, 29, 43, 5, 18, 31, 8, 21, 11, 25, 38, 1};
    for (int i = 0; i < 13; ++i) draw_card(s, 6 + i * 18, 6 + 4 * 106, hand[i]);
    for (int i = 0; i < 6; ++i) draw_card(s, 300 + i * 18, 6 + 4 * 106, 0);
    return s;
}

void draw_tile(Sheet& s, int x, int y, int kind, kestrin::TileSet set = kestrin::TileSet::Oriental) {
    s.stamp(x, y, 21, 23, [&] { kestrin::draw_tile_face(0, 0, kind, set); });
}

// The help page's arrangement: four of each kind stacked, then the pairs of
// single tiles, with (cx, cy) the text cursor of the page.
void help_page_stacks(Sheet& s, int cx, int cy, kestrin::TileSet set) {
    int x = cx;
    for (int kind = 1; kind <= 18; ++kind, x += 30) {
        draw_tile(s, x, cy + 20, kind, set);
        draw_tile(s, x, cy + 39, kind, set);
        draw_tile(s, x + 5, cy + 25, kind, set);
        draw_tile(s, x + 5, cy + 44, kind, set);
    }
    x = cx;
    for (int kind = 19; kind <= 34; ++kind, x += 30) {
        draw_tile(s, x, cy + 75, kind, set);
        draw_tile(s, x, cy + 94, kind, set);
        draw_tile(s, x + 5, cy + 80, kind, set);
        draw_tile(s, x + 5, cy + 99, kind, set);
    }
    for (int kind = 35; kind <= 38; ++kind, x += 25) {
        draw_tile(s, x, cy + 75, kind, set);
        draw_tile(s, x, cy + 94, kind + 4, set);
    }
}

Sheet tile_sheet() {
    Sheet s(700, 320, 15);
    help_page_stacks(s, 10, 0, kestrin::TileSet::Oriental);
    help_page_stacks(s, 10, 125, kestrin::TileSet::Alphabet);
    // every kind once in each set, in rows of tiles 16 pixels apart as on
    // the board
    for (int kind = 1; kind <= 42; ++kind) {
        int x = 10 + (kind - 1) % 21 * 16, y = 270 + (kind - 1) / 21 * 19;
        draw_tile(s, x, y, kind);
        draw_tile(s, x + 330, y, kind, kestrin::TileSet::Alphabet);
    }
    return s;
}

Sheet button_sheet() {
    Sheet s(275, 122, 15);
    namespace t = toolkit::pictures;
    namespace k = kestrin::pictures;
    namespace z = zank::pictures;
    int x = 6;
    for (std::span<const std::uint8_t> b : {std::span<const std::uint8_t>(t::button_body), std::span<const std::uint8_t>(t::button_ok),
                                            std::span<const std::uint8_t>(t::button_cancel), std::span<const std::uint8_t>(z::page_next),
                                            std::span<const std::uint8_t>(z::page_back), std::span<const std::uint8_t>(z::page_exit)}) {
        s.draw(x, 6, b, 0);
        x += 44;
    }
    // a stretchable button 60 wide, built as the toolkit builds it
    s.draw(6, 28, t::button_left_cap, 0);
    for (int i = 1; i <= 60 - 6; ++i) s.draw(6 + 2 + i, 28, t::button_middle, 0);
    s.draw(6 + 60 - 3, 28, t::button_right_cap, 0);
    x = 80;
    for (std::span<const std::uint8_t> b : {std::span<const std::uint8_t>(t::arrow_left), std::span<const std::uint8_t>(t::arrow_right),
                                            std::span<const std::uint8_t>(t::arrow_up), std::span<const std::uint8_t>(t::arrow_down)}) {
        s.draw(x, 28, b, 0);
        x += 32;
    }
    s.draw(6, 60, k::remove_button, 0);
    s.draw(50, 60, k::hint_key, 0);
    s.draw(80, 60, k::undo_key, 0);
    s.draw(130, 60, k::figure_a, 0);
    s.draw(175, 60, k::figure_b, 0);
    s.draw(220, 60, k::figure_c, 0);
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: picture_sheets OUTPUT_DIR\n");
        return 2;
    }
    std::string dir = argv[1];
    graphics::SelectEgaMode();
    graphics::SetWriteMode(graphics::kReplace);
    bool ok = write_both(card_sheet(), dir, "cards");
    ok = write_both(tile_sheet(), dir, "tiles") && ok;
    ok = write_both(button_sheet(), dir, "buttons") && ok;
    // the same pictures on the monochrome screen, through its colour map
    graphics::SelectHerculesMode();
    graphics::SetWriteMode(graphics::kReplace);
    ok = write_both(card_sheet(), dir, "cards_monochrome") && ok;
    ok = write_both(tile_sheet(), dir, "tiles_monochrome") && ok;
    ok = write_both(button_sheet(), dir, "buttons_monochrome") && ok;
    if (!ok) std::fprintf(stderr, "picture_sheets: could not write to %s\n", dir.c_str());
    return ok ? 0 : 1;
}
