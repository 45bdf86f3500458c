// The tiles on the board: whatever is taken away, put back, moved or
// redrawn, the screen is what painting the tiles on the board from the
// lowest position to the highest would give, the corners of each tile
// showing what lies under it.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <vector>

#include "graphics/driver.hpp"
#include "kestrin/game.hpp"
#include "kestrin/screen/board_effects.hpp"
#include "kestrin/screen/board_screen.hpp"
#include "kestrin/screen/play_commands.hpp"
#include "sound/sound_settings.hpp"
#include "toolkit/panels_labels.hpp"
#include "toolkit/toolkit_env.hpp"
#include "vmem/random.hpp"

namespace {

using kestrin::screen::board_effects;
using kestrin::screen::board_screen;

// Seeds both the game's own random state and the separate vmem::Random below. The test relies on
// shuffle_tiles with this seed giving the same deal that start_game laid on the board.
constexpr std::int32_t kGame = 25;

// Reads the rectangle x 134..639, y 40..297 row by row, one byte per pixel. Pixel (x, y) therefore
// sits at index (y - 40) * 506 + (x - 134).
std::vector<std::uint8_t> board_pixels() {
    std::vector<std::uint8_t> out;
    for (int y = 40; y <= 297; ++y) {
        for (int x = 134; x <= 639; ++x) {
            out.push_back(static_cast<std::uint8_t>(graphics::GetPixel(static_cast<std::int16_t>(x),
                                                                       static_cast<std::int16_t>(y))));
        }
    }
    return out;
}

// Each case and each reference starts from the same painted background. The effects pointer is set
// only after the reset, because assigning {} to board_screen clears it.
void fresh_screen() {
    test_env::start_toolkit();
    sound::sound_settings().sound_on = false;
    board_screen() = {};
    board_screen().game.effects = &board_effects();
    toolkit::paint_screen_background();
}

// The reference: the tiles opened one over the other, skipping some, each
// showing the face of the kind given.
std::vector<std::uint8_t> painted(const std::array<std::uint16_t, kestrin::kPositions + 1>& kinds,
                                  std::uint8_t tile_set, const std::set<int>& skipped) {
    // The reference starts its own toolkit session, so the caller must stop the previous one
    // first.
    fresh_screen();
    board_screen().game.settings.tile_set = tile_set;
    // Positions are opened in ascending order, so a higher position paints over a lower one. Index
    // 0 of kinds is unused.
    for (int p = 1; p <= kestrin::kPositions; ++p) {
        if (skipped.count(p) == 0) board_effects().open_tile(p, kinds[static_cast<std::size_t>(p)]);
    }
    auto pixels = board_pixels();
    test_env::stop_toolkit();
    return pixels;
}

// hidden lists the positions the reference leaves unopened, matching what act leaves hidden.
struct Case {
    const char* name;
    std::function<void()> act;
    bool stored_faces;  // the faces were redrawn: kinds 35..38 show as 39..42
    std::uint8_t tile_set;
    std::set<int> hidden;
};

TEST(BoardTiles, CornersShowWhatLiesUnder) {
    // Position 13 lies under a corner of 88; 144 over 140..143.
    auto& fx = board_effects();
    const std::vector<Case> cases = {
        {"hidden", [&] { fx.hide_tile(13); }, false, kestrin::kOrientalTiles, {13}},
        {"shown again", [&] { fx.hide_tile(13); fx.show_tile(13); }, false, kestrin::kOrientalTiles, {}},
        {"top tile hidden", [&] { fx.hide_tile(144); }, false, kestrin::kOrientalTiles, {144}},
        {"split and restacked",
         [] {
             kestrin::screen::split_layers(nullptr, nullptr);
             kestrin::screen::restack_layers(nullptr, nullptr);
         },
         false, kestrin::kOrientalTiles, {}},
        {"alphabet tiles, a hidden tile shown",
         [&] {
             fx.hide_tile(13);
             board_screen().game.settings.tile_set = kestrin::kAlphabetTiles;
             kestrin::screen::redraw_tile_faces();
             fx.show_tile(13);
         },
         true, kestrin::kAlphabetTiles, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_screen();
        kestrin::Game& game = board_screen().game;
        // Set before start_game so the deal repeats on every case.
        game.random->state = static_cast<std::uint32_t>(kGame);
        kestrin::start_game(game);
        std::array<std::uint16_t, kestrin::kPositions + 1> kinds{};
        vmem::Random r{static_cast<std::uint32_t>(kGame)};
        const auto dealt = kestrin::shuffle_tiles(r);
        // dealt is 0-based while kinds is indexed by position, hence p - 1.
        for (int p = 1; p <= kestrin::kPositions; ++p) {
            const std::uint16_t k = dealt[static_cast<std::size_t>(p - 1)];
            kinds[static_cast<std::size_t>(p)] = c.stored_faces ? kestrin::stored_kind(k) : k;
        }
        // Runs on the board that start_game has already drawn.
        c.act();
        const auto got = board_pixels();
        // Stopped before painted, which starts the toolkit again through fresh_screen.
        test_env::stop_toolkit();
        const auto want = painted(kinds, c.tile_set, c.hidden);
        ASSERT_EQ(got.size(), want.size());
        std::size_t differing = 0, first = 0;
        for (std::size_t i = 0; i < got.size(); ++i) {
            // The post-increment is 0 only on the first mismatch, so first holds the earliest
            // differing index.
            if (got[i] != want[i] && differing++ == 0) first = i;
        }
        // 506 pixels per row. For example, index 1013 gives (134 + 1, 40 + 2) = (135, 42).
        const int width = 639 - 134 + 1;
        EXPECT_EQ(differing, 0u) << "first at (" << 134 + static_cast<int>(first) % width << ", "
                                 << 40 + static_cast<int>(first) / width << ")";
    }
    // Resets the shared globals so later tests do not inherit this board or sound state.
    board_screen() = {};
    sound::sound_settings() = {};
}

}  // namespace
