#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "kestrin/command_line.hpp"
#include "kestrin/entries.hpp"
#include "kestrin/game.hpp"
#include "kestrin/statistics.hpp"
#include "recording_effects.hpp"

namespace {

namespace fs = std::filesystem;
using kestrin::GameResult;
using kestrin::PlayerStatistics;
using kestrin::Statistics;

std::string slurp(const fs::path& file) { return kestrin_test::read_text(file); }

void spill(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
}

fs::path scratch() {
    return kestrin_test::scratch_dir(std::string("statistics_") +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
}

constexpr GameResult cleared(int seconds) { return {true, seconds, 0}; }
constexpr GameResult left(int tiles) { return {false, 300, tiles}; }

// The figures of a run of games: the best and the total time of the cleared
// ones, the runs broken by a game not cleared, the tiles that game left.
TEST(Statistics, FiguresOfARunOfGames) {
    Statistics players;
    for (const GameResult& g : {cleared(100), cleared(80), left(20), cleared(121), cleared(95), left(2), cleared(90)}) {
        ASSERT_TRUE(kestrin::add_game(players, "ANN", g));
    }
    ASSERT_TRUE(kestrin::add_game(players, "BOB", left(140)));
    ASSERT_TRUE(kestrin::add_game(players, "", left(4)));   // a name entered empty

    ASSERT_EQ(players.size(), 3u);   // in order of names
    EXPECT_EQ(players[0].name, "");
    EXPECT_EQ(players[1].name, "ANN");
    const PlayerStatistics& ann = players[1];
    EXPECT_EQ(ann, (PlayerStatistics{"ANN", 7, 5, 80, 486, 1, 2, 22}));
    EXPECT_EQ(kestrin::average_seconds(ann), 97u);   // 97.2
    const PlayerStatistics& bob = *kestrin::find_player(players, "BOB");
    EXPECT_EQ(bob, (PlayerStatistics{"BOB", 1, 0, 0, 0, 0, 0, 140}));
    EXPECT_EQ(kestrin::average_seconds(bob), 0u);
    EXPECT_EQ(kestrin::find_player(players, "CAROL"), nullptr);

    EXPECT_EQ(kestrin::duration_text(0), "0:00");
    EXPECT_EQ(kestrin::duration_text(125), "2:05");
    EXPECT_EQ(kestrin::duration_text(125 * 60), "125:00");

    // One line per name, in order of names.
    EXPECT_EQ(kestrin::statistics_lines(players),
              "(none) started 1 cleared 0 best - average - run 0 longest 0 left 4\n"
              "ANN started 7 cleared 5 best 1:20 average 1:37 run 1 longest 2 left 22\n"
              "BOB started 1 cleared 0 best - average - run 0 longest 0 left 140\n");
}

// Recorded game by game into the file, read again as a new run would: the
// same figures; the file is replaced whole and leaves nothing beside it.
TEST(Statistics, KeptAcrossARestart) {
    const fs::path dir = scratch();
    const fs::path file = dir / kestrin::kStatisticsFileName;
    EXPECT_EQ(kestrin::read_statistics(file).state, kestrin::StatisticsFile::Missing);
    Statistics expected;
    const std::vector<std::pair<std::string, GameResult>> games = {
        {"ANN", cleared(61)}, {"ZED", left(12)}, {"ANN", left(30)}, {"ANN", cleared(45)}, {"A.B", cleared(200)}};
    for (const auto& [name, result] : games) {
        const kestrin::StatisticsWrite w = kestrin::record_game(file, name, result);
        EXPECT_TRUE(w.ok());
        ASSERT_TRUE(kestrin::add_game(expected, name, result));
    }
    const kestrin::StatisticsRead read = kestrin::read_statistics(file);
    ASSERT_EQ(read.state, kestrin::StatisticsFile::Read);
    EXPECT_EQ(read.players, expected);
    EXPECT_EQ(slurp(file).size(), kestrin::kStatisticsHeaderSize + 3 * kestrin::kStatisticsRecordSize);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);

    std::ostringstream out, err;
    EXPECT_EQ(kestrin::run_mode(kestrin::kStatsMode, {}, {}, out, err, false, nullptr, dir), 0);
    EXPECT_EQ(out.str(), kestrin::statistics_lines(expected));
    EXPECT_EQ(err.str(), "");
    // No file yet: nothing, and a word on the error stream.
    std::ostringstream empty;
    EXPECT_EQ(kestrin::print_statistics(dir / "none", empty, err), 0);
    EXPECT_EQ(empty.str(), "");
    EXPECT_TRUE(err.str().starts_with("kestrin: no statistics yet")) << err.str();
}

// Files this program does not write are refused whole.
TEST(Statistics, DamagedFilesAreRefused) {
    Statistics two;
    ASSERT_TRUE(kestrin::add_game(two, "ANN", cleared(60)));
    ASSERT_TRUE(kestrin::add_game(two, "BOB", left(10)));
    const std::vector<std::uint8_t> good = kestrin::encode_statistics(two);
    ASSERT_EQ(kestrin::decode_statistics(good), two);
    constexpr std::size_t kAnn = kestrin::kStatisticsHeaderSize, kBob = kAnn + kestrin::kStatisticsRecordSize;
    const std::vector<std::pair<std::string, std::function<void(std::vector<std::uint8_t>&)>>> damages = {
        {"empty", [](auto& b) { b.clear(); }},
        {"signature", [](auto& b) { b[3] = 'x'; }},
        {"one byte short", [](auto& b) { b.pop_back(); }},
        {"one byte more", [](auto& b) { b.push_back(0); }},
        {"count", [](auto& b) { b[8] = 3; }},
        {"name of 8", [](auto& b) { b[kAnn] = 8; }},
        {"a byte after the name", [](auto& b) { b[kAnn + 5] = 'X'; }},
        {"names out of order", [](auto& b) { b[kAnn + 1] = 'C'; }},
        {"the same name twice", [](auto& b) { std::copy(&b[kAnn], &b[kAnn + 8], &b[kBob]); }},
        {"more cleared than started", [](auto& b) { b[kBob + 12] = 2; }},
        {"a run longer than the clearings", [](auto& b) { b[kAnn + 8 + 20] = 2; }},
        {"a time without a clearing", [](auto& b) { b[kBob + 8 + 8] = 1; }},
        {"more tiles left than the games could", [](auto& b) { b[kBob + 8 + 24] = 145; }},
    };
    for (const auto& [what, damage] : damages) {
        std::vector<std::uint8_t> bytes = good;
        damage(bytes);
        EXPECT_FALSE(kestrin::decode_statistics(bytes)) << what;
    }
}

// A damaged file is kept aside, byte for byte, before the figures start
// again; when it cannot be, nothing is written and it stays as it was.
// --stats says so and changes nothing.
TEST(Statistics, ADamagedFileIsKeptAsideNeverWrittenOver) {
    const fs::path dir = scratch();
    const fs::path file = dir / kestrin::kStatisticsFileName;
    const fs::path bad = dir / "KESTRIN.STA.bad";
    const std::vector<std::uint8_t> garbage = {7, 'K', 'S', 'T', 'A', 'T', 'S', '1', 9, 9, 1, 2, 3};
    spill(file, garbage);
    std::ostringstream out, err;
    EXPECT_EQ(kestrin::print_statistics(file, out, err), 1);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find("is damaged"), std::string::npos) << err.str();
    EXPECT_EQ(slurp(file).size(), garbage.size());

    // Something under the .bad name that a file cannot replace: the file stays.
    fs::create_directories(bad / "keep");
    kestrin::StatisticsWrite w = kestrin::record_game(file, "ANN", cleared(50));
    EXPECT_TRUE(w.damaged);
    EXPECT_FALSE(w.kept_aside);
    EXPECT_NE(w.code, 0);
    EXPECT_EQ(slurp(file).size(), garbage.size());
    EXPECT_FALSE(kestrin::check_statistics_file(file).kept_aside);

    fs::remove_all(bad);
    w = kestrin::check_statistics_file(file);
    EXPECT_TRUE(w.damaged && w.kept_aside);
    EXPECT_EQ(w.code, 0);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(slurp(bad).size(), garbage.size());
    EXPECT_TRUE(kestrin::record_game(file, "ANN", cleared(50)).ok());
    EXPECT_EQ(kestrin::read_statistics(file).players, (Statistics{{"ANN", 1, 1, 50, 50, 1, 1, 0}}));

    // Damaged while the program ran: kept aside when the next game ends.
    spill(file, {1, 2, 3});
    w = kestrin::record_game(file, "BOB", left(8));
    EXPECT_TRUE(w.damaged && w.kept_aside);
    EXPECT_EQ(w.code, 0);
    EXPECT_EQ(slurp(bad), std::string("\x01\x02\x03"));
    EXPECT_EQ(kestrin::read_statistics(file).players, (Statistics{{"BOB", 1, 0, 0, 0, 0, 0, 8}}));
}

// In play, a game counts once, at the moments of its log line, and only
// once a pair was taken: cleared when the last pair goes (undone and
// cleared again, or redone, it is not counted twice), not cleared when the
// next game is dealt or the program ends.  The searches keep no statistics.
TEST(Statistics, AGameCountsOnceWhenItEnds) {
    kestrin_test::RecordingEffects fx;
    kestrin::Game game;
    game.effects = &fx;
    game.directory = scratch();
    game.keep_statistics = true;
    game.settings.player_name = "ANN";
    vmem::Random random{7};
    game.random = &random;
    const fs::path file = game.directory / kestrin::kStatisticsFileName;
    auto figures = [&] { return kestrin::read_statistics(file).players; };

    kestrin::start_game(game);
    kestrin::start_game(game);   // left untouched: not counted
    EXPECT_FALSE(fs::exists(file));

    kestrin_test::set_board(game, kestrin_test::board_of({{1, 3}, {3, 3}}));
    game.state.elapsed_seconds = 75;
    kestrin::remove_pair(game, 3, 1);
    EXPECT_EQ(figures(), (Statistics{{"ANN", 1, 1, 75, 75, 1, 1, 0}}));
    kestrin::undo(game);
    ASSERT_TRUE(kestrin::redo(game));
    kestrin::undo(game);
    kestrin::remove_pair(game, 3, 1);
    kestrin::start_game(game);
    EXPECT_EQ(figures(), (Statistics{{"ANN", 1, 1, 75, 75, 1, 1, 0}}));

    const auto c = kestrin::candidate_pairs(game.board);
    kestrin::remove_pair(game, c[0], c[1]);
    game.settings.player_name = "BOB";
    EXPECT_EQ(kestrin::finish_session(game, false), "");
    EXPECT_EQ(figures(), (Statistics{{"ANN", 1, 1, 75, 75, 1, 1, 0}, {"BOB", 1, 0, 0, 0, 0, 0, 142}}));
    EXPECT_EQ(kestrin::finish_session(game, false), "");   // once
    EXPECT_EQ(figures().size(), 2u);
    EXPECT_TRUE(std::none_of(fx.log.begin(), fx.log.end(), [](const std::string& e) { return e.starts_with("statistics"); }));

    // A search's game keeps none.
    kestrin::Game search;
    search.directory = game.directory;
    kestrin_test::set_board(search, kestrin_test::board_of({{1, 3}, {3, 3}}));
    kestrin::remove_pair(search, 3, 1);
    EXPECT_EQ(figures().size(), 2u);
}

// A file that cannot be written is told once during play, not at the end of
// every game, and said on the way out.
TEST(Statistics, AFailedWriteIsToldOnce) {
    kestrin_test::RecordingEffects fx;
    kestrin::Game game;
    game.effects = &fx;
    game.directory = scratch() / "gone";   // no such folder
    game.keep_statistics = true;
    vmem::Random random{7};
    game.random = &random;
    for (int i = 0; i < 3; ++i) {
        kestrin::start_game(game);
        const auto c = kestrin::candidate_pairs(game.board);
        kestrin::remove_pair(game, c[0], c[1]);
    }
    kestrin::start_game(game);
    EXPECT_EQ(std::count(fx.log.begin(), fx.log.end(), "statistics 3"), 1);
    const auto c = kestrin::candidate_pairs(game.board);
    kestrin::remove_pair(game, c[0], c[1]);
    EXPECT_EQ(kestrin::finish_session(game, false),
              "kestrin: the game was not counted in KESTRIN.STA: the folder is missing\n");
}

}  // namespace
