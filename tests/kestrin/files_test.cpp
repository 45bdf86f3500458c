/*
 * Exercises the program's files: the 170-byte saved game, the 29-byte options file and the game
 * log. Saved games are written with save_game, read back with read_saved_game or
 * decode_saved_game, and rebuilt by start_saved_game followed by forward_play, which replays the
 * stored pairs through the rules. Records and option files are damaged one byte at a time, and
 * each case is checked for the error it must give. The play helper deals a game and removes the
 * first candidate pair a given number of times, so every test starts from a touched game of a
 * known number.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <vector>

#include "kestrin/entries.hpp"
#include "kestrin/game_log.hpp"
#include "kestrin/options.hpp"
#include "kestrin/saved_game.hpp"
#include "platform/io_codes.hpp"
#include "recording_effects.hpp"

namespace {

namespace fs = std::filesystem;
using kestrin::Game;

// Reads the whole file as raw bytes; a missing file yields an empty vector.
std::vector<std::uint8_t> slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Overwrites the file with exactly these bytes, used to plant damaged or foreign files.
void spill(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A dealt game with the first candidate pair removed n times.
void play(Game& game, std::uint32_t number, int pairs) {
    // Static so the pointer stored in game.random stays valid after play returns; each call
    // reseeds it, so games dealt by earlier calls share the one generator.
    static vmem::Random random;
    random.state = number;
    game.random = &random;
    kestrin::start_game(game);
    for (int i = 0; i < pairs; ++i) {
        const auto c = kestrin::candidate_pairs(game.board);
        ASSERT_FALSE(c.empty());
        kestrin::remove_pair(game, c[0], c[1]);
    }
}

TEST(SavedGame, SaveLoadAndForwardPlayRebuildTheGame) {
    const auto dir = kestrin_test::scratch_dir("save_load");
    Game game;
    game.settings.player_name = "ZED";
    // Game 12345 with six pairs removed: 12 history bytes.
    play(game, 12345, 6);
    game.state.elapsed_seconds = 10;
    const auto saved_history = game.state.history;
    const auto saved_board = game.board;

    // The name is given without an extension; the written file gets ".sav".
    EXPECT_EQ(kestrin::save_game(game, dir / "mine"), kestrin::SaveResult::Saved);
    const auto bytes = slurp(dir / "mine.sav");
    ASSERT_EQ(bytes.size(), 170u);
    // The record opens with a length byte of 7 and a seven-byte signature; the player name's
    // length follows at offset 8.
    EXPECT_EQ(bytes[0], 7);
    EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 8), "Garrett");
    EXPECT_EQ(bytes[8], 3);
    // The game number is stored low byte first at offsets 16 and 17.
    EXPECT_EQ(bytes[16], 12345 & 0xFF);
    EXPECT_EQ(bytes[17], 12345 >> 8);
    // Offset 20 holds the history length in bytes, and the history itself starts at 21.
    EXPECT_EQ(bytes[20], 12);
    EXPECT_EQ(bytes[21], saved_history.bytes[0]);
    EXPECT_EQ(bytes[166], 10);

    // Another game, then load with forward play.
    game.settings.player_name = "OTHER";
    // Another game is played first, so the load must replace the name, board and counters rather
    // than build on them.
    play(game, 777, 2);
    const auto loaded = kestrin::read_saved_game(dir / "mine.sav");
    ASSERT_EQ(loaded.error, kestrin::LoadError::None);
    kestrin::start_saved_game(game, loaded.saved);
    EXPECT_EQ(game.settings.player_name, "ZED");
    // The elapsed time comes back as 9, one less than the 10 saved.
    EXPECT_EQ(game.state.elapsed_seconds, 9);
    // Forward play returns the number of pairs it replayed: all six.
    EXPECT_EQ(kestrin::forward_play(game, loaded.saved.history), 6);
    EXPECT_EQ(game.state.game_number, 12345);
    EXPECT_EQ(std::vector<std::uint8_t>(game.state.history.view().begin(), game.state.history.view().end()),
              std::vector<std::uint8_t>(saved_history.view().begin(), saved_history.view().end()));
    EXPECT_EQ(game.board.present, saved_board.present);
    EXPECT_EQ(game.state.moves_count, 6);
    // Replayed pairs count as moves but not as hints or undos.
    EXPECT_EQ(game.state.hint_count, 0);
    EXPECT_EQ(game.state.undo_count, 0);
}

TEST(SavedGame, ForwardPlayStopsOnInput) {
    Game game;
    play(game, 5, 5);
    const auto history = game.state.history;
    kestrin_test::RecordingEffects fx;
    int tests = 0;
    // The first check for input finds none and each later check finds some, so the replay stops
    // early.
    fx.pending = [&] { return ++tests >= 2; };
    game.effects = &fx;
    vmem::Random random{5};
    game.random = &random;
    kestrin::start_game(game);
    fx.log.clear();
    // Only two pairs are replayed before the pending input stops forward play.
    EXPECT_EQ(kestrin::forward_play(game, history), 2);
    EXPECT_EQ(fx.log[0], "flush_keyboard");
    // The keyboard is flushed and the buttons cleared before anything else is logged.
    EXPECT_EQ(fx.log[1], "clear_buttons");
    // The oldest pairs were played first.
    EXPECT_EQ(game.state.history.bytes[0], history.bytes[history.size() - 4]);
    EXPECT_EQ(game.state.history.bytes[2], history.bytes[history.size() - 2]);
}

TEST(SavedGame, RecordsThisProgramCannotHaveWrittenAreRefused) {
    Game game;
    play(game, 4242, 3);
    kestrin::SavedGame good = kestrin::saved_game_of(game);
    const auto record = kestrin::encode_saved_game(good);
    ASSERT_EQ(kestrin::decode_saved_game(record).error, kestrin::LoadError::None);

    struct Case {
        const char* what;
        std::size_t offset;
        std::uint8_t value;
        kestrin::LoadError error;
    };
    // The oldest pair is at offsets 25 and 26.
    const std::uint8_t oldest = record[25];
    const Case cases[] = {
        {"foreign signature", 3, 'X', kestrin::LoadError::NotASavedGame},
        {"signature length", 0, 6, kestrin::LoadError::NotASavedGame},
        {"odd history length", 20, 5, kestrin::LoadError::BadHistory},
        {"history longer than 144", 20, 146, kestrin::LoadError::BadHistory},
        {"position 0", 21, 0, kestrin::LoadError::BadHistory},
        {"position 145", 22, 145, kestrin::LoadError::BadHistory},
        {"a pair of one tile twice", 26, oldest, kestrin::LoadError::BadHistory},
        {"a blocked tile (32 under nothing but held by 31 and 33)", 26, 32, kestrin::LoadError::BadHistory},
    };
    for (const Case& c : cases) {
        // Each case changes a single byte of an otherwise good record.
        auto bad = record;
        bad[c.offset] = c.value;
        EXPECT_EQ(kestrin::decode_saved_game(bad).error, c.error) << c.what;
    }
    // A record one byte short of 170 cannot be read.
    EXPECT_EQ(kestrin::decode_saved_game(std::span(record).first(169)).error, kestrin::LoadError::Unreadable);
    EXPECT_EQ(kestrin::read_saved_game("/nonexistent/x.sav").error, kestrin::LoadError::Unreadable);
    {
        // A FIFO or a folder named like a saved game is refused, never waited
        // on (the alarm ends a test that would hang).
        const fs::path fifo = fs::path(::testing::TempDir()) / ("zk_fifo_" + std::to_string(::getpid()) + ".sav");
        fs::remove(fifo);
        // The alarm ends the process if a read blocks on the FIFO, so a hang shows up as a failure
        // instead of a stuck test run.
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        ::alarm(10);
        EXPECT_EQ(kestrin::read_saved_game(fifo).error, kestrin::LoadError::Unreadable);
        EXPECT_EQ(kestrin::read_options(fifo).state, kestrin::OptionsFile::Missing);
        // A folder given as the file name is unreadable too.
        EXPECT_EQ(kestrin::read_saved_game(::testing::TempDir()).error, kestrin::LoadError::Unreadable);
        ::alarm(0);
        fs::remove(fifo);
    }

    // Forward play itself never takes a pair that is not on the board.
    kestrin::MoveHistory bogus;
    // The history itself accepts position 200, so only forward play stands between this pair and
    // the board.
    ASSERT_TRUE(bogus.push_front(200, 1));
    vmem::Random random{4242};
    game.random = &random;
    kestrin::start_game(game);
    // No pair is replayed and the history stays empty.
    EXPECT_EQ(kestrin::forward_play(game, bogus), 0);
    EXPECT_TRUE(game.state.history.empty());
}

TEST(SavedGame, SavingOverFilesAndTheAutosave) {
    const auto dir = kestrin_test::scratch_dir("save_over");
    Game game;
    game.directory = dir;
    play(game, 99, 1);

    // A file that is not a saved game is left alone.
    spill(dir / "notes.txt", {'h', 'e', 'l', 'l', 'o'});
    // A file that does not start with the signature is refused and keeps its five bytes.
    EXPECT_EQ(kestrin::save_game(game, dir / "notes.txt"), kestrin::SaveResult::NotASavedGame);
    EXPECT_EQ(slurp(dir / "notes.txt").size(), 5u);
    // A short file that begins with the signature is replaced.
    spill(dir / "old.sav", {7, 'G', 'a', 'r', 'r', 'e', 't', 't'});
    // A file that starts with the signature is taken as a saved game even when short, and is
    // replaced by a full record.
    EXPECT_EQ(kestrin::save_game(game, dir / "old.sav"), kestrin::SaveResult::Saved);
    EXPECT_EQ(slurp(dir / "old.sav").size(), 170u);
    EXPECT_EQ(kestrin::save_file_name("game"), fs::path("game.sav"));
    // An existing extension is kept; in the third case only the last path part counts, so the dot
    // in the folder name does not stop ".sav" being added.
    EXPECT_EQ(kestrin::save_file_name("game.x"), fs::path("game.x"));
    EXPECT_EQ(kestrin::save_file_name("dir.d/game"), fs::path("dir.d/game.sav"));
    // No temporary file is left behind.
    int files = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++files;
    // Only notes.txt and old.sav remain in the folder.
    EXPECT_EQ(files, 2);

    // Autosave: only with the option on and a pair removed.
    EXPECT_EQ(kestrin::autosave(game), std::nullopt);
    game.settings.ctrl_break_autosave = 1;
    game.state.untouched = true;
    EXPECT_EQ(kestrin::autosave(game), std::nullopt);
    EXPECT_FALSE(fs::exists(dir / "KESTRIN.SAV"));
    game.state.untouched = false;
    EXPECT_EQ(kestrin::autosave(game), 0);
    EXPECT_EQ(kestrin::read_saved_game(dir / "KESTRIN.SAV").error, kestrin::LoadError::None);
    // An exit whose autosave fails says so (the program prints it and ends
    // with code 1); an exit by the menu saves nothing and says nothing.
    game.directory = dir / "missing";
    // With the folder missing, an exit by the menu returns an empty message, while an exit with
    // true returns the text to print.
    EXPECT_EQ(kestrin::finish_session(game, false), "");
    EXPECT_EQ(kestrin::finish_session(game, true),
              "kestrin: the game was not saved to KESTRIN.SAV: the folder is missing\n");
}

TEST(Options, DefaultsRoundTripAndForeignFiles) {
    const auto dir = kestrin_test::scratch_dir("options");
    const auto file = dir / "KESTRIN.USR";
    // A missing file reads as Missing and changes nothing.
    EXPECT_EQ(kestrin::read_options(file).state, kestrin::OptionsFile::Missing);   // defaults stay

    kestrin::Settings s;
    EXPECT_EQ(s.player_name, "PCUSER");
    EXPECT_EQ(s.tile_set, 1);
    EXPECT_EQ(s.sound_on, 1);
    EXPECT_EQ(s.bar_menu_popdown, 1);
    EXPECT_EQ(s.game_logging, 0);
    EXPECT_EQ(s.ctrl_break_autosave, 0);
    s.player_name = "BOB";
    s.mouse_horizontal = 0x1234;
    s.tempo_divisor = 7;
    s.game_logging = 1;
    s.tile_set = 0;
    ASSERT_EQ(kestrin::write_options(file, s), 0);
    const auto bytes = slurp(file);
    // Layout: name length, seven name bytes padded with zeros, the signature with its length, two
    // bytes of 1, the mouse value low byte first, then tempo at 24, tile set at 27 and logging at
    // 28.
    const std::vector<std::uint8_t> expected = {3, 'B', 'O', 'B', 0, 0, 0, 0, 7, 'G', 'a', 'r', 'r', 'e', 't',
                                                't', 1, 1, 0x34, 0x12, 0, 0, 0, 0, 7, 0, 0, 0, 1};
    EXPECT_EQ(bytes, expected);
    const kestrin::OptionsRead back = kestrin::read_options(file);
    ASSERT_EQ(back.state, kestrin::OptionsFile::Read);
    EXPECT_EQ(back.settings.player_name, "BOB");
    EXPECT_EQ(back.settings.tempo_divisor, 7);
    EXPECT_EQ(back.settings.tile_set, 0);

    struct Case {
        const char* what;
        std::size_t size;
        std::size_t offset;
        std::uint8_t value;
        bool valid;
        std::uint16_t tempo;
    };
    const Case cases[] = {
        {"short file", 28, 0, 3, false, 0},
        {"signature first, as in a saved game", 29, 8, 'G', false, 0},
        {"tempo 0", 29, 24, 0, true, 1},
        {"tempo 11", 29, 24, 11, true, 1},
        {"tempo 10", 29, 24, 10, true, 10},
        {"longer file", 40, 0, 3, false, 0},
        {"empty file", 0, 0, 0, false, 0},
        {"name length 8", 29, 0, 8, false, 0},
        {"sound 2", 29, 17, 2, false, 0},
        {"tile set 7", 29, 27, 7, false, 0},
        {"game logging 255", 29, 28, 255, false, 0},
    };
    for (const Case& c : cases) {
        auto b = expected;
        // Resizing cuts or zero-pads the good file to the case's size; an offset past the end is
        // left unset.
        b.resize(c.size, 0);
        if (c.offset < c.size) b[c.offset] = c.value;
        spill(file, b);
        const kestrin::OptionsRead got = kestrin::read_options(file);
        // Tempo 0 and 11 still give a valid file but read as tempo 1, while 10 is kept; the other
        // cases are Damaged.
        ASSERT_EQ(got.state, c.valid ? kestrin::OptionsFile::Read : kestrin::OptionsFile::Damaged) << c.what;
        if (c.valid) {
            EXPECT_EQ(got.settings.tempo_divisor, c.tempo) << c.what;
        } else {
            // A damaged file keeps the defaults and is left exactly as it was.
            EXPECT_EQ(got.settings.tile_set, 1) << c.what << ": the defaults";
            EXPECT_EQ(slurp(file), b) << c.what << ": the file is not touched";
        }
    }
    // Control bytes in the name read as blanks.
    auto b = expected;
    // A control byte in the name reads as a blank.
    b[2] = '\x07';
    EXPECT_EQ(kestrin::decode_options(b)->player_name, "B B");
}

TEST(GameLog, Columns) {
    kestrin::Settings s;
    s.player_name = "PCUSER";
    kestrin::GameState st;
    st.game_number = 2147483647;
    st.elapsed_seconds = 125 * 60;
    st.hint_count = 3;
    st.undo_count = 65535;
    st.moves_count = 1234;
    st.not_completed = true;
    const std::string line = kestrin::log_line(s, st, {2026, 12, 14});
    // The line is 63 characters: name, date, game number, time, hints, undos, moves and a status
    // of N/A for a game not completed.
    EXPECT_EQ(line, " PCUSER 12/14/26  2147483647 65:00       3  65535   1234    N/A");
    EXPECT_EQ(line.size(), 63u);
    st.not_completed = false;
    st.elapsed_seconds = 99 * 60 + 59;
    s.player_name = "";
    EXPECT_EQ(kestrin::log_line(s, st, {1990, 7, 7}),
              "         7/ 7/90  2147483647 99:59       3  65535   1234 COMPLETED");
    // Month and day are padded to two places with blanks, and only the last two digits of the year
    // are printed.
    EXPECT_EQ(kestrin::log_date_text({3000, 1, 2}), " 1/ 2/00");
    EXPECT_EQ(kestrin::log_date_text({2009, 12, 31}), "12/31/09");
    EXPECT_EQ(kestrin::kLogHeader.size(), 64u);
}

TEST(GameLog, CreatedOnceAndAppended) {
    const auto dir = kestrin_test::scratch_dir("log_append");
    // An empty log (made by hand, or left by an older version) gets the
    // header too.
    std::ofstream(dir / "KESTRIN.LOG", std::ios::binary).flush();
    Game game;
    game.directory = dir;
    game.today = [] { return kestrin::LogDate{1999, 10, 31}; };
    game.settings.game_logging = 1;
    play(game, 1, 1);
    kestrin::write_log_line(game);
    EXPECT_TRUE(game.state.logged);
    play(game, 2, 1);
    kestrin::write_log_line(game);
    // Logging off: nothing written, but the game counts as logged.
    game.settings.game_logging = 0;
    play(game, 3, 1);
    kestrin::write_log_line(game);
    EXPECT_TRUE(game.state.logged);

    std::ifstream in(dir / "KESTRIN.LOG", std::ios::binary);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    ASSERT_EQ(lines.size(), 4u);
    // Lines end in CR LF, so each line read with getline keeps a trailing "\r".
    EXPECT_EQ(lines[0], std::string(kestrin::kLogHeader) + "\r");
    // The header is followed by a rule of 66 dashes and then one line per logged game: two here,
    // since the third game had logging off.
    EXPECT_EQ(lines[1], std::string(66, '-') + "\r");
    EXPECT_EQ(lines[2].substr(0, 28), " PCUSER 10/31/99           1");
    EXPECT_EQ(lines[3].substr(16, 12), "           2");

    // A log that cannot be written does not stop the game; the player is
    // told once until a line is written again.
    struct Told : kestrin::NoEffects {
        std::vector<std::int16_t> codes;
        void log_not_written(std::int16_t code) override { codes.push_back(code); }
    } told;
    Game broken;
    broken.effects = &told;
    broken.directory = dir / "missing" / "deeper";
    broken.settings.game_logging = 1;
    for (int number : {1, 2}) {
        play(broken, number, 1);
        // Both games count as logged, though neither line was written.
        kestrin::log_game(broken);
        EXPECT_TRUE(broken.state.logged);
    }
    // The player is told only once, with the path-not-found code, for the two failed writes.
    EXPECT_EQ(told.codes, std::vector<std::int16_t>{platform::kIoPathNotFound});
    broken.directory = dir;
    play(broken, 3, 1);
    kestrin::log_game(broken);
    broken.directory = dir / "missing";
    play(broken, 4, 1);
    kestrin::log_game(broken);
    // A successful write between failures lets the next failure be reported again.
    EXPECT_EQ(told.codes.size(), 2u);
}

}  // namespace
