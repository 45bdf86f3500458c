#include "kestrin/solver.hpp"

#include <array>
#include <span>

#include "kestrin/free_state.hpp"

namespace kestrin {

namespace {

constexpr std::size_t kLevelPairs = 25;   // 50 bytes of the candidate list per level

// What all levels of one search share: the game, the free tiles kept up to
// date as pairs are removed and restored, and the dead-end list as a set of
// places (it only ever holds a free list, which is in ascending order, or
// nothing).
struct Search {
    Game& game;
    FreeState free;
    PositionSet dead_end;
    bool dead_end_changed = false;
};

bool any_in(std::span<const std::uint8_t> untried, const PositionSet& dead_end) {
    for (std::uint8_t b : untried) {
        if (dead_end.has(b)) {
            return true;
        }
    }
    return false;
}

bool level(Search& s, std::uint16_t depth) {
    Game& game = s.game;
    if (game.state.history.size() == kPositions) {
        return true;
    }
    std::array<std::uint8_t, 2 * kLevelPairs> c;
    const std::size_t len = 2 * s.free.candidate_pairs(game.board, c.data(), kLevelPairs);
    if (len == 0) {
        s.dead_end = s.free.free();
        s.dead_end_changed = true;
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
        FreeState::Changes changes;
        s.free.removed(game.board, a, b, changes);
        if (fx.input_pending()) {
            stop = true;
        } else {
            stop = level(s, static_cast<std::uint16_t>(depth + 1));
        }
        if (fx.input_pending()) {
            stop = true;
        }
        if (!stop) {
            restore_pair(game, a, b);
            s.free.restored(game.board, changes);
            k += 2;
            if (k < len && depth != 0) {
                const std::span<const std::uint8_t> untried(&c[k - 1], len - (k - 1));
                if (!any_in(untried, s.dead_end)) {
                    k = len + 1;
                } else {
                    s.dead_end = {};
                    s.dead_end_changed = true;
                }
            }
        }
    }
    fx.close_level_box(depth);
    return stop;
}

}  // namespace

bool solve(Game& game, PositionText& dead_end, std::uint16_t depth) {
    Search s{game, FreeState(game.board), {}, false};
    for (std::uint8_t b : dead_end) {
        if (b <= kPositions) {
            s.dead_end.add(b);
        }
    }
    const bool stop = level(s, depth);
    if (s.dead_end_changed) {
        dead_end.clear();
        // At most 144 positions: always within the text's room.
        s.dead_end.for_each([&](int p) { static_cast<void>(dead_end.push_back(static_cast<std::uint8_t>(p))); });
    }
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
