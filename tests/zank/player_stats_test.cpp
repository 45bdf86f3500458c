// The players' statistics: a finished deal counted for each seat's name,
// the file read back as written, and anything else refused whole.
#include "zank/player_stats.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/whole_files.hpp"
#include "support/run_program.hpp"
#include "support/temp_folder.hpp"

namespace zank {
namespace {

// Seat 3 went out; the rows run in ring order from it.
ScoreSheet sheet_won_by_3(bool match_won) {
    ScoreSheet s;
    s.rows = {{{3, 20, 120}, {4, -5, -10}, {1, -6, -60}, {2, -9, -50}}};
    s.leader_seat = 3;
    s.match_won = match_won;
    return s;
}

TEST(PlayerStats, DealsAreCountedByNameForTheSeatsCounted) {
    Game g;
    g.player(1).name = "ZED";
    g.player(4).name = "ANNE";
    PlayerStats stats;
    count_deal(stats, g, sheet_won_by_3(false), {true, true, true, true});
    // Seat 4 is not counted this time (a person's seat played by AUTO).
    count_deal(stats, g, sheet_won_by_3(true), {true, true, true, false});
    g.player(2).name = "ZED";  // two seats of one name: both count
    ScoreSheet third = sheet_won_by_3(false);
    third.rows[3].earnings = 7;
    count_deal(stats, g, third, {true, true, true, true});

    const PlayerStats expected = {
        {"ANNE", 2, 0, 0, -10, -5},
        {"GARRETT ORR", 2, 0, 0, -18, -9},
        {"LUCINDA ORR", 3, 3, 1, 60, 20},
        {"ZED", 4, 0, 0, -11, 7},
    };
    EXPECT_EQ(stats, expected);
    EXPECT_EQ(stats_report(stats),
              "ANNE deals 2 won 0 matches 0 total -10 best -5\n"
              "GARRETT ORR deals 2 won 0 matches 0 total -18 best -9\n"
              "LUCINDA ORR deals 3 won 3 matches 1 total 60 best 20\n"
              "ZED deals 4 won 0 matches 0 total -11 best 7\n");
}

TEST(PlayerStats, TheFileReadsBackAsWrittenAndReplacesTheOld) {
    const test_support::TempFolder dir;
    const std::string file = dir / "zank.sta";
    const PlayerStats stats = {
        {"", 1, 1, 0, 39, 39},
        {" PADDED NAME ", 1000000000u, 7, 2, -99000000000, -117},
        {"PC USER", 12, 3, 1, 4, 30},
    };
    ASSERT_EQ(write_stats_file(file, {}), 0);
    ASSERT_EQ(write_stats_file(file, stats), 0);
    EXPECT_EQ(test_support::slurp(file),
              "zank statistics 1\r\n"
              "1 1 0 39 39 \r\n"
              "1000000000 7 2 -99000000000 -117  PADDED NAME \r\n"
              "12 3 1 4 30 PC USER\r\n");
    PlayerStats read;
    EXPECT_EQ(read_stats_file(file, read), StatsFile::Read);
    EXPECT_EQ(read, stats);
    EXPECT_FALSE(std::filesystem::exists(platform::temporary_name(file)));

    ASSERT_EQ(write_stats_file(file, {}), 0);
    EXPECT_EQ(read_stats_file(file, read), StatsFile::Read);
    EXPECT_TRUE(read.empty());
    EXPECT_EQ(read_stats_file(dir / "missing.sta", read), StatsFile::Missing);
    EXPECT_EQ(read_stats_file(dir.folder("a folder"), read), StatsFile::Missing);
}

TEST(PlayerStats, AnyFaultRefusesTheWholeFile) {
    const std::string head = "zank statistics 1\r\n";
    const std::string texts[] = {
        "",
        "zank statistics 2\r\n",
        "zank statistics 1\n",
        head + "1 1 0 5 5 ANNE",                      // no line end
        head + "1 1 0 5 ANNE\r\n",                    // a number short
        head + "1 1 0 5 5\r\n",                       // no name
        head + "0 0 0 0 0 ANNE\r\n",                  // no deal
        head + "2 3 0 5 5 ANNE\r\n",                  // more won than played
        head + "2 0 3 5 5 ANNE\r\n",                  // more matches than deals
        head + "-1 0 0 5 5 ANNE\r\n",                 // a count below 0
        head + "1 0 0 +5 5 ANNE\r\n",                 // a sign the file never holds
        head + "1 0 0 5 99999999999 ANNE\r\n",        // out of its type
        head + "1000000001 0 0 5 5 ANNE\r\n",        // more deals than are counted
        head + "1 0 0 5 1000 ANNE\r\n",              // more than a deal can earn
        head + "2 0 0 -2000 5 ANNE\r\n",             // more than two deals can lose
        head + "1  0 0 5 5 ANNE\r\n",                 // an empty field
        head + "1 0 0 5 5 ZED\r\n1 0 0 5 5 ANNE\r\n",  // out of order
        head + "1 0 0 5 5 ANNE\r\n1 0 0 5 5 ANNE\r\n",  // twice
        head + "1 0 0 5 5 AN\nNE\r\n",                // a line end inside a name
    };
    for (const std::string& text : texts) {
        PlayerStats out = {{"KEPT", 1, 0, 0, 1, 1}};
        EXPECT_FALSE(parse_stats_file(text, out)) << text;
        EXPECT_EQ(out.size(), 1u);
    }
    const test_support::TempFolder dir;
    PlayerStats out;
    EXPECT_EQ(read_stats_file(dir.file("zank.sta", texts[4]), out), StatsFile::Damaged);
}

TEST(PlayerStats, ANameStopsCountingWhereTheFileWouldNoLongerBeRead) {
    Game g;
    const PlayerRecord full{"LUCINDA ORR", 1000000000u, 5, 1, 40, 20};
    PlayerStats stats = {full};
    count_deal(stats, g, sheet_won_by_3(true), {false, false, true, false});
    EXPECT_EQ(stats, PlayerStats{full});
    PlayerStats read;
    EXPECT_TRUE(parse_stats_file(format_stats_file(stats), read));
}

TEST(PlayerStats, AControlCharacterInANameCannotBreakTheFile) {
    Game g;
    g.player(3).name = "TAB\tAND\nLINE";
    PlayerStats stats;
    count_deal(stats, g, sheet_won_by_3(false), {false, false, true, false});
    PlayerStats read;
    ASSERT_TRUE(parse_stats_file(format_stats_file(stats), read));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].name, "TAB AND LINE");
}

}  // namespace
}  // namespace zank
