// Run Tile Completion on the board: removals plus restorations per second
// with the screen on (every tile a frame hidden and shown, the TILES and
// MOVES displays, the counter boxes, the tones), against the engine alone on
// the same games.  The games chosen are searched to exhaustion, so the board
// is back where it started after every run.
//
// Headless by default (virtual time: the tones cost no waiting).  With
// KESTRIN_BENCH_WINDOW=1 the board is in a real window (SDL; under Xvfb on a
// machine without a desktop) and the tones take their real time unless
// KESTRIN_BENCH_SILENT=1.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

#include "kestrin/game.hpp"
#include "kestrin/screen/board_effects.hpp"
#include "kestrin/screen/board_screen.hpp"
#include "kestrin/screen/main_screen.hpp"
#include "kestrin/solver.hpp"
#include "platform/program_options.hpp"
#include "sound/sound_settings.hpp"
#include "toolkit/start.hpp"

namespace {

bool env_on(const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr && std::strcmp(v, "1") == 0;
}

// Counts the tiles hidden and shown; two make one removal or restoration.
class CountingBoard : public kestrin::screen::BoardEffects {
public:
    std::int64_t tiles_moved = 0;
    void hide_tile(int p) override {
        ++tiles_moved;
        BoardEffects::hide_tile(p);
    }
    void show_tile(int p) override {
        ++tiles_moved;
        BoardEffects::show_tile(p);
    }
};

class CountingEngine : public kestrin::NoEffects {
public:
    std::int64_t tiles_moved = 0;
    void hide_tile(int) override { ++tiles_moved; }
    void show_tile(int) override { ++tiles_moved; }
};

// The program's screen, once per process: the toolkit, the board, the menu
// bar, the buttons and boxes.
kestrin::Game& board_game() {
    static bool started = false;
    if (!started) {
        started = true;
        platform::ProgramOptions options;
        options.program = "bench_kestrin_board";
        options.display.headless = !env_on("KESTRIN_BENCH_WINDOW");
        platform::set_program_options(options);
        toolkit::start_program(options);
        kestrin::screen::open_main_screen();
        sound::sound_settings().sound_on = !env_on("KESTRIN_BENCH_SILENT");
    }
    return kestrin::screen::game();
}

void BM_CompletionOnBoard(benchmark::State& state) {
    kestrin::Game& game = board_game();
    static CountingBoard board;
    game.effects = &board;
    game.random->state = static_cast<std::uint32_t>(state.range(0));
    kestrin::start_game(game);
    board.tiles_moved = 0;
    for (auto _ : state) {
        kestrin::PositionText dead_end;
        benchmark::DoNotOptimize(kestrin::solve(game, dead_end, 0));
    }
    state.counters["moves_per_second"] =
        benchmark::Counter(static_cast<double>(board.tiles_moved / 2), benchmark::Counter::kIsRate);
    game.effects = &kestrin::screen::board_effects();
}
BENCHMARK(BM_CompletionOnBoard)->Arg(4)->Arg(88)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CompletionEngineOnly(benchmark::State& state) {
    kestrin::Game game;
    vmem::Random random{static_cast<std::uint32_t>(state.range(0))};
    CountingEngine engine;
    game.random = &random;
    game.effects = &engine;
    kestrin::start_game(game);
    engine.tiles_moved = 0;
    for (auto _ : state) {
        kestrin::PositionText dead_end;
        benchmark::DoNotOptimize(kestrin::solve(game, dead_end, 0));
    }
    state.counters["moves_per_second"] =
        benchmark::Counter(static_cast<double>(engine.tiles_moved / 2), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CompletionEngineOnly)->Arg(4)->Arg(88)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
