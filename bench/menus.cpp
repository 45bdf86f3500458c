// Opening and closing a pull-down menu of 12 entries under a menu bar, over a
// covered screen: the placement, the title highlight, the frame with its
// entries and click areas, and closing it again, without the user's waits.
#include <benchmark/benchmark.h>

#include <string>

#include "graphics/bitmap_fonts.hpp"
#include "graphics/graph.hpp"
#include "graphics/modes.hpp"
#include "platform/clock.hpp"
#include "toolkit/frames.hpp"
#include "toolkit/hot_keys.hpp"
#include "toolkit/input.hpp"
#include "toolkit/menus.hpp"
#include "toolkit/start.hpp"
#include "toolkit/widget_style.hpp"
#include "vmem/allocator.hpp"
#include "vmem/virtual_memory.hpp"

namespace {

std::uint16_t entry_routine(toolkit::Frame*, toolkit::ClickArea*) { return 1; }

void BM_OpenAndCloseTwelveEntryPullDown(benchmark::State& state) {
    const bool mono = state.range(0) != 0;
    toolkit::forget_image_stack();
    toolkit::forget_menus();
    platform::set_backend(platform::Backend::Headless);
    vmem::virtual_memory_start();
    vmem::set_arena_size(8u << 20);
    vmem::allocator_start(20480);
    if (mono) {
        graphics::SelectHerculesMode();
    } else {
        graphics::SelectEgaMode();
    }
    toolkit::install_scheme_for_mode();
    toolkit::select_standard_font();
    toolkit::input_start();
    toolkit::set_pointer_limits(0, 0, graphics::GetMaxX(), graphics::GetMaxY());
    graphics::SetFillStyle(1, 3);
    graphics::FillBar(0, 0, graphics::GetMaxX(), graphics::GetMaxY());

    // Twelve entries as a game menu has them: checks, a disabled one, and
    // separators.
    toolkit::Menu* menu = toolkit::new_menu(&graphics::StandardFont);
    for (int i = 1; i <= 12; ++i) {
        if (i == 4 || i == 9) {
            toolkit::add_menu_entry(menu, "-", false, &toolkit::none_procedure);
        } else {
            toolkit::add_menu_entry(menu, "  Menu entry number " + std::to_string(i), i != 2, &entry_routine);
        }
    }
    toolkit::set_menu_check(1, 6, true);
    toolkit::open_menu_bar(0, 0, static_cast<std::uint16_t>(graphics::GetMaxX()));
    toolkit::ClickArea* title = toolkit::add_bar_title(" Option ", menu);
    toolkit::Frame* bar = toolkit::current_menu_bar();
    for (auto _ : state) {
        toolkit::OpenPullDown open = toolkit::open_pull_down(bar, title);
        toolkit::close_pull_down(open);
    }
    state.SetLabel(mono ? "720 x 348 monochrome" : "640 x 350 colour");
    toolkit::close_menus();
    toolkit::input_stop();
    toolkit::forget_hot_keys();
    toolkit::forget_image_stack();
}
BENCHMARK(BM_OpenAndCloseTwelveEntryPullDown)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
