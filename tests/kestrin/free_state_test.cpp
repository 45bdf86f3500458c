/*
 * Checks FreeState, which keeps the free set and candidate pairs up to date as pairs are removed
 * and restored, against free_tiles and candidate_pairs, which work them out from the board each
 * time. The helpers widen each result to a vector of int so that gtest can compare it with the
 * other. The tests cover three things: the dependents table against the layout links, random play
 * with take-backs, and kinds that fall outside the per-kind sets.
 */
#include "kestrin/free_state.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "kestrin/game.hpp"
#include "recording_effects.hpp"

namespace {

using kestrin::Board;
using kestrin::FreeState;

// Keeps the positions in the order for_each visits them, so the comparison with free_tiles tests
// order as well as content.
std::vector<int> places(const kestrin::PositionSet& s) {
    std::vector<int> out;
    s.for_each([&](int p) { out.push_back(p); });
    return out;
}

std::vector<int> bytes(const kestrin::PositionText& t) { return {t.begin(), t.end()}; }

// candidate_pairs writes two positions per pair and returns the number of pairs, so only the first
// 2*n entries are kept; with max_pairs 25 the result has at most 50 entries.
std::vector<int> fast_pairs(const FreeState& fs, const Board& b, std::size_t max_pairs) {
    std::vector<std::uint8_t> out(2 * max_pairs + 2);
    const std::size_t n = fs.candidate_pairs(b, out.data(), max_pairs);
    return {out.begin(), out.begin() + static_cast<std::ptrdiff_t>(2 * n)};
}

// For each place p, the expected list holds every q whose left, right or top link names p, found
// by scanning the whole table in ascending order; the dependents view is sorted first, so its own
// order is not tested.
TEST(FreeState, DependentsAreThePlacesLinkedToEachPlace) {
    const auto& table = kestrin::layout();
    for (int p = 1; p <= kestrin::kPositions; ++p) {
        std::vector<int> expected;
        for (int q = 1; q <= kestrin::kPositions; ++q) {
            const auto& s = table[static_cast<std::size_t>(q)];
            if (s.left == p || s.right == p || s.top == p) expected.push_back(q);
        }
        const auto view = kestrin::dependents()[static_cast<std::size_t>(p)].view();
        std::vector<int> got(view.begin(), view.end());
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, expected) << p;
    }
}

// Plays random pairs off dealt boards and takes some back, checking after
// every step that the kept-up free set and candidate list are the ones the
// board rules compute from scratch.
TEST(FreeState, FollowsTheBoardRulesThroughPlayAndTakeBacks) {
    // A fixed seed makes the pairs chosen and the take-backs the same on every run.
    std::mt19937 rng(7);
    for (std::uint32_t number : {0u, 1u, 2u, 99u, 0xdeadbeefu}) {
        kestrin::Game game;
        vmem::Random random{number};
        game.random = &random;
        kestrin::deal_layout(game);
        Board& b = game.board;
        FreeState fs(b);
        struct Taken {
            int a, b;
            // The changes filled in by removed for this pair, handed back to restored when the
            // pair is taken back, newest first.
            FreeState::Changes changes;
        };
        std::vector<Taken> taken;
        for (int step = 0; step < 400; ++step) {
            const auto pairs = kestrin::candidate_pairs(b);
            const std::vector<int> all = bytes(pairs);
            ASSERT_EQ(places(fs.free()), bytes(kestrin::free_tiles(b))) << number << " step " << step;
            ASSERT_EQ(fast_pairs(fs, b, kestrin::kMaxCandidatePairs), all);
            // The completion search takes the first 25 pairs.
            ASSERT_EQ(fast_pairs(fs, b, 25), std::vector<int>(all.begin(), all.begin() + std::min<std::ptrdiff_t>(50, std::ssize(all))));
            // Takes back the newest pair when there is one and either no pair is playable or the
            // draw is a multiple of three; otherwise it removes a pair, and it stops only when
            // there is nothing to remove and nothing to take back.
            const bool back = !taken.empty() && (pairs.empty() || rng() % 3 == 0);
            if (back) {
                const Taken t = taken.back();
                taken.pop_back();
                b.present[static_cast<std::size_t>(t.a)] = true;
                b.present[static_cast<std::size_t>(t.b)] = true;
                // Presence is set back before restored is called, just as it is cleared before
                // removed, so FreeState always sees the board as it is after the step.
                fs.restored(b, t.changes);
            } else if (!pairs.empty()) {
                // k is the even index of a randomly chosen pair: six entries make three pairs, the
                // draw mod 3 gives 0 to 2, and k is 0, 2 or 4.
                const std::size_t k = 2 * (rng() % (pairs.size() / 2));
                Taken t{pairs[k], pairs[k + 1], {}};
                b.present[static_cast<std::size_t>(t.a)] = false;
                b.present[static_cast<std::size_t>(t.b)] = false;
                fs.removed(b, t.a, t.b, t.changes);
                taken.push_back(t);
            } else {
                break;
            }
        }
    }
}

TEST(FreeState, KindsBeyondTheSetsTakeThePlainList) {
    // Kinds 1 and 129 would share a slot of the per-kind sets.
    const Board b = kestrin_test::board_of({{1, 1}, {3, 129}, {5, 1}, {7, 129}, {9, 300}});
    const FreeState fs(b);
    EXPECT_EQ(fast_pairs(fs, b, 10), bytes(kestrin::candidate_pairs(b)));
    // Kind 129 pairs 7 with 3 and kind 1 pairs 5 with 1; 9 is the only tile of kind 300, so it has
    // no pair.
    EXPECT_EQ(fast_pairs(fs, b, 10), (std::vector<int>{7, 3, 5, 1}));
}

}  // namespace
