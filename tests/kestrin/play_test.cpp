/*
 * Drives play through the kestrin functions with a RecordingEffects log and checks board presence,
 * history, counters and the recorded effects. Most tests build a small board with board_of and
 * set_board, whose padded history makes the board complete once the given tiles are gone. The
 * tests cover candidate pair order and its cap, removing and restoring pairs, full records, undo
 * and redo, and how any other move ends the redo list. They also cover hints, tile clicks,
 * completion with its single log line, and the clock text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "kestrin/game.hpp"
#include "recording_effects.hpp"

namespace {

using kestrin::Game;
using kestrin_test::board_of;
using kestrin_test::RecordingEffects;

// Both overloads widen entries to int so that they compare with int literal lists; the history is
// read through its view.
std::vector<int> bytes(const kestrin::PositionText& t) { return {t.begin(), t.end()}; }
std::vector<int> bytes(const kestrin::MoveHistory& h) { return {h.view().begin(), h.view().end()}; }

// The expected lists put the higher position first in each pair and run through those positions
// from high to low; with three tiles of kind 7 this gives (5,1), (5,3) and (3,1).
TEST(CandidatePairs, OrderWithThreeAndFourTilesOfAKind) {
    // Isolated single tiles of row 1 are all free.
    const auto three = board_of({{1, 7}, {3, 7}, {5, 7}, {9, 2}});
    EXPECT_EQ(bytes(kestrin::free_tiles(three)), (std::vector<int>{1, 3, 5, 9}));
    EXPECT_EQ(bytes(kestrin::candidate_pairs(three)), (std::vector<int>{5, 1, 5, 3, 3, 1}));

    const auto four = board_of({{1, 7}, {3, 7}, {5, 7}, {7, 7}, {9, 8}, {11, 8}, {2, 8}});
    // 2 sits between 1 and 3 and is blocked.
    EXPECT_EQ(bytes(kestrin::candidate_pairs(four)),
              (std::vector<int>{11, 9, 7, 1, 7, 3, 7, 5, 5, 1, 5, 3, 3, 1}));
}

// Every odd base position holds kind 5; the assertion on free_count checks that the pairs possible
// exceed 127, so the cap really applies.
TEST(CandidatePairs, StopsAt127Pairs) {
    // Every other tile of each base row, all of one kind: far more than 127
    // pairs among them.
    kestrin::Board b;
    int free_count = 0;
    for (int p = 1; p <= 87; p += 2) {
        b.present[static_cast<std::size_t>(p)] = true;
        b.kind[static_cast<std::size_t>(p)] = 5;
    }
    free_count = static_cast<int>(kestrin::free_tiles(b).size());
    ASSERT_GT(free_count * (free_count - 1) / 2, 127);
    const auto pairs = kestrin::candidate_pairs(b);
    // The list stops at 127 pairs, which is 254 entries, and the first pair joins the highest free
    // tile with the lowest one.
    ASSERT_EQ(pairs.size(), 254u);
    const auto free = kestrin::free_tiles(b);
    const int highest = free[free.size() - 1];
    EXPECT_EQ(pairs[0], highest);
    EXPECT_EQ(pairs[1], free[0]);
}

class PlayTest : public ::testing::Test {
protected:
    Game game;
    RecordingEffects fx;
    // Each test gets its own scratch directory named after the test and a fixed date, so the log
    // file text can be compared exactly.
    void SetUp() override {
        game.effects = &fx;
        game.directory = kestrin_test::scratch_dir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        game.today = [] { return kestrin::LogDate{1990, 7, 7}; };
    }
};

TEST_F(PlayTest, RemoveAndRestoreKeepHistoryAndCounters) {
    kestrin_test::set_board(game, board_of({{1, 3}, {3, 3}, {5, 4}, {7, 4}, {9, 6}, {11, 6}}));
    kestrin::remove_pair(game, 3, 1);
    kestrin::remove_pair(game, 7, 5);
    const auto history = bytes(game.state.history);
    // The history keeps the newest pair at the front, each pair in the order it was passed: (7,5)
    // comes before (3,1).
    EXPECT_EQ(std::vector<int>(history.begin(), history.begin() + 4), (std::vector<int>{7, 5, 3, 1}));
    EXPECT_EQ(game.state.moves_count, 2);
    EXPECT_FALSE(game.state.untouched);
    EXPECT_FALSE(game.board.present[3]);
    EXPECT_EQ(fx.log[0], "hide 3");
    EXPECT_EQ(fx.log[1], "tone 10000 1 2");
    EXPECT_EQ(fx.log[2], "hide 1");
    // After the first pair, the displays show 4 tiles left and 2 candidate pairs.
    EXPECT_EQ(fx.log[4], "displays 4 2");

    // Only the newest pair, in order, can be put back.
    EXPECT_THROW(kestrin::restore_pair(game, 5, 7), RecordingEffects::Fatal);
    game.board.present[5] = game.board.present[7] = false;
    EXPECT_THROW(kestrin::restore_pair(game, 3, 1), RecordingEffects::Fatal);
    game.board.present[1] = game.board.present[3] = false;
    EXPECT_THROW(kestrin::restore_pair(game, 0, 200), RecordingEffects::Fatal);

    kestrin::restore_pair(game, 7, 5);
    EXPECT_TRUE(game.board.present[7]);
    // The restore counts as a move, so two removals plus one restore make 3.
    EXPECT_EQ(game.state.moves_count, 3);
    EXPECT_EQ(kestrin::tiles_left(game.state), 4);
}

TEST_F(PlayTest, FullRecordsRefuseInsteadOfDropping) {
    kestrin::PositionText text;
    // PositionText holds at most 255 entries; a push_back beyond that returns false and leaves the
    // size unchanged.
    for (int i = 0; i < 255; ++i) ASSERT_TRUE(text.push_back(static_cast<std::uint8_t>(i)));
    EXPECT_FALSE(text.push_back(1));
    EXPECT_EQ(text.size(), 255u);

    kestrin::MoveHistory history;
    // MoveHistory holds 72 pairs, or 144 entries, before push_front refuses.
    for (int i = 0; i < 72; ++i) ASSERT_TRUE(history.push_front(1, 2));
    EXPECT_FALSE(history.push_front(3, 4));
    EXPECT_EQ(history.size(), 144u);

    // A pair removed with the history full is a fault, not a pair lost.
    game.state.history = history;
    game.board.present[5] = game.board.present[7] = true;
    EXPECT_THROW(kestrin::remove_pair(game, 5, 7), RecordingEffects::Fatal);
    EXPECT_EQ(game.fatal, "Move history is full.");
    // The board is left as it was, so the pair is still present after the fault.
    EXPECT_TRUE(game.board.present[5]);
}

TEST_F(PlayTest, UndoTwiceAfterOnePair) {
    vmem::Random random{1};
    game.random = &random;
    kestrin::deal_layout(game);
    const auto pairs = kestrin::candidate_pairs(game.board);
    kestrin::remove_pair(game, pairs[0], pairs[1]);
    kestrin::undo(game);
    EXPECT_EQ(game.state.undo_count, 1);
    // The undo counts as a move as well as an undo, so moves_count is 2; the second undo finds an
    // empty history and changes no counter.
    EXPECT_EQ(game.state.moves_count, 2);
    EXPECT_TRUE(game.board.present[pairs[0]] && game.board.present[pairs[1]]);
    EXPECT_TRUE(game.state.history.empty());
    kestrin::undo(game);   // nothing left to take back
    EXPECT_EQ(game.state.undo_count, 1);
    EXPECT_EQ(game.state.moves_count, 2);
    EXPECT_TRUE(game.state.history.empty());
}

// Two undos, then redo puts the pairs back one at a time, the last undone
// first, each counted as a move and not as an undo; the history ends as it
// was before the undos, and a redo with nothing left beeps.
TEST_F(PlayTest, RedoPutsUndonePairsBackOneAtATime) {
    kestrin_test::set_board(game, board_of({{1, 3}, {3, 3}, {5, 4}, {7, 4}, {9, 6}, {11, 6}}));
    kestrin::remove_pair(game, 3, 1);
    kestrin::remove_pair(game, 7, 5);
    const auto before = bytes(game.state.history);
    fx.log.clear();
    kestrin::undo(game);
    kestrin::undo(game);
    EXPECT_EQ(std::count(fx.log.begin(), fx.log.end(), "redo on"), 1);
    // The redo list starts with the last pair undone, (3,1), and "redo on" is logged only once for
    // the two undos.
    EXPECT_EQ(bytes(game.state.redo), (std::vector<int>{3, 1, 7, 5}));

    fx.log.clear();
    ASSERT_TRUE(kestrin::redo(game));
    EXPECT_FALSE(game.board.present[1] || game.board.present[3]);
    EXPECT_TRUE(game.board.present[5] && game.board.present[7]);
    EXPECT_EQ(fx.log[0], "hide 3");   // shown as a removal is shown
    EXPECT_EQ(std::count(fx.log.begin(), fx.log.end(), "redo off"), 0);
    ASSERT_TRUE(kestrin::redo(game));
    // "redo off" is logged only when the second redo empties the list.
    EXPECT_EQ(std::count(fx.log.begin(), fx.log.end(), "redo off"), 1);
    EXPECT_EQ(bytes(game.state.history), before);
    // The count is 6: two removals, two undos and two redos; redo leaves undo_count as it is.
    EXPECT_EQ(game.state.moves_count, 6);
    EXPECT_EQ(game.state.undo_count, 2);

    fx.log.clear();
    EXPECT_FALSE(kestrin::redo(game));
    // An empty redo list makes redo return false with just the beep tone and no other effect.
    EXPECT_EQ(fx.log, (std::vector<std::string>{"tone 500 1 50"}));
    EXPECT_EQ(game.state.moves_count, 6);
    EXPECT_EQ(bytes(game.state.history), before);
}

// Any other pair taken ends the redo list, whether by a click, the hint or
// a new game; so does forward play or the completion search, which take
// pairs the same way.
TEST_F(PlayTest, AnotherMoveEndsTheRedoList) {
    const auto board = board_of({{1, 3}, {3, 3}, {5, 4}, {7, 4}, {9, 6}, {11, 6}});
    // All three moves act on the tiles 9 and 11, which share kind 6, or on the hint pair, or on a
    // new deal.
    const std::vector<std::pair<std::string, std::function<void()>>> moves = {
        {"click", [&] { kestrin::second_click(game, 9, kestrin::ClickTarget::Tile, 11); }},
        {"hint", [&] { kestrin::take_hint(game, *kestrin::begin_hint(game)); }},
        {"new game", [&] { kestrin::start_game(game); }},
    };
    for (const auto& [name, move] : moves) {
        SCOPED_TRACE(name);
        kestrin_test::set_board(game, board);
        // set_board does not touch the redo list, so the list is cleared here to keep one round
        // from carrying into the next.
        game.state.redo.clear();
        kestrin::remove_pair(game, 3, 1);
        kestrin::remove_pair(game, 7, 5);
        kestrin::undo(game);
        kestrin::undo(game);
        ASSERT_TRUE(kestrin::redo(game));   // one redone, one still on the list
        fx.log.clear();
        move();
        EXPECT_TRUE(game.state.redo.empty());
        EXPECT_EQ(std::count(fx.log.begin(), fx.log.end(), "redo off"), 1);
        const auto history = bytes(game.state.history);
        // History and move count are taken after the move, so the failed redo below must leave
        // them exactly as they are.
        const std::uint16_t moves_count = game.state.moves_count;
        EXPECT_FALSE(kestrin::redo(game));
        EXPECT_EQ(bytes(game.state.history), history);
        EXPECT_EQ(game.state.moves_count, moves_count);
    }
}

TEST_F(PlayTest, HintWalksTheListMadeAtItsStart) {
    kestrin_test::set_board(game, board_of({{1, 3}, {3, 3}, {5, 4}, {7, 4}}));
    auto hint = kestrin::begin_hint(game);
    ASSERT_TRUE(hint);
    std::vector<std::pair<int, int>> shown = {{hint->first(), hint->second()}};
    for (int click = 2; click <= 5; ++click) {
        kestrin::next_hint(game, *hint);
        shown.push_back({hint->first(), hint->second()});
    }
    // The hint alternates over the list made at begin_hint, highest pair first; each pair shown,
    // the first one included, adds to hint_count.
    const std::vector<std::pair<int, int>> expected = {{7, 5}, {3, 1}, {7, 5}, {3, 1}, {7, 5}};
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(game.state.hint_count, 5);
    // take_hint removes the pair being shown, which after five steps is (7,5).
    kestrin::take_hint(game, *hint);
    EXPECT_FALSE(game.board.present[7] || game.board.present[5]);

    // No pair left: a beep and no hint counted.
    kestrin_test::set_board(game, board_of({{1, 3}, {3, 4}}));
    game.state.hint_count = 0;
    fx.log.clear();
    EXPECT_FALSE(kestrin::begin_hint(game));
    EXPECT_EQ(game.state.hint_count, 0);
    EXPECT_EQ(fx.log, (std::vector<std::string>{"tone 500 1 50"}));
}

TEST_F(PlayTest, TileClicks) {
    // 2 is blocked between 1 and 3; 5 and 9 are free tiles of 1's kind, 7 another kind.
    kestrin_test::set_board(game, board_of({{1, 3}, {2, 3}, {3, 3}, {5, 3}, {7, 4}, {9, 3}}));
    // A blocked tile cannot be selected, and the message names it.
    EXPECT_FALSE(kestrin::select_tile(game, 2));
    EXPECT_EQ(fx.log.back(), "message 2 Tile is Blocked!");
    ASSERT_TRUE(kestrin::select_tile(game, 1));

    using kestrin::ClickTarget;
    using kestrin::SecondClick;
    fx.log.clear();
    EXPECT_EQ(kestrin::second_click(game, 1, ClickTarget::Nothing), SecondClick::Ended);
    // Clicking nothing or the selected tile again ends the selection silently, with no effect
    // recorded.
    EXPECT_EQ(kestrin::second_click(game, 1, ClickTarget::Tile, 1), SecondClick::Ended);
    EXPECT_TRUE(fx.log.empty());
    EXPECT_EQ(kestrin::second_click(game, 1, ClickTarget::OtherFrame), SecondClick::Beeped);
    EXPECT_EQ(fx.log.back(), "tone 500 1 50");
    EXPECT_EQ(kestrin::second_click(game, 1, ClickTarget::Tile, 2), SecondClick::Mismatch);
    EXPECT_EQ(fx.log.back(), "message 1 Tiles DO NOT Match!");
    // Both mismatches, the blocked 2 and the other-kind 7, leave moves_count at 0.
    EXPECT_EQ(kestrin::second_click(game, 1, ClickTarget::Tile, 7), SecondClick::Mismatch);
    EXPECT_EQ(game.state.moves_count, 0);
    EXPECT_EQ(kestrin::second_click(game, 1, ClickTarget::Tile, 5), SecondClick::Removed);
    // The history records the pair in click order: the selected tile first, then the second one.
    EXPECT_EQ(bytes(game.state.history)[0], 1);
    EXPECT_EQ(bytes(game.state.history)[1], 5);
}

TEST_F(PlayTest, ClearingTheBoardCompletesAndLogsOnce) {
    game.settings.game_logging = 1;
    game.settings.player_name = "ANN";
    game.state.game_number = -42;
    // set_board puts the 142 absent positions into the history, so removing the last pair fills it
    // to 144.
    kestrin_test::set_board(game, board_of({{1, 3}, {3, 3}}));
    fx.log.clear();
    kestrin::remove_pair(game, 3, 1);
    EXPECT_EQ(game.state.history.size(), 144u);
    EXPECT_EQ(kestrin::tiles_left(game.state), 0);
    EXPECT_FALSE(game.state.not_completed);
    EXPECT_TRUE(game.state.logged);
    EXPECT_TRUE(game.state.congratulation_open);
    const std::vector<std::string> tail(fx.log.end() - 3, fx.log.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"displays 0 0", "animation", "congratulation"}));

    // Undo closes the box and puts the pair back; clearing again adds no line.
    kestrin::undo(game);
    EXPECT_FALSE(game.state.congratulation_open);
    EXPECT_NE(std::find(fx.log.begin(), fx.log.end(), "close_congratulation"), fx.log.end());
    EXPECT_TRUE(game.board.present[1]);
    EXPECT_FALSE(game.state.not_completed);
    // Redo clears it again, with the box; still one line.
    ASSERT_TRUE(kestrin::redo(game));
    EXPECT_TRUE(game.state.congratulation_open);
    EXPECT_EQ(fx.log.back(), "congratulation");
    kestrin::undo(game);
    // This last clear comes after an undo, redo and undo, yet the log file below still holds one
    // COMPLETED line, because the game is already logged.
    kestrin::remove_pair(game, 3, 1);

    std::ifstream in(game.directory / "KESTRIN.LOG", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The log uses CRLF line ends; the line shows a time of 00:00, zero hints and undos, and 1
    // move.
    EXPECT_EQ(text,
              "Player    Date      Game No. Time        ?      !  MOVES  Status\r\n" + std::string(66, '-') +
                  "\r\n    ANN  7/ 7/90         -42 00:00       0      0      1 COMPLETED\r\n");
}

TEST(Clock, TicksAndFolding) {
    kestrin::GameState st;
    st.elapsed_seconds = 424;
    // clock_tick shows one second past elapsed_seconds: 424 seconds give 07:05.
    EXPECT_STREQ(kestrin::clock_tick(st).data(), "07:05");
    EXPECT_STREQ(kestrin::clock_text(99 * 60 + 59).data(), "99:59");
    // Minutes above 99 do not widen the text: 100 minutes show 40 and 125 show 65, while a
    // negative count shows 00:00.
    EXPECT_STREQ(kestrin::clock_text(100 * 60).data(), "40:00");
    EXPECT_STREQ(kestrin::clock_text(125 * 60).data(), "65:00");
    EXPECT_STREQ(kestrin::clock_text(-1).data(), "00:00");
    EXPECT_STREQ(kestrin::clock_text(INT32_MAX).data(), "74:07");
}

}  // namespace
