/*
 * Tests the command-line modes by calling run_mode with string streams in place of the console and
 * checking the exit code and both outputs. run passes plain modes their values, and duel passes
 * --duel its switches as name-value pairs. Checks cover the printed deal and log format, the
 * refusal of bad input with code 2 and one error line, and the duel summary. They also show that
 * the duel's results do not change with the job count or the order of its switches.
 */
#include "zank/command_line.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "zank/duel.hpp"

namespace zank {
namespace {

struct Outcome {
    int code = -1;
    std::string out;
    std::string err;
};

// A mode and its values, as the program's command line hands them over.
Outcome run(std::vector<std::string> args) {
    // args must hold at least the mode; everything after it is passed on as the mode's values.
    const std::vector<std::string> values(args.begin() + 1, args.end());
    std::ostringstream out;
    std::ostringstream err;
    Outcome r;
    r.code = run_mode(args[0], values, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

// Only newline characters are counted, so a last line without one does not add to the total.
int count_lines(const std::string& s) { return static_cast<int>(std::count(s.begin(), s.end(), '\n')); }

TEST(CommandLine, PrintDeal) {
    const Outcome a = run({"--print-deal", "12345"});
    ASSERT_EQ(a.code, 0);
    // rfind with position 0 tests for a prefix: 12345 is dealt as game 12341, so both numbers
    // print the same deal.
    EXPECT_EQ(a.out.rfind("game 12341\nseat 1: ", 0), 0u) << a.out;
    EXPECT_EQ(count_lines(a.out), 7);
    EXPECT_NE(a.out.find("\nstarter: "), std::string::npos);
    // Each seat line: "seat N:" and 13 cards of two characters.
    std::istringstream lines(a.out);
    std::string line;
    std::getline(lines, line);
    for (int seat = 1; seat <= 4; ++seat) {
        std::getline(lines, line);
        // "seat N:" is 7 characters, and each card adds a space and a two-character name, giving 7
        // + 13 * 3 = 46.
        EXPECT_EQ(line.size(), 7u + 13u * 3u) << line;
    }
    EXPECT_EQ(run({"--print-deal", "12340"}).out, a.out);
    EXPECT_EQ(run({"--print-deal", "-12342"}).out.rfind("game 12342\n", 0), 0u);
}

TEST(CommandLine, PlayPrintsTheLogEntryAndEarnings) {
    const Outcome r = run({"--play", "12344"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out.rfind("Game Number [       12344]\n", 0), 0u);
    EXPECT_EQ(r.out.find('\r'), std::string::npos);
    const auto earnings = r.out.rfind("earnings: ");
    ASSERT_NE(earnings, std::string::npos);
    std::istringstream e(r.out.substr(earnings + 10));
    int sum = 0;
    // The four seats' earnings follow "earnings: " and must sum to zero, since what one seat wins
    // the others pay.
    for (int i = 0, v = 0; i < 4 && (e >> v); ++i) sum += v;
    EXPECT_EQ(sum, 0);
    EXPECT_EQ(run({"--play", "12344"}).out, r.out);
}

TEST(CommandLine, BadArguments) {
    for (const auto& args : std::vector<std::vector<std::string>>{{"--print-deal"},
                                                                  {"--play", "0"},
                                                                  {"--print-deal", "0"},
                                                                  {"--play", "12a"},
                                                                  {"--play", ""},
                                                                  {"--print-deal", "2147483648"},
                                                                  {"--print-deal", "-2147483649"}}) {
        const Outcome r = run(args);
        EXPECT_EQ(r.code, 2) << args.back();
        EXPECT_TRUE(r.out.empty());
        EXPECT_EQ(count_lines(r.err), 1);
    }
    // Values must fit a 32-bit signed int: -2147483648 is accepted while 2147483648 and
    // -2147483649 are refused.
    EXPECT_EQ(run({"--print-deal", "-2147483648"}).code, 0);
}

// --duel with its switches, given as name-value pairs.
Outcome duel(std::vector<std::string> switch_words) {
    std::vector<ModeSwitch> switches;
    // Words are taken two at a time, so a trailing word without a value is dropped.
    for (std::size_t i = 0; i + 1 < switch_words.size(); i += 2) switches.push_back({switch_words[i], switch_words[i + 1]});
    std::ostringstream out;
    std::ostringstream err;
    Outcome r;
    r.code = run_mode(kDuelMode, {}, out, err, switches);
    r.out = out.str();
    r.err = err.str();
    return r;
}

// The output without its last line, the time per decision.
std::string without_times(const std::string& out) {
    const std::size_t last = out.rfind("time per decision: ");
    // Timings vary from run to run, so outputs are compared with this line cut off; an output
    // without it is returned whole.
    return last == std::string::npos ? out : out.substr(0, last);
}

TEST(CommandLine, DuelPrintsEachKindAndRepeatsItselfOnAnyNumberOfThreads) {
    const Outcome a = duel({"--deals", "8", "--from", "41", "--samples", "4"});
    ASSERT_EQ(a.code, 0) << a.err;
    const std::regex kind_line(R"((strong|classic) deals 8 mean (-?\d+\.\d\d) ci95 (-?\d+\.\d\d) (-?\d+\.\d\d) first ([01]\.\d\d\d))");
    std::istringstream lines(a.out);
    std::string line;
    double mean_sum = 0, first_sum = 0;
    for (const char* kind : {"strong", "classic"}) {
        ASSERT_TRUE(std::getline(lines, line));
        std::smatch m;
        ASSERT_TRUE(std::regex_match(line, m, kind_line)) << line;
        EXPECT_EQ(m[1].str(), kind);
        const double mean = std::stod(m[2].str());
        EXPECT_LE(std::stod(m[3].str()), mean);
        EXPECT_GE(std::stod(m[4].str()), mean);
        // One strong player and three classic ones share every deal.
        const int players = kind == std::string("strong") ? 1 : 3;
        mean_sum += players * mean;
        first_sum += players * std::stod(m[5].str());
    }
    // Weighted by how many seats play each kind, the means sum to zero and the first-out shares
    // sum to one. The tolerances absorb rounding of the printed figures.
    EXPECT_NEAR(mean_sum, 0.0, 0.04);
    EXPECT_NEAR(first_sum, 1.0, 0.004);
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_TRUE(std::regex_match(line, std::regex(R"(time per decision: median \d+\.\d\d ms, 99th \d+\.\d\d ms)"))) << line;
    EXPECT_FALSE(std::getline(lines, line));

    // Three jobs, or the same switches in another order, must give the same text apart from the
    // timings.
    EXPECT_EQ(without_times(duel({"--deals", "8", "--from", "41", "--samples", "4", "--jobs", "3"}).out), without_times(a.out));
    EXPECT_EQ(without_times(duel({"--samples", "4", "--from", "41", "--deals", "8"}).out), without_times(a.out));
    // The numbers ending in 5 to 0 deal no game of their own: 45 starts at 51.
    EXPECT_EQ(without_times(duel({"--deals", "8", "--from", "45", "--samples", "4"}).out),
              without_times(duel({"--deals", "8", "--from", "51", "--samples", "4"}).out));
    // Classic players alone: one line for the kind, earning nothing in all.
    const Outcome c = duel({"--deals", "4", "--seats", "classic,classic,classic,classic"});
    ASSERT_EQ(c.code, 0);
    EXPECT_EQ(without_times(c.out).rfind("classic deals 4 mean 0.00 ci95 0.00 0.00 first 0.250\n", 0), 0u) << c.out;
}

TEST(CommandLine, DuelGameNumbersAndSeats) {
    EXPECT_EQ(duel_game_number(1, 0), 1);
    // Only numbers ending in 1 to 4 are games. From 1, index 4 skips 5 to 10 and gives 11; from
    // 17, index 0 is 17, which moves on to 21, so index 1 gives 22.
    EXPECT_EQ(duel_game_number(1, 4), 11);
    EXPECT_EQ(duel_game_number(3, 2), 11);
    EXPECT_EQ(duel_game_number(10, 0), 11);
    EXPECT_EQ(duel_game_number(17, 1), 22);
    EXPECT_EQ(duel_game_number(2147483641, 3), 2147483644);
    // Index 4 from 2147483641 would pass the int32 limit, so 0 is returned.
    EXPECT_EQ(duel_game_number(2147483641, 4), 0);
    const SeatKinds list{PlayerKind::strong, PlayerKind::classic, PlayerKind::classic, PlayerKind::classic};
    for (int i = 0; i < 4; ++i) {
        // For rotation i the strong player sits in seat i + 1 and the other three seats are
        // classic.
        const SeatKinds s = duel_seats(list, i);
        for (int seat = 1; seat <= 4; ++seat)
            EXPECT_EQ(s[static_cast<std::size_t>(seat - 1)] == PlayerKind::strong, seat == i + 1) << i;
    }
}

TEST(CommandLine, BadDuelSwitchesAreRefusedInOneLine) {
    // Cases covered: missing --deals, deals outside 1 to 1000000, a repeated switch, a start of 0
    // or below, a run past the int32 range, seat lists that are not exactly four known lowercase
    // names, jobs outside 1 to 64 and samples outside 1 to 10000.
    for (const auto& words : std::vector<std::vector<std::string>>{
             {},
             {"--deals", "0"},
             {"--deals", "1000001"},
             {"--deals", "x"},
             {"--deals", "4", "--deals", "5"},
             {"--deals", "4", "--from", "0"},
             {"--deals", "4", "--from", "-3"},
             {"--deals", "8", "--from", "2147483641"},
             {"--deals", "4", "--seats", "strong,classic,classic"},
             {"--deals", "4", "--seats", "strong,classic,classic,classic,classic"},
             {"--deals", "4", "--seats", "strong,,classic,classic"},
             {"--deals", "4", "--seats", "Strong,classic,classic,classic"},
             {"--deals", "4", "--jobs", "0"},
             {"--deals", "4", "--jobs", "65"},
             {"--deals", "4", "--samples", "0"},
             {"--deals", "4", "--samples", "10001"}}) {
        const Outcome r = duel(words);
        EXPECT_EQ(r.code, 2) << (words.empty() ? "" : words.back());
        EXPECT_TRUE(r.out.empty());
        EXPECT_EQ(count_lines(r.err), 1) << r.err;
    }
    const std::vector<ModeSwitch> deals{{kDealsSwitch, "4"}};
    std::ostringstream out, err;
    // --play takes no switches, so a --deals switch makes it fail with code 2.
    EXPECT_EQ(run_mode(kPlayMode, std::vector<std::string>{"1"}, out, err, deals), 2);
    EXPECT_EQ(count_lines(err.str()), 1);
}

}  // namespace
}  // namespace zank
