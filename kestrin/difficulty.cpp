#include "kestrin/difficulty.hpp"

#include <algorithm>
#include <bit>
#include <random>

#include "kestrin/clearable.hpp"
#include "kestrin/free_state.hpp"
#include "kestrin/game.hpp"

namespace kestrin {

std::string_view grade_text(Grade grade) {
    switch (grade) {
    case Grade::very_easy: return "very easy";
    case Grade::easy: return "easy";
    case Grade::medium: return "medium";
    case Grade::hard: return "hard";
    case Grade::very_hard: return "very hard";
    case Grade::cannot_be_cleared: return "cannot be cleared";
    case Grade::unknown: break;
    }
    return "unknown";
}

namespace {

// One playout on copies of the board and its free tiles: true when it
// clears the board.  The kinds are those of the free state's sets (below
// FreeState::kKindSlots), as every dealt board's are.
bool playout(Board board, FreeState free, int left, int max_kind, std::mt19937& rng) {
    FreeState::Changes changes;
    // The pairs that can be taken, kind by kind: n free tiles of a kind
    // make n(n-1)/2 of them.  Their total, and the kinds with two or more
    // free tiles, are kept up to date as pairs go.
    auto pairs_of = [](std::uint32_t n) { return n * (n - 1) / 2; };
    std::uint32_t total = 0;
    std::array<std::uint64_t, 2> pairable{};   // bit k: kind k has two or more free tiles
    for (int kind = 0; kind <= max_kind; ++kind) {
        const auto n = static_cast<std::uint32_t>(free.free_count(kind));
        total += pairs_of(n);
        if (n >= 2) pairable[static_cast<std::size_t>(kind) / 64] |= std::uint64_t{1} << (kind % 64);
    }
    while (left > 0) {
        if (total == 0) {
            return false;
        }
        std::uint32_t r = static_cast<std::uint32_t>(rng() % total);
        int kind = 0;
        for (std::size_t w = 0;; ++w) {
            std::uint64_t bits = pairable[w];
            for (; bits != 0; bits &= bits - 1) {
                kind = 64 * static_cast<int>(w) + std::countr_zero(bits);
                const std::uint32_t pairs = pairs_of(static_cast<std::uint32_t>(free.free_count(kind)));
                if (r < pairs) break;
                r -= pairs;
            }
            if (bits != 0) break;
        }
        // Pair r of the kind's free tiles in ascending order: (0,1), (0,2),
        // ..., (1,2), ...
        std::array<std::uint8_t, kPositions> tiles;   // filled below, as far as n
        std::size_t n = 0;
        free.free_of_kind(kind).for_each([&](int p) { tiles[n++] = static_cast<std::uint8_t>(p); });
        std::size_t i = 0;
        while (r >= n - 1 - i) {
            r -= static_cast<std::uint32_t>(n - 1 - i);
            ++i;
        }
        const int a = tiles[i];
        const int b = tiles[i + 1 + r];
        board.present[static_cast<std::size_t>(a)] = false;
        board.present[static_cast<std::size_t>(b)] = false;
        free.removed(board, a, b, changes);
        left -= 2;
        // The kinds whose free tiles changed: a and b left, the others came
        // free.  Each kind's total is worked out again from its count now
        // and its count before.
        std::array<int, 16> kinds;    // filled as far as n_kinds
        std::array<int, 16> gained;
        std::size_t n_kinds = 0;
        for (std::size_t c = 0; c < changes.count; ++c) {
            const int k = board.kind[changes.places[c]];
            std::size_t j = 0;
            while (j < n_kinds && kinds[j] != k) ++j;
            if (j == n_kinds) {
                kinds[n_kinds] = k;
                gained[n_kinds++] = 0;
            }
            gained[j] += c < 2 ? -1 : 1;
        }
        for (std::size_t j = 0; j < n_kinds; ++j) {
            const auto now = static_cast<std::uint32_t>(free.free_count(kinds[j]));
            const auto before = static_cast<std::uint32_t>(static_cast<int>(now) - gained[j]);
            total = total - pairs_of(before) + pairs_of(now);
            const std::uint64_t bit = std::uint64_t{1} << (kinds[j] % 64);
            std::uint64_t& word = pairable[static_cast<std::size_t>(kinds[j]) / 64];
            word = now >= 2 ? (word | bit) : (word & ~bit);
        }
    }
    return true;
}

}  // namespace

int playouts_cleared(const Board& board, std::uint32_t seed, int playouts) {
    int left = 0;
    int max_kind = 0;
    for (int p = 1; p <= kPositions; ++p) {
        if (!board.present[static_cast<std::size_t>(p)]) continue;
        const int kind = board.kind[static_cast<std::size_t>(p)];
        // Kinds the free state cannot tell apart: no playout is made.
        if (kind >= FreeState::kKindSlots) return 0;
        max_kind = std::max(max_kind, kind);
        ++left;
    }
    const FreeState free(board);
    std::mt19937 rng(seed);
    int cleared = 0;
    for (int i = 0; i < playouts; ++i) {
        cleared += playout(board, free, left, max_kind, rng) ? 1 : 0;
    }
    return cleared;
}

Grade grade_of(Verdict verdict, int cleared) {
    if (verdict == Verdict::not_winnable) {
        return Grade::cannot_be_cleared;
    }
    if (verdict == Verdict::undecided && cleared == 0) {
        return Grade::unknown;
    }
    for (std::size_t g = 0; g < kGradeFloors.size(); ++g) {
        if (cleared >= kGradeFloors[g]) return static_cast<Grade>(g);
    }
    return Grade::very_hard;
}

Difficulty board_difficulty(ExactSolver& solver, const Board& board, std::uint32_t seed, const SolverLimits& limits) {
    Difficulty d;
    d.cleared = playouts_cleared(board, seed);
    d.verdict = solver.solve(board, limits).verdict;
    d.grade = grade_of(d.verdict, d.cleared);
    return d;
}

Difficulty game_difficulty(ExactSolver& solver, std::int32_t n) {
    return board_difficulty(solver, dealt_board(n), static_cast<std::uint32_t>(n), clearable_limits());
}

}  // namespace kestrin
