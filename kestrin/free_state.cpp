/*
 * Builds the shared table of which places name each place as their left, right or top link, and
 * answers FreeState's reset and candidate-pair queries from its bit sets. The table is built once
 * on first use. reset keeps pointers to it and to layout() for the inline updates. candidate_pairs
 * gives the plain candidate list's pairs in the same order, or takes that list itself when a kind
 * cannot be held by the sets.
 */
#include "kestrin/free_state.hpp"

#include <algorithm>
#include <bit>

#include "kestrin/game.hpp"

namespace kestrin {

namespace {

// Inverts the links: each place q is added to the entries of its left, right and top places. Link
// 0 means no neighbour and is skipped, as are duplicates and any entry past six.
std::array<Dependents, kPositions + 1> build_dependents() {
    std::array<Dependents, kPositions + 1> d{};
    const auto& table = layout();
    auto add = [&](int p, int q) {
        Dependents& e = d[static_cast<std::size_t>(p)];
        if (p == 0 || e.count == e.places.size() ||
            std::find(e.view().begin(), e.view().end(), q) != e.view().end()) {
            return;
        }
        e.places[e.count++] = static_cast<std::uint8_t>(q);
    };
    for (int q = 1; q <= kPositions; ++q) {
        const TileSlot& s = table[static_cast<std::size_t>(q)];
        add(s.left, q);
        add(s.right, q);
        add(s.top, q);
    }
    return d;
}

}  // namespace

const std::array<Dependents, kPositions + 1>& dependents() {
    // A function-local static, so the table is built on the first call only, and every later call
    // gets the same array.
    static const std::array<Dependents, kPositions + 1> table = build_dependents();
    return table;
}

// set_free flips the free bit, so free_ must be cleared first. Each present free tile then enters
// free_ and its kind's set, and enters pairable_ from the second tile of its kind on.
void FreeState::reset(const Board& board) {
    deps_ = dependents().data();
    slots_ = layout().data();
    free_ = {};
    pairable_ = {};
    free_of_kind_ = {};
    free_count_ = {};
    small_kinds_ = true;
    for (int p = 1; p <= kPositions; ++p) {
        // slot() masks a kind to 7 bits, so a kind of 128 or more would share a slot with a
        // smaller kind.
        if (board.kind[static_cast<std::size_t>(p)] >= kKindSlots) {
            small_kinds_ = false;
        }
        if (board.present[static_cast<std::size_t>(p)] && is_free_at(board, slots_[p])) {
            set_free(board, p, true);
        }
    }
}

std::size_t FreeState::candidate_pairs(const Board& board, std::uint8_t* out, std::size_t max_pairs) const {
    if (!small_kinds_) {
        // Kinds the sets cannot tell apart: take the plain list.
        const PositionText all = kestrin::candidate_pairs(board);
        const std::size_t n = std::min(all.size() / 2, max_pairs);
        std::copy_n(all.begin(), 2 * n, out);
        return n;
    }
    // Only free tiles of kinds with two or more free tiles can pair.
    const PositionSet& pairable = pairable_;
    std::size_t n = 0;
    // Words from high to low and bits from high to low give hi in descending order. Tiles that are
    // not pairable have no free partner, so skipping them changes nothing.
    for (int w = 2; w >= 0; --w) {
        std::uint64_t x = pairable.words[static_cast<std::size_t>(w)];
        while (x != 0) {
            const int b = 63 - std::countl_zero(x);
            x &= ~(std::uint64_t{1} << b);
            const int hi = 64 * w + b;
            const PositionSet& same = free_of_kind_[slot(board.kind[static_cast<std::size_t>(hi)])];
            // The lower tiles of hi's kind, lowest first.
            for (int v = 0; v <= w; ++v) {
                std::uint64_t lower = same.words[static_cast<std::size_t>(v)];
                if (v == w) {
                    // Only bits below b count in hi's own word. Example: hi 130 is word 2 bit 2,
                    // so word 2 keeps places 128 and 129, and words 0 and 1 are kept whole.
                    lower &= (std::uint64_t{1} << b) - 1;
                }
                while (lower != 0) {
                    if (n == max_pairs) {
                        return n;
                    }
                    out[2 * n] = static_cast<std::uint8_t>(hi);
                    out[2 * n + 1] = static_cast<std::uint8_t>(64 * v + std::countr_zero(lower));
                    ++n;
                    lower &= lower - 1;
                }
            }
        }
    }
    return n;
}

}  // namespace kestrin
