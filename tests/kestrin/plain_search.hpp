// A plain exhaustive search, kept apart from the solver it checks: at every
// board it tries every two free tiles of one kind (the board rules' own free
// list and stored kinds), in board order, and remembers the boards it has
// already searched so that it does not search them again.  Nothing else: no
// pair is preferred or taken for granted.
#pragma once

#include <array>
#include <cstdint>
#include <unordered_set>

#include "kestrin/game.hpp"

namespace kestrin_test {

enum class PlainResult { cleared, not_cleared, out_of_budget };

class PlainSearch {
public:
    explicit PlainSearch(long budget) : budget_(budget) {}

    PlainResult run(const kestrin::Board& board) {
        board_ = board;
        left_ = 0;
        key_ = {};
        for (int p = 1; p <= kestrin::kPositions; ++p) {
            if (board_.present[static_cast<std::size_t>(p)]) {
                ++left_;
                flip(p);
            }
        }
        return search();
    }
    long boards() const { return boards_; }

private:
    using Key = std::array<std::uint64_t, 3>;
    struct Hash {
        std::size_t operator()(const Key& k) const {
            return static_cast<std::size_t>((k[0] * 0x9E3779B97F4A7C15ULL) ^ (k[1] * 0xC2B2AE3D27D4EB4FULL) ^
                                            (k[2] * 0x165667B19E3779F9ULL));
        }
    };

    void flip(int p) { key_[static_cast<std::size_t>(p / 64)] ^= std::uint64_t{1} << (p % 64); }

    PlainResult search() {
        if (left_ == 0) {
            return PlainResult::cleared;
        }
        if (++boards_ > budget_) {
            return PlainResult::out_of_budget;
        }
        if (seen_.count(key_) != 0) {
            return PlainResult::not_cleared;
        }
        const kestrin::PositionText free = kestrin::free_tiles(board_);
        for (std::size_t i = 0; i < free.size(); ++i) {
            for (std::size_t j = i + 1; j < free.size(); ++j) {
                const int a = free[i];
                const int b = free[j];
                if (board_.kind[static_cast<std::size_t>(a)] != board_.kind[static_cast<std::size_t>(b)]) {
                    continue;
                }
                board_.present[static_cast<std::size_t>(a)] = false;
                board_.present[static_cast<std::size_t>(b)] = false;
                flip(a);
                flip(b);
                left_ -= 2;
                const PlainResult r = search();
                left_ += 2;
                flip(a);
                flip(b);
                board_.present[static_cast<std::size_t>(a)] = true;
                board_.present[static_cast<std::size_t>(b)] = true;
                if (r != PlainResult::not_cleared) {
                    return r;
                }
            }
        }
        seen_.insert(key_);
        return PlainResult::not_cleared;
    }

    long budget_;
    long boards_ = 0;
    kestrin::Board board_;
    int left_ = 0;
    Key key_{};
    std::unordered_set<Key, Hash> seen_;
};

}  // namespace kestrin_test
