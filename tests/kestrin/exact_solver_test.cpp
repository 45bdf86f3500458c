#include "kestrin/exact_solver.hpp"

#include <gtest/gtest.h>

#include <random>
#include <span>
#include <vector>

#include "kestrin/game.hpp"
#include "plain_search.hpp"
#include "recording_effects.hpp"

namespace {

using kestrin::Board;
using kestrin::ExactSolver;
using kestrin::Game;
using kestrin::SolverAnswer;
using kestrin::SolverLimits;
using kestrin::Verdict;
using kestrin_test::PlainResult;
using kestrin_test::PlainSearch;

// Sanitizer and debug builds run many times slower: they check fewer games.
#ifdef NDEBUG
constexpr bool kFullSample = true;
#else
constexpr bool kFullSample = false;
#endif

void deal(Game& game, vmem::Random& random, std::uint32_t number) {
    random.state = number;
    game.random = &random;
    kestrin::start_game(game);
}

SolverLimits nodes(std::uint64_t n) {
    SolverLimits limits;
    limits.max_nodes = n;
    return limits;
}

// Plays the line through the player's own move checks: the first tile of
// each pair must be accepted as free, the second as free and of its kind;
// then the board must be empty.
::testing::AssertionResult replays(Game& game, std::span<const std::uint8_t> line) {
    if (line.size() % 2 != 0) {
        return ::testing::AssertionFailure() << "odd line length " << line.size();
    }
    for (std::size_t i = 0; i < line.size(); i += 2) {
        const int a = line[i];
        const int b = line[i + 1];
        if (!game.board.present[static_cast<std::size_t>(a)] || !kestrin::select_tile(game, a)) {
            return ::testing::AssertionFailure() << "pair " << i / 2 + 1 << ": tile " << a << " cannot be taken";
        }
        if (kestrin::second_click(game, a, kestrin::ClickTarget::Tile, b) != kestrin::SecondClick::Removed) {
            return ::testing::AssertionFailure() << "pair " << i / 2 + 1 << ": " << a << " and " << b << " refused";
        }
    }
    if (kestrin::tiles_left(game.state) != 0) {
        return ::testing::AssertionFailure() << kestrin::tiles_left(game.state) << " tiles left";
    }
    return ::testing::AssertionSuccess();
}

// Takes random candidate pairs off the board of `game` (with the rules'
// own remove_pair) until `left` tiles remain or no pair is left.
void play_randomly(Game& game, std::mt19937& rng, int left) {
    while (kestrin::tiles_left(game.state) > left) {
        const auto pairs = kestrin::candidate_pairs(game.board);
        if (pairs.empty()) {
            return;
        }
        const std::size_t k = 2 * (rng() % (pairs.size() / 2));
        kestrin::remove_pair(game, pairs[k], pairs[k + 1]);
    }
}

TEST(ExactSolver, WinningLinesOfDealtGamesReplayThroughTheRules) {
    ExactSolver solver;
    const std::uint32_t games = kFullSample ? 150 : 30;
    int won = 0, decided = 0;
    for (std::uint32_t n = 0; n < games; ++n) {
        Game game;
        vmem::Random random;
        deal(game, random, n);
        const SolverAnswer answer = solver.solve(game.board, nodes(3000));
        decided += answer.verdict != Verdict::undecided;
        if (answer.verdict == Verdict::winnable) {
            ++won;
            EXPECT_EQ(answer.pairs().size(), 144u) << n;
            EXPECT_TRUE(replays(game, answer.pairs())) << "game " << n;
        }
    }
    // Most games are decided within the budget, and most of those are won.
    EXPECT_GE(decided, static_cast<int>(games) * 9 / 10);
    EXPECT_GE(won, static_cast<int>(games) * 3 / 4);
}

// Boards part way through play: the solver agrees with the plain search on
// every one, and its winning lines replay from there.
TEST(ExactSolver, AgreesWithThePlainSearchOnBoardsReachedInPlay) {
    ExactSolver solver;
    std::mt19937 rng(11);
    const int boards = kFullSample ? 400 : 80;
    int won = 0, lost = 0;
    for (int i = 0; i < boards; ++i) {
        Game game;
        vmem::Random random;
        deal(game, random, static_cast<std::uint32_t>(rng()));
        // Follow a winning line (when there is one) for a while, then play
        // at random, down to between 24 and 56 tiles: small enough for the
        // plain search, and both answers come up.
        const SolverAnswer dealt = solver.solve(game.board, nodes(3000));
        const int left = 24 + 2 * static_cast<int>(rng() % 17);
        if (dealt.verdict == Verdict::winnable) {
            const std::size_t follow = 2 * (72 - left / 2 - rng() % 8);
            for (std::size_t k = 0; k < follow; k += 2) kestrin::remove_pair(game, dealt.line[k], dealt.line[k + 1]);
        }
        play_randomly(game, rng, left);
        const Board board = game.board;
        const SolverAnswer answer = solver.solve(board);
        ASSERT_NE(answer.verdict, Verdict::undecided);
        PlainSearch plain(5'000'000);
        const PlainResult truth = plain.run(board);
        ASSERT_NE(truth, PlainResult::out_of_budget) << "board " << i;
        EXPECT_EQ(answer.verdict == Verdict::winnable, truth == PlainResult::cleared) << "board " << i;
        if (answer.verdict == Verdict::winnable) {
            ++won;
            EXPECT_TRUE(replays(game, answer.pairs())) << "board " << i;
        } else {
            ++lost;
        }
    }
    // The sample holds plenty of both answers.
    EXPECT_GE(won, boards / 4);
    EXPECT_GE(lost, boards / 5);
}

// Game numbers the solver finds not winnable, cross-checked by the plain
// search.  The plain search has to visit every board it can reach, which
// for most deals that cannot be cleared is far beyond a test's time; these
// are the ones (found by running both on the game numbers from 100,000 up)
// whose plain search ends within 60,000 boards.  The test gives it a
// million.
constexpr std::int32_t kNotWinnable[] = {
    101417, 101506, 101973, 102025, 102933, 103736, 103996, 104789, 106154, 151840,
    152048, 152157, 152398, 153134, 155123, 155994, 156364, 157059, 158392, 158544,
    159018, 201018, 201129, 201520, 201711, 202027, 205273, 205343, 205973, 207017,
    207445, 250031, 250727, 250888, 252473, 252805, 253427, 253978, 255793, 256378,
    256455, 257149, 257825, 258060, 301499, 302379, 302913, 302945, 303090, 305146,
    305210, 306006, 306769, 307375, 307843, 307987, 308053, 308718, 309046, 309218,
    310431, 311626, 312133, 313310, 313654, 314689, 314971, 315564, 315803, 316347,
    316406, 316936, 317232, 317965, 318109, 320116, 320542, 320885, 321017, 322016,
    322168, 322260, 323712, 323714, 324771, 324860, 325940, 326726, 327563, 327645,
    328518, 328757, 330915, 331092, 331105, 331135, 331836, 332517, 332521, 334239,
    334777, 334852, 335218, 336003, 336696, 339114, 339383, 339962, 340367, 341356,
    341986, 343036, 343728, 344145, 344359, 344525, 344757, 345017, 400279, 400940,
    402018, 402371, 403946, 404853, 405368, 405426, 407902, 408183, 409398, 409512,
    409822, 410026, 410295, 410428, 411150, 411719, 413142, 413313, 415528, 415966,
    417093, 417296, 418014, 418194, 420164, 420450, 421022, 421228, 421549, 422142,
    422689, 422700, 423126, 423254, 424077, 424583, 424749, 424935, 425090, 426153,
    426187, 426260, 427089, 428857, 429085, 429234, 429513, 430820, 431053, 431168,
    432716, 432791, 433010, 433133, 433301, 433742, 434098, 435108, 436280, 436787,
    436820, 437171, 437233, 437400, 438324, 438362, 439151, 440606, 440738, 441710,
    442236, 443153, 445236, 445407, 500039, 500115, 500416, 500465, 501163, 501426,
    502097, 502500, 502898, 502975, 502976, 503712, 505284, 507320, 507719, 508021,
    508606, 508842, 509377, 509696, 509704, 510070, 510418, 511580, 511658, 512824,
    513994, 514020, 514653, 515105, 515333, 515381, 515662, 516164, 517597, 518141,
    518186, 518498, 519256, 519383, 519662, 520605, 522995, 524326, 525037, 525387,
    525830, 526039, 526042, 526411, 527218, 527358, 527990, 528918, 529182, 529263,
    529740, 531437, 532329, 533264, 534837, 536607, 536742, 537416, 541048, 541635,
    543590, 544200, 544551, 544902, 600035, 600272, 601196, 601735, 602012, 603803,
    604052, 604244, 606176, 607212, 607359, 609004, 609142, 609729, 611452, 611700,
    612488, 613078, 614453, 615231, 616620, 617394, 617696, 618349, 618434, 619170,
    622332, 623895, 625472, 625820, 626233, 626822, 626847, 626892, 626996, 627346,
    627681, 628023, 630339, 630621, 631928, 632871, 633886, 634194, 634800, 635459,
    635785, 638391, 640682, 640712, 640985, 641732, 643124, 643840, 643903, 644628,
    645178, 645779, 645950,
};

TEST(ExactSolver, NotWinnableGamesAreConfirmedByThePlainSearch) {
    static_assert(std::size(kNotWinnable) >= 200);
    // Sanitizer and debug builds check every fourth game of the list (81
    // games), which keeps them within about half a minute; optimised builds
    // check all 323.
    const std::size_t step = kFullSample ? 1 : 4;
    ExactSolver solver;
    for (std::size_t i = 0; i < std::size(kNotWinnable); i += step) {
        Game game;
        vmem::Random random;
        deal(game, random, static_cast<std::uint32_t>(kNotWinnable[i]));
        EXPECT_EQ(solver.solve(game.board).verdict, Verdict::not_winnable) << kNotWinnable[i];
        PlainSearch plain(1'000'000);
        EXPECT_EQ(plain.run(game.board), PlainResult::not_cleared) << kNotWinnable[i];
    }
}

TEST(ExactSolver, SmallBoards) {
    ExactSolver solver;
    // Nothing left: won, with no pairs to play.
    SolverAnswer a = solver.solve(Board{});
    EXPECT_EQ(a.verdict, Verdict::winnable);
    EXPECT_TRUE(a.pairs().empty());

    // An odd number of tiles of a kind can never be cleared.
    EXPECT_EQ(solver.solve(kestrin_test::board_of({{1, 3}, {3, 3}, {5, 3}})).verdict, Verdict::not_winnable);

    // The only partner lies under the tile: 14 carries 88.
    EXPECT_EQ(solver.solve(kestrin_test::board_of({{14, 7}, {88, 7}})).verdict, Verdict::not_winnable);

    // A B A B side by side in the top row: each inner tile waits for a
    // neighbour that waits for it.
    a = solver.solve(kestrin_test::board_of({{1, 5}, {2, 6}, {3, 5}, {4, 6}}));
    EXPECT_EQ(a.verdict, Verdict::not_winnable);
    // A A and, after a gap, B B: both pairs free.
    a = solver.solve(kestrin_test::board_of({{1, 5}, {2, 5}, {4, 6}, {5, 6}}));
    ASSERT_EQ(a.verdict, Verdict::winnable);
    EXPECT_EQ(a.pairs().size(), 4u);

    // Six tiles of one kind: play never makes such a board; left open.
    EXPECT_EQ(solver.solve(kestrin_test::board_of({{1, 2}, {3, 2}, {5, 2}, {7, 2}, {9, 2}, {11, 2}})).verdict,
              Verdict::undecided);
}

// The search makes the same choices however its bound is worked out: for
// games won at once, won after thousands of choices and lost, the number of
// choices and the winning line found (as a hash) are pinned.
TEST(ExactSolver, DealtGamesAreSearchedTheSameWay) {
    struct Case {
        std::uint32_t game;
        Verdict verdict;
        std::uint64_t nodes;
        std::uint64_t line_hash;   // of the places of the line, in order
    };
    constexpr std::uint64_t kNoLine = 0x14650fb0739d0383;   // the hash of no line
    const Case cases[] = {
        {1, Verdict::winnable, 39, 0xb917453a0a9aa017},
        {6, Verdict::winnable, 1891, 0x86633fa68ad6abab},
        {41, Verdict::winnable, 1631, 0x9d0966c2252175db},
        {8, Verdict::not_winnable, 33, kNoLine},
        {15, Verdict::not_winnable, 639, kNoLine},
        {78, Verdict::not_winnable, 971, kNoLine},
    };
    ExactSolver solver;
    for (const Case& c : cases) {
        Game game;
        vmem::Random random{c.game};
        game.random = &random;
        kestrin::deal_layout(game);
        const SolverAnswer answer = solver.solve(game.board, nodes(200000));
        std::uint64_t hash = kNoLine;
        for (std::uint8_t p : answer.pairs()) {
            hash = (hash ^ p) * 0x100000001b3;
        }
        EXPECT_EQ(answer.verdict, c.verdict) << c.game;
        EXPECT_EQ(answer.nodes, c.nodes) << c.game;
        EXPECT_EQ(hash, c.line_hash) << c.game;
    }
}

TEST(ExactSolver, BudgetsLeaveHardGamesUndecided) {
    ExactSolver solver;
    Game game;
    vmem::Random random;
    deal(game, random, 6);   // needs over a thousand choices
    EXPECT_EQ(solver.solve(game.board, nodes(10)).verdict, Verdict::undecided);
    SolverLimits tiny;
    tiny.max_time = std::chrono::microseconds(1);
    EXPECT_EQ(solver.solve(game.board, tiny).verdict, Verdict::undecided);
    // The same solver answers the next board afresh.
    deal(game, random, 1);
    EXPECT_EQ(solver.solve(game.board, nodes(3000)).verdict, Verdict::winnable);
}

}  // namespace
