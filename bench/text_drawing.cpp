// Text and picture drawing on the EGA screen: a 40-character line of the
// standard bitmap font, a 20-character title in the built-in stroked font at
// size 4, and a picture the size of a card face.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "graphics/bitmap_font.hpp"
#include "graphics/bitmap_fonts.hpp"
#include "graphics/driver.hpp"
#include "graphics/graph.hpp"
#include "graphics/modes.hpp"
#include "graphics/packed_image.hpp"
#include "graphics/picture_packer.hpp"
#include "graphics/stroked_font.hpp"
#include "graphics/text_settings.hpp"
#include "graphics/trip_font.hpp"

namespace {

void set_up_screen() {
    graphics::SelectEgaMode();
    graphics::SetWriteMode(graphics::kReplace);
    graphics::SetDrawColour(15);
}

void BM_OutTextBitmapStandard40(benchmark::State& state) {
    set_up_screen();
    graphics::SetBitmapFont(&graphics::StandardFont);
    graphics::SetTextJustify(graphics::kJustifyLeft, graphics::kJustifyTop);
    const std::string text = "The quick brown fox jumps over a lazy do";  // 40 characters
    for (auto _ : state) {
        graphics::OutTextBitmap(13, 100, text);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_OutTextBitmapStandard40);

void BM_OutTextTripSize4(benchmark::State& state) {
    set_up_screen();
    graphics::reset_stroked_fonts();
    graphics::RegisterStrokedFont(graphics::trip_font_image());
    graphics::SetTextStyle(1, 0, 4);
    graphics::SetTextJustify(graphics::kJustifyLeft, graphics::kJustifyTop);
    const std::string text = "Congratulations, Ada";  // 20 characters
    for (auto _ : state) {
        graphics::OutText(10, 100, text);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
    graphics::SetTextStyle(0, 0, 1);
}
BENCHMARK(BM_OutTextTripSize4);

// A 90 x 96 card face: an outline in the default colour, a white field, a
// red diamond in the centre and corner marks, much like the real faces.
std::vector<std::uint8_t> card_face() {
    const int w = 90, h = 96;
    std::string text = "picture face 90 96\n";
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            char ch = 'F';
            int dx = x - w / 2, dy = y - h / 2;
            if (x == 0 || y == 0 || x == w - 1 || y == h - 1) ch = '*';
            else if (std::abs(dx) * 3 + std::abs(dy) * 2 < 60) ch = 'C';
            else if ((x < 14 || x > w - 15) && (y < 20 || y > h - 21) && (x + y) % 3 == 0) ch = 'C';
            else if ((x < 14 || x > w - 15) && (y < 20 || y > h - 21) && (x * y) % 7 == 0) ch = '0';
            text += ch;
        }
        text += '\n';
    }
    text += "end\n";
    auto parsed = graphics::parse_pictures(text);
    std::string error;
    return graphics::pack_picture(parsed.pictures.at(0), error);
}

void BM_DrawPackedImageCardFace(benchmark::State& state) {
    set_up_screen();
    const auto block = card_face();
    for (auto _ : state) {
        graphics::DrawPackedImage(201, 100, block, 0);
        benchmark::ClobberMemory();
    }
    state.counters["block_bytes"] = static_cast<double>(block.size());
}
BENCHMARK(BM_DrawPackedImageCardFace);

}  // namespace
