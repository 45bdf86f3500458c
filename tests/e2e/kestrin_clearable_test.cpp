// The solver at the player's side, end to end: "  Can This Board Be
// Cleared?" and "  Back to the Last Clearable Board" of the Option menu,
// chosen through the input script on game 25, before and after a pair that
// makes the board unclearable.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/kestrin_session.hpp"

namespace kestrin_session {
namespace {

constexpr int kLoggingEntry = 10, kCanBeClearedEntry = 19, kBackEntry = 20;

const std::string kDialogOk = point(352, 205);

void click_pairs(Script& s, std::initializer_list<int> places) {
    const std::vector<int> p(places);
    for (std::size_t i = 0; i + 1 < p.size(); i += 2) {
        s.then(300, "click left " + tile(p[i]));
        s.then(300, "click left " + tile(p[i + 1]));
        s.then(300, "move 600 200");
    }
}

// The board frame with the TILES and MOVES boxes in it.
std::vector<std::uint32_t> board(const Snapshot& s) { return s.block(134, 40, 350, 258); }

// Black pixels of the dialog panel's text.
int dialog_text(const Snapshot& s) { return s.count(0, 105, 105, 382, 185); }

// Game 25: eight pairs that keep the board clearable, then 122 93, after
// which it cannot be cleared, then three more.  The first question answers
// "can", the second "can no longer"; going back undoes four pairs as [!]
// does, and the board is the one after the eight pairs again.
TEST_F(KestrinScreen, CanThisBoardBeClearedAndBackToTheLastClearableBoard) {
    Script s;
    start(s);
    choose(s, kOptionTitleX, kLoggingEntry);
    enter_game(s, 25);
    choose(s, kOptionTitleX, kCanBeClearedEntry);
    s.then(1000, "snapshot can.png");
    s.then(200, "click left " + kDialogOk);
    s.then(600, "move 600 200");
    click_pairs(s, {88, 106, 136, 139, 100, 137, 13, 111, 57, 118, 119, 124, 120, 123, 105, 138});
    s.then(300, "snapshot eight.png");
    click_pairs(s, {122, 93, 112, 76, 94, 87, 86, 30});
    choose(s, kOptionTitleX, kCanBeClearedEntry);
    s.then(1000, "snapshot cannot.png");
    s.then(200, "click left " + kDialogOk);
    s.then(600, "move 600 200");
    choose(s, kOptionTitleX, kBackEntry);
    s.then(1000, "snapshot back.png");
    s.then(200, "click left " + kDialogOk);
    s.then(600, "move 600 200");
    s.then(300, "snapshot after.png");
    // Asked again, the board can be cleared: nothing more is taken back.
    choose(s, kOptionTitleX, kBackEntry);
    s.then(1000, "snapshot again.png");
    s.then(200, "click left " + kDialogOk);
    s.then(600, "move 600 200");
    s.then(100, "quit");
    const Played r = run_kestrin(s);
    ASSERT_EQ(r.outcome.code, 0) << r.outcome.err;

    // Each box is up on the dialog panel, with text; the two answers differ.
    const Snapshot can = snapshot(r, "can.png");
    const Snapshot cannot = snapshot(r, "cannot.png");
    const Snapshot back = snapshot(r, "back.png");
    const Snapshot again = snapshot(r, "again.png");
    for (const Snapshot* box : {&can, &cannot, &back, &again}) {
        EXPECT_EQ(box->at(90, 150), platform::standard_palette(0));
        EXPECT_GT(dialog_text(*box), 300);
    }
    EXPECT_NE(can.block(105, 105, 278, 30), cannot.block(105, 105, 278, 30));
    EXPECT_NE(back.block(105, 105, 278, 30), again.block(105, 105, 278, 30));
    // The box of "can" and the box of "nothing more taken back" start alike.
    EXPECT_EQ(can.block(105, 112, 278, 20), again.block(105, 112, 278, 20));

    // Back where the eight pairs left it, counters and all.
    EXPECT_EQ(board(snapshot(r, "after.png")), board(snapshot(r, "eight.png")));

    // The log line counts four undos and twelve removals and four
    // take-backs; no hint.
    const std::vector<std::string> log = lines(r.file("KESTRIN.LOG"));
    ASSERT_EQ(log.size(), 3u) << r.file("KESTRIN.LOG");
    EXPECT_EQ(log[2].substr(16, 12), "          25");
    EXPECT_EQ(log[2].substr(49, 7), "     16") << log[2];
    EXPECT_EQ(log[2].substr(36, 13), "     0      4") << log[2];
}

}  // namespace
}  // namespace kestrin_session
