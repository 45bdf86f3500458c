// The tile solitaire's files end to end: saving and loading through the file
// window with forward play, files that are not saved games, the player name
// dialog and the options file, the help pages, and Winnable Games Only.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/kestrin_session.hpp"
#include "kestrin/exact_solver.hpp"
#include "kestrin/game.hpp"
#include "kestrin/saved_game.hpp"
#include "kestrin/winnable_games.hpp"

namespace kestrin_session {
namespace {

// File menu entries.
constexpr int kNewGameEntry = 1, kLoadEntry = 3, kSaveEntry = 4, kNameEntry = 6;
// Option menu entries.
constexpr int kAlphabetEntry = 5, kWinnableEntry = 15;

// The file window at (120, 75): its name field, its OK and the rows of its
// list, 12 pixels apart (folders first, then the files, by name).
constexpr int kFileX = 120, kFileY = 75;
std::string name_field() { return point(kFileX + 190, kFileY + 26); }
std::string file_ok() { return point(kFileX + 220, kFileY + 98); }
std::string file_row(int row) { return point(kFileX + 60, kFileY + 29 + 12 * row); }

// The dialog panel's OK.
const std::string kDialogOk = point(352, 205);

void type(Script& s, const std::string& keys) {
    for (char c : keys) s.then(60, c == '.' ? std::string("key Period") : "key " + std::string(1, c));
}

// "Save current Game" under a name typed into the file window.
void save_as(Script& s, const std::string& name) {
    choose(s, kFileTitleX, kSaveEntry);
    s.then(1000, "click left " + name_field());
    s.then(200, "move 600 200");
    type(s, name);
    s.then(100, "key Enter");
    s.then(300, "click left " + file_ok());
    // The save is confirmed for a moment.
    s.then(1800, "move 600 200");
}

// "Load Game" of the file in the list's row; the game is dealt.
void load_row(Script& s, int row) {
    choose(s, kFileTitleX, kLoadEntry);
    s.then(1000, "click left " + file_row(row));
    s.then(300, "click left " + file_ok());
    s.then(4000, "move 600 200");
}

void click_pair(Script& s, int a, int b) {
    s.then(300, "click left " + tile(a));
    s.then(300, "click left " + tile(b));
    s.then(300, "move 600 200");
}

kestrin::SavedGame saved(const Played& r, const std::string& name) {
    const kestrin::LoadResult read = kestrin::read_saved_game(r.dir / name);
    EXPECT_EQ(read.error, kestrin::LoadError::None) << name;
    return read.saved;
}

std::vector<std::uint8_t> history_of(const kestrin::SavedGame& g) {
    const auto h = g.history.view();
    return {h.begin(), h.end()};
}

// The board frame with the TILES and MOVES boxes in it.
std::vector<std::uint32_t> board(const Snapshot& s) { return s.block(134, 40, 350, 258); }

// Pixels of the colour in the dialog panel's text.
int dialog_text(const Snapshot& s, int colour) { return s.count(colour, 100, 100, 387, 190); }

// Three pairs taken by clicks, saved, another game started, the save loaded
// with forward play: the same board, game number and history as saved.
TEST_F(KestrinScreen, SaveAnotherGameThenLoadWithForwardPlay) {
    Script s;
    start(s);
    enter_game(s, kClearedGame);
    // The first pairs of a line that clears game 25.
    click_pair(s, 88, 106);
    click_pair(s, 136, 139);
    click_pair(s, 100, 137);
    s.then(300, "snapshot saved.png");
    save_as(s, "mygame");
    choose(s, kFileTitleX, kNewGameEntry);
    s.then(4000, "snapshot other.png");
    load_row(s, 0);
    s.then(100, "snapshot question.png");
    s.then(100, "click left " + kDialogOk);
    s.then(2000, "move 600 200");
    s.then(100, "snapshot loaded.png");
    s.then(100, "quit");
    const Played r = run_kestrin(s);
    ASSERT_EQ(r.outcome.code, 0) << r.outcome.err;

    // The name typed without a dot gets ".sav".
    ASSERT_TRUE(r.has("mygame.sav"));
    EXPECT_EQ(r.file("mygame.sav").size(), kestrin::kSaveRecordSize);
    const kestrin::SavedGame game = saved(r, "mygame.sav");
    EXPECT_EQ(game.game_number, kClearedGame);
    EXPECT_EQ(game.player_name, "PCUSER");
    EXPECT_EQ(history_of(game), (std::vector<std::uint8_t>{100, 137, 136, 139, 88, 106}));

    const Snapshot at_save = snapshot(r, "saved.png");
    const Snapshot other = snapshot(r, "other.png");
    const Snapshot question = snapshot(r, "question.png");
    const Snapshot loaded = snapshot(r, "loaded.png");
    EXPECT_NE(board(other), board(at_save));
    EXPECT_GT(dialog_text(question, 0), 300);   // "Forward play allows a game to" ...
    EXPECT_EQ(board(loaded), board(at_save));
    EXPECT_EQ(loaded.block(520, 320, 105, 28), at_save.block(520, 320, 105, 28));   // the game number
}

// Twenty pairs of a line that clears game 25, saved as this program would
// in `dir` as "twenty.sav".
kestrin::SavedGame save_twenty_pairs(const fs::path& dir) {
    kestrin::Game g;
    vmem::Random random{static_cast<std::uint32_t>(kClearedGame)};
    g.random = &random;
    kestrin::deal_layout(g);
    kestrin::ExactSolver solver(14);
    const kestrin::SolverAnswer answer = solver.solve(g.board, {});
    EXPECT_EQ(answer.verdict, kestrin::Verdict::winnable);
    kestrin::SavedGame twenty;
    twenty.player_name = "PCUSER";
    twenty.game_number = kClearedGame;
    for (int pair = 0; pair < 20; ++pair) {
        EXPECT_TRUE(twenty.history.push_front(answer.line[2 * pair], answer.line[2 * pair + 1]));
    }
    const kestrin::SaveRecord record = kestrin::encode_saved_game(twenty);
    std::ofstream(dir / "twenty.sav", std::ios::binary)
        .write(reinterpret_cast<const char*>(record.data()), static_cast<std::streamsize>(record.size()));
    return twenty;
}

// A key pressed while forward play runs stops it: the oldest pairs are on
// the board again, the newer ones are not.
TEST_F(KestrinScreen, AKeyInterruptsForwardPlay) {
    const fs::path dir = new_folder();
    const kestrin::SavedGame twenty = save_twenty_pairs(dir);

    Script s;
    start(s);
    load_row(s, 0);
    s.then(100, "click left " + kDialogOk);
    s.then(90, "key A");
    s.then(1000, "move 600 200");
    save_as(s, "after");
    s.then(100, "quit");
    const Played r = run_kestrin_in(dir, s);
    ASSERT_EQ(r.outcome.code, 0) << r.outcome.err;
    const std::vector<std::uint8_t> all = history_of(twenty);
    const std::vector<std::uint8_t> played = history_of(saved(r, "after.sav"));
    ASSERT_GT(played.size(), 0u);
    ASSERT_LT(played.size(), all.size());
    EXPECT_EQ(played, std::vector<std::uint8_t>(all.end() - static_cast<std::ptrdiff_t>(played.size()), all.end()));
}

// Forward play takes a pair every tenth of a second, so that it can be
// watched and stopped: a key half a second in leaves the rest unplayed.
TEST_F(KestrinScreen, ForwardPlayGoesAtAPaceAKeyCanStop) {
    const fs::path dir = new_folder();
    save_twenty_pairs(dir);

    Script s;
    start(s);
    load_row(s, 0);
    s.then(100, "click left " + kDialogOk);
    s.then(550, "key A");
    s.then(1000, "move 600 200");
    save_as(s, "after");
    s.then(100, "quit");
    const Played r = run_kestrin_in(dir, s);
    ASSERT_EQ(r.outcome.code, 0) << r.outcome.err;
    const std::size_t pairs = history_of(saved(r, "after.sav")).size() / 2;
    EXPECT_GE(pairs, 4u);
    EXPECT_LE(pairs, 7u);
}

// "Save current Game" confirms the save on the dialog panel for a moment.
TEST_F(KestrinScreen, SavingShowsABriefConfirmation) {
    Script s;
    start(s);
    enter_game(s, kClearedGame);
    click_pair(s, 136, 139);
    s.then(100, "snapshot before.png");
    choose(s, kFileTitleX, kSaveEntry);
    s.then(1000, "click left " + name_field());
    s.then(200, "move 600 200");
    type(s, "kept");
    s.then(100, "key Enter");
    s.then(300, "click left " + file_ok());
    s.then(700, "snapshot box.png");
    s.then(1400, "move 600 200");
    s.then(100, "snapshot gone.png");
    s.then(100, "quit");
    const Played r = run_kestrin(s);
    ASSERT_EQ(r.outcome.code, 0) << r.outcome.err;
    EXPECT_TRUE(r.has("kept.sav"));
    const Snapshot before = snapshot(r, "before.png"), box = snapshot(r, "box.png"), gone = snapshot(r, "gone.png");
    // The panel's text: "THE GAME IS SAVED IN THE FILE", "kept.sav".
    EXPECT_NE(box.block(90, 80, 311, 161), before.block(90, 80, 311, 161));
    EXPECT_GT(dialog_text(box, 0), 100);
    EXPECT_EQ(gone.block(90, 80, 311, 161), before.block(90, 80, 311, 161));
}

// A file that is not a saved game: loading it shows the file error box and
// leaves the board; saving over it shows the box and leaves the file.
TEST_F(KestrinScreen, AFileThatIsNotASavedGameIsRefused) {
    const fs::path dir = new_folder();
    const std::string notes = "Milk, bread, a saved game this is not.\n";
    std::ofstream(dir / "notes.sav") << notes;
    Script s;
    start(s);
    enter_game(s, kClearedGame);
    click_pair(s, 136, 139);
    s.then(300, "snapshot before.png");
    choose(s, kFileTitleX, kLoadEntry);
    s.then(1000, "click left " + file_row(0));
    s.then(300, "click left " + file_ok());
    s.then(1000, "snapshot load_refused.png");
    s.then(100, "click left " + kDialogOk);
    s.then(1000, "move 600 200");
    s.then(100, "snapshot after_load.png");
    choose(s, kFileTitleX, kSaveEntry);
    s.then(1000, "click left " + file_row(0));
    s.then(300, "click left " + file_ok());
    s.then(1000, "snapshot save_refused.png");
    s.then(100, "click left " + kDialogOk);
    s.then(1000, "quit");
    const Played r = run_kestrin_in(dir, s);
    ASSERT_EQ(r.outcome.code, 0) << r.outcome.err;
    EXPECT_EQ(r.file("notes.sav"), notes);
    for (const char* name : {"load_refused.png", "save_refused.png"}) {
        EXPECT_GT(dialog_text(snapshot(r, name), 4), 300) << name;   // the red lines
    }
    EXPECT_EQ(board(snapshot(r, "after_load.png")), board(snapshot(r, "before.png")));
    int saves = 0;
    for (const auto& e : fs::directory_iterator(dir)) saves += e.path().extension() == ".sav" ? 1 : 0;
    EXPECT_EQ(saves, 1);
}

// The name dialog: the name typed (lower case taken as capitals, an eighth
// letter refused) is the player name, and the options file is written with
// the settings in force; the next run reads it.
TEST_F(KestrinScreen, TheNameDialogWritesTheOptionsFile) {
    Script s;
    start(s);
    choose(s, kOptionTitleX, 10);   // "  Game Logging On"
    choose(s, kFileTitleX, kNameEntry);
    s.then(1500, "key Backspace");
    for (int i = 0; i < 6; ++i) s.then(60, "key Backspace");
    type(s, "kestrelx");
    s.then(300, "snapshot dialog.png");
    s.then(100, "click left " + point(450, 186));
    s.then(1500, "move 600 200");
    s.then(100, "snapshot named.png");
    s.then(100, "quit");
    const Played first = run_kestrin(s);
    ASSERT_EQ(first.outcome.code, 0) << first.outcome.err;
    const std::string options = first.file("KESTRIN.USR");
    ASSERT_EQ(options.size(), 29u);
    EXPECT_EQ(options.substr(0, 8), "\x07KESTREL");
    EXPECT_EQ(options[28], 1);   // game logging
    // The seventh cell holds the last letter; the title is above the cells.
    const Snapshot dialog = snapshot(first, "dialog.png");
    EXPECT_GT(dialog.count(0, 433, 113, 470, 147), 30);
    EXPECT_GT(dialog.count(1, 170, 85, 490, 105), 200);

    Script again;
    again.at(500, "snapshot start.png");
    again.then(100, "quit");
    const Played second = run_kestrin_in(first.dir, again);
    ASSERT_EQ(second.outcome.code, 0) << second.outcome.err;
    EXPECT_EQ(second.file("KESTRIN.USR"), options);
    EXPECT_EQ(snapshot(second, "start.png").block(445, 320, 71, 21), snapshot(first, "named.png").block(445, 320, 71, 21));
}

// The help pages: paged with NEXT and LAST, closed with CANCEL.  Page 2
// shows the oriental tiles while the alphabet set is in force; while the
// window is open the clock stands still and the new-game button and the
// menu bar do nothing.
TEST_F(KestrinScreen, HelpPages) {
    const std::string next = point(581, 320), last = point(531, 320), cancel = point(481, 320);
    Script s;
    start(s);
    enter_game(s, kClearedGame);
    choose(s, kOptionTitleX, kAlphabetEntry);
    s.then(500, "move 600 200");
    s.then(100, "snapshot board.png");
    save_as(s, "before");
    choose(s, kKestrinTitleX, 1);
    s.then(1500, "snapshot page1.png");
    for (int page = 2; page <= 5; ++page) {
        s.then(100, "click left " + next);
        s.then(600, "snapshot page" + std::to_string(page) + ".png");
    }
    s.then(100, "click left " + last);
    s.then(600, "snapshot page4_again.png");
    // The new-game button below the window, the File menu above it.
    s.then(100, "click left " + point(30, 338));
    s.then(3000, "move " + point(kFileTitleX, 8));
    s.then(500, "click left " + point(kFileTitleX + 20, entry_y(kNewGameEntry)));
    s.then(5000, "click left " + cancel);
    s.then(1000, "move 600 200");
    s.then(100, "snapshot closed.png");
    save_as(s, "after");
    s.then(100, "quit");
    const Played r = run_kestrin(s);
    ASSERT_EQ(r.outcome.code, 0) << r.outcome.err;

    std::vector<Snapshot> pages;
    for (int page = 1; page <= 5; ++page) pages.push_back(snapshot(r, "page" + std::to_string(page) + ".png"));
    auto button_there = [](const Snapshot& shot, int x) { return shot.count(7, x, 315, x + 33, 325) > 100; };
    for (int page = 1; page <= 5; ++page) {
        SCOPED_TRACE(page);
        const Snapshot& shot = pages[static_cast<std::size_t>(page - 1)];
        EXPECT_GT(shot.count(2, 200, 28, 440, 55), 100);   // the green title
        EXPECT_TRUE(button_there(shot, 466));              // CANCEL
        EXPECT_EQ(button_there(shot, 516), page > 1);      // LAST
        EXPECT_EQ(button_there(shot, 566), page < 5);      // NEXT
        if (page > 1) {
            EXPECT_NE(shot.block(15, 25, 610, 280), pages[static_cast<std::size_t>(page - 2)].block(15, 25, 610, 280));
        }
    }
    // Blue characters of the oriental faces; the alphabet set has none.
    EXPECT_GT(pages[1].count(1, 15, 100, 624, 300), 200);
    EXPECT_EQ(pages[0].count(1, 15, 100, 624, 300), 0);
    EXPECT_EQ(snapshot(r, "page4_again.png").block(15, 25, 610, 280), pages[3].block(15, 25, 610, 280));

    // Closed: the board as it was, the same game, the clock on from where it
    // stood (from the first save to the second it ran about four seconds;
    // the help window was open for more than twelve).
    EXPECT_EQ(board(snapshot(r, "closed.png")), board(snapshot(r, "board.png")));
    const kestrin::SavedGame before = saved(r, "before.sav");
    const kestrin::SavedGame after = saved(r, "after.sav");
    EXPECT_EQ(after.game_number, before.game_number);
    EXPECT_LE(after.elapsed_seconds - before.elapsed_seconds, 6);
}

// Winnable Games Only: from game 2, whose next game cannot be cleared, Start
// New Game goes on to the first game the solver shows winnable.  The
// setting is written at once and read by the next run.
TEST_F(KestrinScreen, WinnableGamesOnly) {
    kestrin::Game g;
    vmem::Random random{2};
    g.random = &random;
    kestrin::deal_layout(g);
    const auto plain_next = static_cast<std::int32_t>(random.state);
    const auto winnable = kestrin::first_winnable_game(plain_next);
    ASSERT_TRUE(winnable.has_value());
    ASSERT_NE(winnable->game_number, plain_next);

    auto script = [](bool switch_on, const std::string& name) {
        Script s;
        start(s);
        enter_game(s, 2);
        if (switch_on) choose(s, kOptionTitleX, kWinnableEntry);
        choose(s, kFileTitleX, kNewGameEntry);
        s.then(4000, "move 600 200");
        save_as(s, name);
        s.then(100, "quit");
        return s;
    };
    const Played first = run_kestrin(script(true, "first"));
    ASSERT_EQ(first.outcome.code, 0) << first.outcome.err;
    EXPECT_EQ(first.file(kestrin::kWinnableOnlyFileName), "1\r\n");
    const std::int32_t dealt = saved(first, "first.sav").game_number;
    EXPECT_EQ(dealt, winnable->game_number);
    const test_support::Outcome analysed =
        test_support::run(std::string(KESTRIN_EXE) + " --analyse " + std::to_string(dealt));
    EXPECT_EQ(analysed.out.substr(0, analysed.out.find('\n')), "winnable");

    const Played second = run_kestrin_in(first.dir, script(false, "second"));
    ASSERT_EQ(second.outcome.code, 0) << second.outcome.err;
    EXPECT_EQ(saved(second, "second.sav").game_number, dealt);
    EXPECT_EQ(second.file("KESTRIN.USR").size(), 29u);
}

}  // namespace
}  // namespace kestrin_session
