// Text output: a 2,000-character paragraph written with word wrap into a
// 380 x 300 text area, which scrolls sixteen times on the way (23 lines
// fit, the paragraph takes 39), in a frame on top and in a frame that
// another frame partly covers.
#include <benchmark/benchmark.h>

#include <string>

#include "graphics/bitmap_font.hpp"
#include "graphics/bitmap_fonts.hpp"
#include "graphics/graph.hpp"
#include "graphics/modes.hpp"
#include "toolkit/frames.hpp"
#include "toolkit/text_output.hpp"
#include "vmem/allocator.hpp"
#include "vmem/virtual_memory.hpp"

namespace {

std::string paragraph() {
    const std::string words[] = {"tile", "the", "a", "free", "pair", "matches", "season", "flower",
                                 "board", "is", "cleared", "when", "no", "undo", "hint", "dragon"};
    std::string s;
    for (unsigned i = 0; s.size() < 2000; i = i * 7 + 3) s += words[i % 16] + " ";
    s.resize(2000);
    return s;
}

void BM_WriteTextParagraph(benchmark::State& state) {
    toolkit::forget_image_stack();
    toolkit::forget_text_areas();
    vmem::virtual_memory_start();
    vmem::set_arena_size(8u << 20);
    vmem::allocator_start(20480);
    graphics::SelectEgaMode();
    graphics::SetBitmapFont(&graphics::StandardFont);
    graphics::SetFillStyle(1, 15);
    graphics::SetDrawColour(0);
    toolkit::Frame* f = toolkit::frame_open(100, 20, 479, 319);
    if (state.range(0) != 0) {
        toolkit::frame_open(300, 100, 560, 200);  // covers part of the area
    }
    toolkit::open_text_area(f, 0, 0, 379, 299);
    const std::string text = paragraph();
    for (auto _ : state) {
        toolkit::set_text_cursor(f, 0, 0);
        toolkit::write_text(f, text);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.SetLabel(state.range(0) != 0 ? "covered frame" : "frame on top");
    toolkit::close_text_area(f);
    toolkit::forget_image_stack();
}
BENCHMARK(BM_WriteTextParagraph)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
