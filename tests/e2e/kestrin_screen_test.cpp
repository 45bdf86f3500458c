// The tile solitaire played end to end: the real program, headless, driven
// by an input script in a folder of its own, judged by the files it writes
// and by pixels of the snapshots it takes.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "e2e/kestrin_session.hpp"
#include "kestrin/game.hpp"

namespace kestrin_session {
namespace {

// "  Redo Pair", in a group of its own at the end of the Option menu.
constexpr int kRedoEntry = 17;

// ---- the tests --------------------------------------------------------------------

// Game logging on, the game number typed, Run Tile Completion: the board is
// cleared, the congratulation box is up and the log line says so, under the
// header that an empty log gets, with a date of two-digit year in its
// columns.
TEST_F(KestrinScreen, RunTileCompletionClearsTheBoard) {
    Script s;
    start(s);
    choose(s, kOptionTitleX, 10);  // "  Game Logging On"
    enter_game(s, kClearedGame);
    choose(s, kOptionTitleX, 3);  // "  Run Tile Completion "
    s.then(600, "click left " + point(352, 205));
    s.then(8000, "snapshot done.png");
    s.then(100, "quit");
    const fs::path folder = new_folder();
    std::ofstream(folder / "KESTRIN.LOG").flush();
    const Played r = run_kestrin_in(folder, s);
    ASSERT_EQ(r.outcome.code, 0) << r.outcome.err;
    const Snapshot done = snapshot(r, "done.png");
    // The box: its outline, its white face and the green title.
    EXPECT_EQ(done.at(100, 150), platform::standard_palette(0));
    EXPECT_EQ(done.at(300, 200), platform::standard_palette(15));
    EXPECT_GT(done.count(2, 110, 81, 480, 130), 200);
    // No tile is left below the box.
    EXPECT_EQ(done.count(15, 150, 228, 470, 240), 0);
    const std::vector<std::string> log = lines(r.file("KESTRIN.LOG"));
    ASSERT_EQ(log.size(), 3u) << r.file("KESTRIN.LOG");
    EXPECT_EQ(log[0], "Player    Date      Game No. Time        ?      !  MOVES  Status\r");
    EXPECT_EQ(log[2].substr(0, 7), " PCUSER");
    EXPECT_TRUE(std::regex_match(log[2].substr(7, 9), std::regex(" [ 1][0-9]/[ 1-3][0-9]/[0-9][0-9]"))) << log[2];
    EXPECT_EQ(log[2].substr(16, 12), "          25");
    EXPECT_EQ(log[2].substr(49, 7), "     72");
    EXPECT_EQ(log[2].substr(56), " COMPLETED\r");
}

// Clicks on tiles: a blocked tile, a pair that does not match, a pair that
// does.  The log line of the game left at the end counts the one pair.
TEST_F(KestrinScreen, PairsByClicks) {
    Script s;
    start(s);
    choose(s, kOptionTitleX, 10);  // "  Game Logging On"
    enter_game(s, kClearedGame);
    s.then(100, "snapshot board.png");
    // Position 32 lies between 31 and 33.
    s.then(200, "click left " + tile(32));
    s.then(400, "snapshot blocked.png");
    s.then(200, "click left " + point(600, 200));
    // 144 and 1 are free and of different kinds.
    s.then(600, "click left " + tile(144));
    s.then(300, "click left " + tile(1));
    s.then(400, "snapshot mismatch.png");
    s.then(200, "click left " + point(600, 200));
    // 139 and 136 are free and of one kind.
    s.then(600, "click left " + tile(139));
    s.then(300, "click left " + tile(136));
    s.then(600, "snapshot removed.png");
    s.then(100, "quit");
    const Played r = run_kestrin(s);
    ASSERT_EQ(r.outcome.code, 0) << r.outcome.err;

    // The message box at the lower right corner of the tile's frame.
    const kestrin::Point p32 = kestrin::home_point(32);
    const int bx = p32.x + 20 + 3, by = p32.y + 22;
    const Snapshot blocked = snapshot(r, "blocked.png");
    EXPECT_EQ(blocked.at(bx, by + 10), platform::standard_palette(0));
    EXPECT_GT(blocked.count(4, bx + 3, by + 2, bx + 150, by + 17), 40);
    const kestrin::Point p144 = kestrin::home_point(144);
    const Snapshot mismatch = snapshot(r, "mismatch.png");
    EXPECT_GT(mismatch.count(4, p144.x + 26, p144.y + 24, p144.x + 170, p144.y + 39), 40);
    // 144 was clicked again while its blink had hidden it: it stays hidden
    // while the message is up, and is shown when the message has gone.
    const Snapshot board = snapshot(r, "board.png");
    const Snapshot removed = snapshot(r, "removed.png");
    EXPECT_NE(mismatch.block(p144.x, p144.y, 21, 23), board.block(p144.x, p144.y, 21, 23));
    EXPECT_EQ(removed.block(p144.x, p144.y, 21, 23), board.block(p144.x, p144.y, 21, 23));

    // The pair is gone, the tiles under it show.
    for (int p : {136, 139}) {
        const kestrin::Point h = kestrin::home_point(p);
        EXPECT_NE(board.block(h.x, h.y, 21, 23), removed.block(h.x, h.y, 21, 23)) << p;
    }
    const kestrin::Point h1 = kestrin::home_point(1);
    EXPECT_EQ(board.block(h1.x, h1.y, 21, 23), removed.block(h1.x, h1.y, 21, 23));

    // A first run writes the options file with the defaults; switching the
    // logging on stays in memory.
    const std::string options = r.file("KESTRIN.USR");
    ASSERT_EQ(options.size(), 29u);
    EXPECT_EQ(options.substr(0, 7), "\x06PCUSER");
    EXPECT_EQ(options.substr(8, 8), "\x07Garrett");
    EXPECT_EQ(options[16], 1);  // bar menu popdown
    EXPECT_EQ(options[17], 1);  // sound
    EXPECT_EQ(options[27], 1);  // oriental tiles
    EXPECT_EQ(options[28], 0);  // game logging

    const std::vector<std::string> log = lines(r.file("KESTRIN.LOG"));
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[2].substr(49, 7), "      1");
    EXPECT_EQ(log[2].substr(56), "    N/A\r");
}

// Before the first game the entries that need a game are drawn disabled;
// afterwards they are enabled.
TEST_F(KestrinScreen, MenuEntriesWaitForTheFirstGame) {
    Script s;
    s.at(500, "click left " + point(390, 193));
    s.at(600, "move " + point(kFileTitleX, 8));
    s.then(300, "snapshot file_before.png");
    // A click on the disabled "Replay Same Game" closes the menu.
    s.then(100, "click left " + point(kFileTitleX + 20, entry_y(2)));
    s.then(300, "move " + point(kOptionTitleX, 8));
    s.then(300, "snapshot option_before.png");
    s.then(100, "click left " + point(600, 200));
    s.at(5000, "move " + point(kFileTitleX, 8));
    s.then(300, "snapshot file_after.png");
    s.then(100, "click left " + point(600, 200));
    s.then(300, "quit");
    const Played r = run_kestrin(s);
    ASSERT_EQ(r.outcome.code, 0) << r.outcome.err;
    // Text of an entry row, inside the pull-down's outline.
    auto row = [](const Snapshot& shot, int colour, int entry) {
        const int y = entry_y(entry);
        return shot.count(colour, 84, y - 5, 250, y + 5);
    };
    const Snapshot file_before = snapshot(r, "file_before.png");
    const Snapshot option_before = snapshot(r, "option_before.png");
    const Snapshot file_after = snapshot(r, "file_after.png");
    // The game number box has its number, 0 before the first deal.
    EXPECT_GT(file_before.count(0, 560, 329, 580, 342), 10);
    EXPECT_GT(row(file_before, 0, 1), 30);   // Start New Game
    for (int entry : {2, 4}) {               // Replay Same Game, Save current Game
        EXPECT_EQ(row(file_before, 0, entry), 0) << entry;
        EXPECT_GT(row(file_before, 7, entry), 30) << entry;
        EXPECT_EQ(row(file_after, 7, entry), 0) << entry;
        EXPECT_GT(row(file_after, 0, entry), 30) << entry;
    }
    auto option_row = [&](int colour, int entry) {
        const int y = entry_y(entry);
        return option_before.count(colour, 170, y - 5, 290, y + 5);
    };
    for (int entry : {1, 2, 3, 5}) {  // Split, Restack, Run Tile Completion, the tile set
        EXPECT_EQ(option_row(0, entry), 0) << entry;
        EXPECT_GT(option_row(7, entry), 30) << entry;
    }
    EXPECT_GT(option_row(0, 7), 30);  // "  Bar Menu Popdown On  "
}

// Redo: after [!], "  Redo Pair" in the Option menu and Ctrl+Y take the pair
// again, shown as any removal; another pair taken ends the redo list, and
// Ctrl+Y then changes nothing.  Undo counts and moves stay as the log counts
// them (a redo is a move).  The entry is enabled only while there is a pair
// to redo.
TEST_F(KestrinScreen, RedoAfterUndo) {
    // Another pair of game 25 than 139 and 136, free from the start.
    kestrin::Game g;
    vmem::Random random{kClearedGame};
    g.random = &random;
    kestrin::deal_layout(g);
    const kestrin::PositionText pairs = kestrin::candidate_pairs(g.board);
    int other[2] = {0, 0};
    for (std::size_t i = 0; i + 1 < pairs.size() && other[0] == 0; i += 2) {
        const bool shares = pairs[i] == 139 || pairs[i] == 136 || pairs[i + 1] == 139 || pairs[i + 1] == 136;
        if (!shares) other[0] = pairs[i], other[1] = pairs[i + 1];
    }
    ASSERT_NE(other[0], 0);

    const std::string undo = "click left " + point(432, 280);
    Script s;
    start(s);
    choose(s, kOptionTitleX, 10);  // "  Game Logging On"
    enter_game(s, kClearedGame);
    s.then(100, "snapshot start.png");
    s.then(200, "click left " + tile(139));
    s.then(300, "click left " + tile(136));
    s.then(300, "move 600 200");
    s.then(300, "snapshot taken.png");
    s.then(100, "move " + point(kOptionTitleX, 8));
    s.then(300, "snapshot menu_before.png");
    s.then(100, "click left 600 200");
    s.then(300, undo);
    s.then(300, "move 600 200");
    s.then(300, "snapshot undone.png");
    s.then(100, "move " + point(kOptionTitleX, 8));
    s.then(300, "snapshot menu_undone.png");
    s.then(100, "click left " + point(kOptionTitleX + 20, entry_y(kRedoEntry)));
    s.then(300, "move 600 200");
    s.then(300, "snapshot redone_by_menu.png");
    s.then(100, undo);
    s.then(300, "key Y ctrl");
    s.then(300, "move 600 200");
    s.then(300, "snapshot redone_by_key.png");
    s.then(100, undo);
    s.then(300, "click left " + tile(other[0]));
    s.then(300, "click left " + tile(other[1]));
    s.then(300, "move 600 200");
    s.then(300, "snapshot other.png");
    s.then(100, "key Y ctrl");
    s.then(300, "snapshot after_key.png");
    s.then(100, "move " + point(kOptionTitleX, 8));
    s.then(300, "snapshot menu_after.png");
    s.then(100, "click left 600 200");
    s.then(300, "quit");
    const Played r = run_kestrin(s);
    ASSERT_EQ(r.outcome.code, 0) << r.outcome.err;

    auto board = [](const Snapshot& shot) { return shot.block(134, 40, 350, 258); };
    const Snapshot start_shot = snapshot(r, "start.png");
    const Snapshot taken = snapshot(r, "taken.png");
    EXPECT_NE(board(taken), board(start_shot));
    EXPECT_EQ(board(snapshot(r, "undone.png")), board(start_shot));
    EXPECT_EQ(board(snapshot(r, "redone_by_menu.png")), board(taken));
    EXPECT_EQ(board(snapshot(r, "redone_by_key.png")), board(taken));
    const Snapshot other_shot = snapshot(r, "other.png");
    EXPECT_NE(board(other_shot), board(start_shot));
    EXPECT_NE(board(other_shot), board(taken));
    EXPECT_EQ(board(snapshot(r, "after_key.png")), board(other_shot));

    // The entry's row: black while there is a pair to redo, grey otherwise.
    auto redo_row = [](const Snapshot& shot, int colour) {
        const int y = entry_y(kRedoEntry);
        return shot.count(colour, 170, y - 5, 290, y + 5);
    };
    EXPECT_GT(redo_row(snapshot(r, "menu_undone.png"), 0), 30);
    for (const char* name : {"menu_before.png", "menu_after.png"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(redo_row(snapshot(r, name), 0), 0);
        EXPECT_GT(redo_row(snapshot(r, name), 7), 30);
    }

    // 1 pair, 3 undos, 2 redos, 1 other pair: 7 moves, 3 undos.
    const std::vector<std::string> log = lines(r.file("KESTRIN.LOG"));
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[2].substr(42, 7), "      3");
    EXPECT_EQ(log[2].substr(49, 7), "      7");
}

// A tile dragged with the right button shows where it was dropped; Restack
// puts it back home.
TEST_F(KestrinScreen, RestackAfterADrag) {
    const kestrin::Point home = kestrin::home_point(144);
    const int grab_x = home.x + 10, grab_y = home.y + 11;
    const int drop_x = 560, drop_y = 60;
    Script s;
    start(s);
    s.then(100, "snapshot before.png");
    s.then(100, "press right " + point(grab_x, grab_y));
    s.then(100, "move " + point(400, 100));
    s.then(100, "move " + point(drop_x, drop_y));
    s.then(100, "release right " + point(drop_x, drop_y));
    s.then(300, "move " + point(600, 200));
    s.then(100, "snapshot dragged.png");
    choose(s, kOptionTitleX, 2);  // "  Restack Layers"
    s.then(600, "snapshot restacked.png");
    s.then(100, "quit");
    const Played r = run_kestrin(s);
    ASSERT_EQ(r.outcome.code, 0) << r.outcome.err;
    const Snapshot before = snapshot(r, "before.png");
    const Snapshot dragged = snapshot(r, "dragged.png");
    const Snapshot restacked = snapshot(r, "restacked.png");
    const int nx = drop_x - (grab_x - home.x), ny = drop_y - (grab_y - home.y);
    const auto tile_pixels = before.block(home.x, home.y, 21, 23);
    // Rows 4 to 17 are the tile's own across its width; its corners show
    // what lies under it.
    EXPECT_EQ(dragged.block(nx, ny + 4, 21, 14), before.block(home.x, home.y + 4, 21, 14));
    EXPECT_NE(dragged.block(home.x, home.y, 21, 23), tile_pixels);
    EXPECT_EQ(restacked.block(home.x, home.y, 21, 23), tile_pixels);
    EXPECT_EQ(restacked.block(nx, ny, 21, 23), before.block(nx, ny, 21, 23));
}

// Quit from the File menu never writes the autosave; Ctrl-Break does when
// the option is on and a pair was taken; a second Ctrl-Break before Quit
// gets to it ends the program with its banner.  Ctrl-Break stops Run Tile
// Completion as any key does.
TEST_F(KestrinScreen, QuitAndCtrlBreak) {
    enum class End { menu_quit, ctrl_break, two_breaks, break_in_search };
    struct Case {
        const char* name;
        End end;
        int code;
        bool autosave;
    };
    for (const Case& c : {Case{"menu quit", End::menu_quit, 0, false}, Case{"Ctrl-Break", End::ctrl_break, 0, true},
                          Case{"two Ctrl-Breaks", End::two_breaks, 1, false},
                          Case{"Ctrl-Break during the search", End::break_in_search, 0, true}}) {
        SCOPED_TRACE(c.name);
        Script s;
        start(s);
        choose(s, kOptionTitleX, 9);  // "  Ctrl-Break AutoSave On"
        if (c.end == End::break_in_search) {
            // The search of game 1 would keep the board busy for an hour.
            enter_game(s, 1);
            choose(s, kOptionTitleX, 3);
            s.then(600, "click left " + point(352, 205));
            s.then(2000, "key Pause ctrl");
        } else {
            enter_game(s, kClearedGame);
            s.then(200, "click left " + tile(139));
            s.then(300, "click left " + tile(136));
        }
        switch (c.end) {
        case End::menu_quit:
            choose(s, kFileTitleX, 8);  // "Quit"
            break;
        case End::ctrl_break:
            s.then(500, "key Pause ctrl");
            break;
        case End::two_breaks:
            // Both arrive while a new game is dealt, before Quit runs.
            choose(s, kFileTitleX, 1);  // "Start New Game"
            s.then(300, "key Pause ctrl");
            s.then(100, "key Pause ctrl");
            break;
        case End::break_in_search:
            break;
        }
        s.then(5000, "quit");
        const Played r = run_kestrin(s);
        EXPECT_EQ(r.outcome.code, c.code) << r.outcome.err;
        EXPECT_EQ(r.has("KESTRIN.SAV"), c.autosave);
        if (c.autosave) {
            // The pairs taken are in the saved history.
            const std::string saved = r.file("KESTRIN.SAV");
            ASSERT_EQ(saved.size(), 170u);
            EXPECT_GT(static_cast<unsigned char>(saved[20]), 0);
        }
        if (c.end == End::two_breaks) {
            EXPECT_NE(r.outcome.out.find("Kestrin"), std::string::npos) << r.outcome.out;
        }
    }
}

// The game number prompt: the box gives way to it, its cells show the entry
// (Enter and letters are refused), the pointer stays hidden until the mouse
// moves, and OK deals the number typed.
TEST_F(KestrinScreen, GameNumberPrompt) {
    Script s;
    start(s);
    s.then(300, "click left " + point(600, 340));  // the game number box, beside the prompt
    s.then(600, "key Backspace");
    for (int i = 0; i < 10; ++i) s.then(60, "key Backspace");
    for (const char* key : {"2", "5", "Enter", "A"}) s.then(60, std::string("key ") + key);
    s.then(300, "snapshot prompt.png");
    s.then(100, "move " + point(590, 300));
    s.then(300, "snapshot moved.png");
    s.then(100, "click left " + point(430, 310));
    s.then(3000, "move " + point(600, 200));
    s.then(100, "snapshot dealt.png");
    s.then(100, "quit");
    const Played r = run_kestrin(s);
    ASSERT_EQ(r.outcome.code, 0) << r.outcome.err;
    // The desktop's checks where nothing lies over it.
    auto desktop = [](const Snapshot& shot, int x1, int y1, int x2, int y2) {
        for (int y = y1; y <= y2; ++y) {
            for (int x = x1; x < x2; ++x) {
                if (shot.at(x, y) == shot.at(x + 1, y)) return false;
            }
        }
        return true;
    };
    const Snapshot prompt = snapshot(r, "prompt.png");
    const Snapshot moved = snapshot(r, "moved.png");
    const Snapshot dealt = snapshot(r, "dealt.png");
    // The box is hidden and the pointer over it is not drawn.
    EXPECT_TRUE(desktop(prompt, 565, 320, 624, 347));
    EXPECT_FALSE(desktop(dealt, 565, 320, 624, 347));
    // Eleven cells from (411, 270), 13 pixels apart: nine blank, then 2, 5.
    EXPECT_EQ(prompt.at(411, 270), platform::standard_palette(0));
    for (int i = 0; i < 11; ++i) {
        const int x = 411 + 13 * i;
        EXPECT_EQ(prompt.at(x + 5, 271), platform::standard_palette(15)) << i;
        EXPECT_EQ(prompt.count(0, x + 1, 271, x + 9, 282) > 0, i >= 9) << i;
    }
    // Once the mouse moves the pointer shows where it is.
    EXPECT_TRUE(desktop(prompt, 585, 295, 620, 315));
    EXPECT_FALSE(desktop(moved, 585, 295, 620, 315));
}

// A number outside the game numbers' range is refused and the prompt stays
// open (instead of dealing game 0); a number in range then deals.
TEST_F(KestrinScreen, GameNumberOutOfRangeIsRefused) {
    Script s;
    start(s);
    s.then(300, "click left " + point(600, 340));
    s.then(600, "key Backspace");
    for (int i = 0; i < 10; ++i) s.then(60, "key Backspace");
    for (int i = 0; i < 11; ++i) s.then(60, "key 9");
    s.then(100, "click left " + point(430, 310));
    s.then(1000, "snapshot refused.png");
    for (int i = 0; i < 11; ++i) s.then(60, "key Backspace");
    for (const char* key : {"2", "5"}) s.then(60, std::string("key ") + key);
    s.then(100, "click left " + point(430, 310));
    s.then(3000, "move " + point(600, 200));
    s.then(100, "snapshot dealt.png");
    s.then(100, "quit");
    const Played r = run_kestrin(s);
    ASSERT_EQ(r.outcome.code, 0) << r.outcome.err;
    // The prompt still open, the nines in its cells.
    const Snapshot refused = snapshot(r, "refused.png");
    for (int i = 0; i < 11; ++i) {
        const int x = 411 + 13 * i;
        EXPECT_EQ(refused.at(x + 5, 271), platform::standard_palette(15)) << i;
        EXPECT_GT(refused.count(0, x + 1, 271, x + 9, 282), 0) << i;
    }
    // Then game 25, as when it is entered at once.
    Script direct;
    start(direct);
    enter_game(direct, 25);
    direct.then(100, "snapshot dealt.png");
    direct.then(100, "quit");
    const Played d = run_kestrin(direct);
    ASSERT_EQ(d.outcome.code, 0) << d.outcome.err;
    EXPECT_EQ(snapshot(r, "dealt.png").block(134, 40, 350, 258), snapshot(d, "dealt.png").block(134, 40, 350, 258));
}

// A headless run whose script is over ends as by Quit wherever the program
// waits: in a menu, in a window of the toolkit, with a key left unread.
TEST_F(KestrinScreen, ScriptOverEndsTheRun) {
    enum class Left { menu, window, key };
    for (Left left : {Left::menu, Left::window, Left::key}) {
        SCOPED_TRACE(static_cast<int>(left));
        Script s;
        start(s);
        choose(s, kOptionTitleX, 10);  // "  Game Logging On"
        enter_game(s, kClearedGame);
        s.then(200, "click left " + tile(139));
        s.then(300, "click left " + tile(136));
        switch (left) {
        case Left::menu:
            s.then(300, "move " + point(kOptionTitleX, 8));
            break;
        case Left::window:
            choose(s, kOptionTitleX, 13);  // "  Set Sound Duration "
            break;
        case Left::key:
            s.then(300, "click left " + tile(32));  // blocked: the message waits for a button
            s.then(600, "key Escape");
            break;
        }
        const Played r = run_kestrin(s);
        EXPECT_EQ(r.outcome.code, 0) << r.outcome.err;
        // The game left gets its log line.
        const std::vector<std::string> log = lines(r.file("KESTRIN.LOG"));
        ASSERT_EQ(log.size(), 3u);
        EXPECT_EQ(log[2].substr(56), "    N/A\r");
    }
}

// The same at the title box, before any game, and in the game number
// prompt: a key the box does not read, a button held, a drag held, a key
// left with no more to come.
TEST_F(KestrinScreen, ScriptOverAtTheTitleBoxEndsTheRun) {
    struct Case {
        const char* name;
        Script script;
    };
    Script prompt;
    start(prompt);
    prompt.then(300, "click left " + point(600, 340));
    prompt.then(600, "key 7");
    const Case cases[] = {
        {"a key", Script().at(1, "key a")},
        {"the left button held", Script().at(1, "press left " + point(200, 100))},
        {"a drag held", Script().at(1, "press right " + point(200, 100))},
        {"a key typed in the game number prompt", prompt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Played r = run_kestrin(c.script);
        EXPECT_EQ(r.outcome.code, 0) << r.outcome.err;
        EXPECT_FALSE(r.has("KESTRIN.SAV"));
    }
}

// Clicks whose press and release come at the same moment (a touchpad tap)
// are clicks: the title box's OK deals the first game, the [?] button shows
// a hint with its remove button at (375, 270)-(411, 290).
TEST_F(KestrinScreen, ClicksWhosePressAndReleaseComeTogether) {
    Script s;
    s.at(400, "snapshot title.png");
    s.at(500, "press left " + point(390, 193)).at(500, "release left " + point(390, 193));
    s.at(4000, "move " + point(600, 200));
    s.then(100, "snapshot dealt.png");
    s.then(100, "press left " + point(462, 280)).then(0, "release left " + point(462, 280));
    s.then(100, "snapshot hint.png");
    s.then(100, "quit");
    const Played r = run_kestrin(s);
    ASSERT_EQ(r.outcome.code, 0) << r.outcome.err;
    const Snapshot title = snapshot(r, "title.png"), dealt = snapshot(r, "dealt.png"), hint = snapshot(r, "hint.png");
    // The box's title, above its OK and away from the pointer.
    EXPECT_NE(title.block(110, 62, 321, 109), dealt.block(110, 62, 321, 109)) << "the title box stayed";
    EXPECT_NE(dealt.block(375, 270, 37, 21), hint.block(375, 270, 37, 21)) << "no hint";
}

// A headless run takes its time of day from its virtual clock: the first
// game, seeded from it, is the same on every run, and another with
// --clock-start.
TEST_F(KestrinScreen, TheFirstGameComesFromTheVirtualClock) {
    Script s;
    start(s);
    s.then(100, "snapshot dealt.png");
    s.then(100, "quit");
    const Played first = run_kestrin(s), again = run_kestrin(s);
    const Played later = run_kestrin_in(new_folder(), s, "--clock-start 07:30");
    for (const Played* r : {&first, &again, &later}) ASSERT_EQ(r->outcome.code, 0) << r->outcome.err;
    const Snapshot a = snapshot(first, "dealt.png"), b = snapshot(again, "dealt.png"), c = snapshot(later, "dealt.png");
    EXPECT_EQ(a.image.pixels, b.image.pixels);
    EXPECT_NE(a.block(134, 40, 350, 258), c.block(134, 40, 350, 258));
}

}  // namespace
}  // namespace kestrin_session
