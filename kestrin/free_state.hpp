// The free tiles of a board kept up to date as pairs come and go.  Taking a
// tile off or putting it back can only change the free rule's answer for the
// tile itself and for the tiles whose left, right or top link names it, so
// only those are asked again.  The searches use this in place of scanning
// all 144 places at every step.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "kestrin/layout.hpp"
#include "kestrin/position_set.hpp"

namespace kestrin {

// The places that name p as their left, right or top: the only tiles other
// than p whose free state can change when the tile at p comes or goes.
struct Dependents {
    std::array<std::uint8_t, 6> places{};
    std::uint8_t count = 0;
    std::span<const std::uint8_t> view() const { return {places.data(), count}; }
};
const std::array<Dependents, kPositions + 1>& dependents();

class FreeState {
public:
    FreeState() = default;
    explicit FreeState(const Board& board) { reset(board); }

    // Asks the free rule for every place of the board.
    void reset(const Board& board);
    // The places whose free state changed when a pair was taken off, so that
    // putting the pair back can undo exactly those changes.
    struct Changes {
        std::array<std::uint8_t, 16> places{};
        std::uint8_t count = 0;
    };
    // The tiles at a and b were just taken off `board` (both were free):
    // they leave the free set, and the tiles resting on them or beside them
    // may become free.
    void removed(const Board& board, int a, int b, Changes& changes) {
        changes.count = 0;
        set_free(board, a, false);
        set_free(board, b, false);
        changes.places[changes.count++] = static_cast<std::uint8_t>(a);
        changes.places[changes.count++] = static_cast<std::uint8_t>(b);
        release_around(board, a, changes);
        release_around(board, b, changes);
    }
    // The pair was put back: the board is as it was before removed().
    void restored(const Board& board, const Changes& changes) {
        for (std::size_t i = changes.count; i-- > 0;) {
            const int q = changes.places[i];
            set_free(board, q, !free_.has(q));
        }
    }

    // Present and free, the same places as free_tiles().
    const PositionSet& free() const { return free_; }
    // Free tiles that have a free tile of their kind beside them somewhere.
    const PositionSet& pairable() const { return pairable_; }
    // Free tiles of one kind, and how many (kinds below kKindSlots).
    const PositionSet& free_of_kind(int kind) const { return free_of_kind_[slot(kind)]; }
    int free_count(int kind) const { return free_count_[slot(kind)]; }

    // Kinds the sets tell apart; a board holding others takes the plain
    // candidate list.
    static constexpr int kKindSlots = 128;

    // The first max_pairs candidate pairs, in the order of candidate_pairs():
    // the highest free tile first, each with the lower free tiles of its kind
    // in ascending order.  Writes two bytes per pair; returns the pairs.
    std::size_t candidate_pairs(const Board& board, std::uint8_t* out, std::size_t max_pairs) const;

private:
    static std::size_t slot(int kind) { return static_cast<std::size_t>(kind) & (kKindSlots - 1); }

    // Removing the tile at p can only free tiles, and only those that name
    // p as their left, right or top.
    void release_around(const Board& board, int p, Changes& changes) {
        for (std::uint8_t q : deps_[p].view()) {
            if (board.present[q] && !free_.has(q) && is_free_at(board, slots_[q])) {
                set_free(board, q, true);
                changes.places[changes.count++] = q;
            }
        }
    }

    void set_free(const Board& board, int p, bool now_free) {
        free_.flip(p);
        const std::size_t kind = slot(board.kind[static_cast<std::size_t>(p)]);
        PositionSet& same = free_of_kind_[kind];
        std::uint8_t& n = free_count_[kind];
        if (now_free) {
            same.add(p);
            if (++n == 2) {
                pairable_ |= same;
            } else if (n > 2) {
                pairable_.add(p);
            }
        } else {
            if (n-- == 2) {
                for (std::size_t w = 0; w < 3; ++w) pairable_.words[w] &= ~same.words[w];
            } else if (n >= 2) {
                pairable_.remove(p);
            }
            same.remove(p);
        }
    }

    const Dependents* deps_ = nullptr;
    const TileSlot* slots_ = nullptr;
    PositionSet free_;
    PositionSet pairable_;                        // free tiles with a free tile of their kind
    std::array<PositionSet, kKindSlots> free_of_kind_{};
    std::array<std::uint8_t, kKindSlots> free_count_{};
    bool small_kinds_ = true;                     // every kind on the board is below kKindSlots
};

}  // namespace kestrin
