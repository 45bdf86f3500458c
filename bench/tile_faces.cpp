// Redrawing every tile face, as switching the tile set does for all 144
// positions, in each set.
#include <benchmark/benchmark.h>

#include "graphics/driver.hpp"
#include "graphics/modes.hpp"
#include "kestrin/screen/tile_faces.hpp"
#include "zank/screen/card_faces.hpp"

namespace {

void redraw_board(benchmark::State& state, kestrin::TileSet set) {
    graphics::SelectEgaMode();
    graphics::SetWriteMode(graphics::kReplace);
    for (auto _ : state) {
        for (int p = 0; p < 144; ++p)
            kestrin::draw_tile_face(static_cast<std::int16_t>(196 + p % 14 * 16), static_cast<std::int16_t>(80 + p / 14 * 19),
                                    p % 42 + 1, set);
    }
    state.SetItemsProcessed(state.iterations() * 144);
}

void BM_TileSetSwitchOriental(benchmark::State& state) { redraw_board(state, kestrin::TileSet::Oriental); }
void BM_TileSetSwitchAlphabet(benchmark::State& state) { redraw_board(state, kestrin::TileSet::Alphabet); }

// A face-up card: the outline and a court face, the largest pictures.
void BM_FaceUpCourtCard(benchmark::State& state) {
    graphics::SelectEgaMode();
    graphics::SetWriteMode(graphics::kReplace);
    for (auto _ : state) {
        zank::draw_card_outline(125, 125, 0);
        zank::card_face_procedure(50)(126, 126, 0);  // jack of diamonds
    }
}

}  // namespace

BENCHMARK(BM_TileSetSwitchOriental);
BENCHMARK(BM_TileSetSwitchAlphabet);
BENCHMARK(BM_FaceUpCourtCard);
