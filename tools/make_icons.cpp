// make_icons: the desktop icons of both programs, drawn by the programs' own
// picture routines on the EGA screen (headless): the card game's card back
// and the tile game's red centre tile, each set upright in a square with
// the 640 x 350 screen's tall pixels made square, at the sizes of the
// desktop's icon theme (RGBA PNG, transparent around the picture).
//
//   make_icons OUTPUT_DIR    writes OUTPUT_DIR/zank-N.png and kestrin-N.png
#include <png.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "graphics/graph.hpp"
#include "graphics/modes.hpp"
#include "kestrin/screen/tile_faces.hpp"
#include "zank/screen/card_faces.hpp"

namespace {

constexpr std::array<std::uint32_t, 16> kPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};
constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256};
// A screen pixel's height over its width: 640 x 350 shown at 4:3.
constexpr double kPixelHeight = (640.0 / 350.0) * 3.0 / 4.0;
// The red centre tile of the oriental set.
constexpr int kIconTile = 32;

// A picture as drawn: colour numbers, -1 where nothing was drawn.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<int> pixels;
};

// Draws twice, over black and over white: pixels that differ were not drawn.
template <class Draw>
Picture stamp(int w, int h, Draw&& draw) {
    Picture p{w, h, std::vector<int>(static_cast<std::size_t>(w * h), -1)};
    std::vector<int> first;
    for (int background : {0, 15}) {
        graphics::SetFillStyle(1, static_cast<std::uint16_t>(background));
        graphics::FillBar(0, 0, static_cast<std::int16_t>(w - 1), static_cast<std::int16_t>(h - 1));
        draw();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int c = graphics::GetPixel(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
                const auto i = static_cast<std::size_t>(y * w + x);
                if (background == 0)
                    first.push_back(c);
                else if (c == first[i])
                    p.pixels[i] = c;
            }
    }
    return p;
}

// The picture scaled into size x size RGBA, centred, with square pixels and
// a margin of a sixteenth; each icon pixel is the mean of 8 x 8 samples.
std::vector<std::uint8_t> icon(const Picture& p, int size) {
    const double margin = size / 16.0;
    const double tall = p.height * kPixelHeight;
    const double scale = (size - 2 * margin) / std::max<double>(p.width, tall);
    const double w = p.width * scale, h = tall * scale;
    const double left = (size - w) / 2, top = (size - h) / 2;
    std::vector<std::uint8_t> out(static_cast<std::size_t>(size * size * 4), 0);
    constexpr int kSamples = 8;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            double r = 0, g = 0, b = 0, a = 0;
            for (int j = 0; j < kSamples; ++j)
                for (int i = 0; i < kSamples; ++i) {
                    const double sx = (x + (i + 0.5) / kSamples - left) / scale;
                    const double sy = (y + (j + 0.5) / kSamples - top) / scale / kPixelHeight;
                    if (sx < 0 || sy < 0 || sx >= p.width || sy >= p.height) continue;
                    const int c = p.pixels[static_cast<std::size_t>(static_cast<int>(sy) * p.width + static_cast<int>(sx))];
                    if (c < 0) continue;
                    const std::uint32_t rgb = kPalette[static_cast<std::size_t>(c)];
                    r += (rgb >> 16) & 0xFF;
                    g += (rgb >> 8) & 0xFF;
                    b += rgb & 0xFF;
                    a += 1;
                }
            if (a == 0) continue;
            std::uint8_t* px = &out[static_cast<std::size_t>((y * size + x) * 4)];
            px[0] = static_cast<std::uint8_t>(std::lround(r / a));
            px[1] = static_cast<std::uint8_t>(std::lround(g / a));
            px[2] = static_cast<std::uint8_t>(std::lround(b / a));
            px[3] = static_cast<std::uint8_t>(std::lround(255 * a / (kSamples * kSamples)));
        }
    return out;
}

bool write_rgba_png(const std::string& path, int size, const std::vector<std::uint8_t>& pixels) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(size);
    image.height = static_cast<png_uint_32>(size);
    image.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr) != 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_icons OUTPUT_DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    graphics::SelectEgaMode();
    graphics::SetWriteMode(graphics::kReplace);
    const Picture card = stamp(91, 100, [] {
        zank::draw_card_outline(0, 0, 0);
        zank::card_face_procedure(0)(0, 0, 0);
    });
    const Picture tile = stamp(21, 23, [] { kestrin::draw_tile_face(0, 0, kIconTile, kestrin::TileSet::Oriental); });
    bool ok = true;
    for (int size : kSizes) {
        ok = write_rgba_png(dir + "/zank-" + std::to_string(size) + ".png", size, icon(card, size)) && ok;
        ok = write_rgba_png(dir + "/kestrin-" + std::to_string(size) + ".png", size, icon(tile, size)) && ok;
    }
    if (!ok) std::fprintf(stderr, "make_icons: could not write to %s\n", dir.c_str());
    return ok ? 0 : 1;
}
