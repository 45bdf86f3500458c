#include "kestrin/solver.hpp"

#include <algorithm>

namespace kestrin {

namespace {

constexpr std::size_t kLevelBytes = 50;   // 25 pairs per level

bool any_in(std::span<const std::uint8_t> tried, const PositionText& dead_end) {
    for (std::uint8_t b : tried) {
        if (std::find(dead_end.begin(), dead_end.end(), b) != dead_end.end()) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool solve(Game& game, PositionText& dead_end, std::uint16_t depth) {
    if (game.state.history.size() == kPositions) {
        return true;
    }
    const PositionText all = candidate_pairs(game.board);
    std::array<std::uint8_t, kLevelBytes> c{};
    const std::size_t len = std::min(all.size(), kLevelBytes);
    std::copy_n(all.begin(), len, c.begin());
    if (len == 0) {
        dead_end = free_tiles(game.board);
        return false;
    }
    Effects& fx = *game.effects;
    fx.open_level_box(depth);
    bool stop = false;
    // k is the 1-based place of the pair tried, as the counter box shows it.
    std::size_t k = 1;
    while (k < len && !stop) {
        fx.show_level_count(depth, static_cast<int>((len - k + 1) / 2));
        const int a = c[k - 1];
        const int b = c[k];
        remove_pair(game, a, b);
        if (fx.input_pending()) {
            stop = true;
        } else {
            stop = solve(game, dead_end, static_cast<std::uint16_t>(depth + 1));
        }
        if (fx.input_pending()) {
            stop = true;
        }
        if (!stop) {
            restore_pair(game, a, b);
            k += 2;
            if (k < len && depth != 0) {
                const std::span<const std::uint8_t> untried(&c[k - 1], len - (k - 1));
                if (!any_in(untried, dead_end)) {
                    k = len + 1;
                } else {
                    dead_end.clear();
                }
            }
        }
    }
    fx.close_level_box(depth);
    return stop;
}

bool run_completion(Game& game) {
    Effects& fx = *game.effects;
    PositionText dead_end;
    fx.clear_button_history();
    fx.open_progress_box();
    const bool stop = solve(game, dead_end, 0);
    fx.close_progress_box();
    if (stop) {
        fx.tone(2000, 10, 50);
    }
    fx.flush_keyboard();
    return stop;
}

}  // namespace kestrin
