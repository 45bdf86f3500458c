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

// Where a playout stands: the tiles there, the free ones, the free tiles of
// each kind and how many, and the pairs that can be taken (n free tiles of
// a kind make n(n-1)/2), all kept up to date as pairs go.  The kinds are
// those of the free state's sets (below FreeState::kKindSlots), as every
// dealt board's are.
struct Playout {
    std::array<bool, kPositions + 1> present{};
    PositionSet free;
    std::array<std::uint64_t, 2> pairable{};   // bit k: kind k has two or more free tiles
    std::uint32_t total = 0;
    int left = 0;
    std::array<std::uint8_t, FreeState::kKindSlots> count{};
    std::array<PositionSet, FreeState::kKindSlots> of_kind{};

    void copy_from(const Playout& o, int max_kind) {
        present = o.present;
        free = o.free;
        pairable = o.pairable;
        total = o.total;
        left = o.left;
        const auto kinds = static_cast<std::size_t>(max_kind) + 1;
        std::copy_n(o.count.begin(), kinds, count.begin());
        std::copy_n(o.of_kind.begin(), kinds, of_kind.begin());
    }
    void set_pairable(int kind) {
        const std::uint64_t bit = std::uint64_t{1} << (kind % 64);
        std::uint64_t& word = pairable[static_cast<std::size_t>(kind) / 64];
        word = count[static_cast<std::size_t>(kind)] >= 2 ? (word | bit) : (word & ~bit);
    }
    void add_free(int p, int kind) {
        free.add(p);
        of_kind[static_cast<std::size_t>(kind)].add(p);
        total += count[static_cast<std::size_t>(kind)]++;   // n(n+1)/2 - n(n-1)/2 = n
        set_pairable(kind);
    }
    void take_off(int p, int kind) {
        present[static_cast<std::size_t>(p)] = false;
        free.remove(p);
        of_kind[static_cast<std::size_t>(kind)].remove(p);
        total -= --count[static_cast<std::size_t>(kind)];   // n(n-1)/2 - (n-1)(n-2)/2 = n-1
        set_pairable(kind);
    }
};

// Taking the tile at p off can only free the tiles that name it as their
// left, right or top.
void release_around(Playout& play, const Board& board, int p) {
    const TileSlot* slots = layout().data();
    for (std::uint8_t q : dependents()[static_cast<std::size_t>(p)].view()) {
        if (!play.present[q] || play.free.has(q)) continue;
        const TileSlot& slot = slots[q];
        if (!play.present[slot.top] && (!play.present[slot.left] || !play.present[slot.right])) {
            play.add_free(q, board.kind[q]);
        }
    }
}

// One playout from `play` (changed as it goes): true when it clears the
// board.
bool playout(Playout& play, const Board& board, std::mt19937& rng) {
    while (play.left > 0) {
        if (play.total == 0) {
            return false;
        }
        std::uint32_t r = static_cast<std::uint32_t>(rng() % play.total);
        // The kind: kinds in ascending order, each with its pairs.
        int kind = 0;
        for (std::size_t w = 0;; ++w) {
            std::uint64_t bits = play.pairable[w];
            for (; bits != 0; bits &= bits - 1) {
                kind = 64 * static_cast<int>(w) + std::countr_zero(bits);
                const std::uint32_t n = play.count[static_cast<std::size_t>(kind)];
                if (r < n * (n - 1) / 2) break;
                r -= n * (n - 1) / 2;
            }
            if (bits != 0) break;
        }
        // Pair r of the kind's free tiles in ascending order: (0,1), (0,2),
        // ..., (1,2), ...
        std::array<std::uint8_t, kPositions> tiles;   // filled below, as far as n
        std::size_t n = 0;
        play.of_kind[static_cast<std::size_t>(kind)].for_each([&](int p) { tiles[n++] = static_cast<std::uint8_t>(p); });
        std::size_t i = 0;
        while (r >= n - 1 - i) {
            r -= static_cast<std::uint32_t>(n - 1 - i);
            ++i;
        }
        const int a = tiles[i];
        const int b = tiles[i + 1 + r];
        play.take_off(a, kind);
        play.take_off(b, kind);
        release_around(play, board, a);
        release_around(play, board, b);
        play.left -= 2;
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
    Playout start;
    start.present = board.present;
    start.free = free.free();
    start.left = left;
    for (int kind = 0; kind <= max_kind; ++kind) {
        const auto k = static_cast<std::size_t>(kind);
        start.of_kind[k] = free.free_of_kind(kind);
        start.count[k] = static_cast<std::uint8_t>(free.free_count(kind));
        start.total += static_cast<std::uint32_t>(start.count[k] * (start.count[k] - 1) / 2);
        start.set_pairable(kind);
    }
    std::mt19937 rng(seed);
    int cleared = 0;
    Playout play;
    for (int i = 0; i < playouts; ++i) {
        play.copy_from(start, max_kind);
        cleared += playout(play, board, rng) ? 1 : 0;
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

Difficulty board_difficulty(ExactSolver& solver, const Board& board, std::uint32_t seed, const SolverAnswer& known) {
    Difficulty d;
    d.cleared = playouts_cleared(board, seed);
    if (known.nodes > kClearableNodes) {
        d.verdict = Verdict::undecided;
    } else if (known.verdict != Verdict::undecided) {
        d.verdict = known.verdict;
    } else {
        d.verdict = solver.solve(board, clearable_limits()).verdict;
    }
    d.grade = grade_of(d.verdict, d.cleared);
    return d;
}

Difficulty game_difficulty(ExactSolver& solver, std::int32_t n) {
    return board_difficulty(solver, dealt_board(n), static_cast<std::uint32_t>(n), clearable_limits());
}

}  // namespace kestrin
