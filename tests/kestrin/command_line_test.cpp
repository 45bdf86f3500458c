/*
 * Tests kestrin::run_mode, the command-line entry point, by passing it a mode name, that mode's
 * game numbers and switch/value pairs, then checking the exit code and the text written to the
 * output and error streams. The run helper splits a flat argument list the way the program's
 * command line would, and each test parses the output line by line. A successful run returns 0.
 * Every refused argument is expected to return 2, write nothing to the output stream and write
 * exactly one line to the error stream. Time limits are read through a clock passed to run_mode,
 * so a test can supply a fake clock that makes any limit run out at once.
 */
#include "kestrin/command_line.hpp"

#include "kestrin/game.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Exit code and the two captured streams of one run_mode call; code starts at -1 and run always
// overwrites it.
struct Result {
    int code = -1;
    std::string out, err;
};

// A mode, its game numbers and the switches given with it, as the
// program's command line hands them over: the mode's numbers follow it, the
// rest are switch names each with the value after it.
Result run(std::vector<std::string> args) {
    // --survey takes a first and a last game; every other mode takes one number. For
    // {"--survey","12","20","--jobs","3"}, numbers is 2, end is 3, values is {"12","20"}, and the
    // only switch is {"--jobs","3"}; args must not be empty, since args[0] is read.
    const std::size_t numbers = args[0] == "--survey" ? 2 : 1;
    // The min keeps end inside args, so {"--solve"} yields an empty values list for run_mode to
    // refuse instead of reading past the end.
    const std::size_t end = std::min(args.size(), 1 + numbers);
    const std::vector<std::string> values(args.begin() + 1, args.begin() + static_cast<std::ptrdiff_t>(end));
    std::vector<kestrin::ModeSwitch> switches;
    // Extra words become switch names: {"--solve","1","2"} passes "2" as a switch with no value,
    // and a trailing "--limit" gets an empty view; the bad-argument test expects run_mode to
    // refuse both.
    for (std::size_t i = end; i < args.size(); i += 2) {
        // The views point into args, which lives until run_mode returns, so they stay valid for
        // the whole call.
        switches.push_back({args[i], i + 1 < args.size() ? std::string_view{args[i + 1]} : std::string_view{}});
    }
    std::ostringstream out, err;
    Result r;
    // Only five arguments are given here; the clock tests near the end pass two more, a false flag
    // and a clock function.
    r.code = kestrin::run_mode(args[0], values, switches, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

TEST(CommandLine, PrintDeal) {
    const Result r = run({"--print-deal", "0"});
    ASSERT_EQ(r.code, 0);
    // rfind(prefix, 0) == 0 is a starts-with check, used throughout these tests.
    EXPECT_EQ(r.out.rfind("10 5 18 13 15 28 21 9 25 32 40 5 23 ", 0), 0u);
    // The last 18 characters cover the end of the first line and the whole second line, a signed
    // number.
    EXPECT_EQ(r.out.substr(r.out.size() - 18), "26 29\n-1863640352\n");
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 2);
    // 143 spaces and two newlines mean the first line holds 144 space-separated numbers.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), ' '), 143);
    EXPECT_TRUE(r.err.empty());
    EXPECT_EQ(run({"--print-deal", "1"}).out.substr(0, 20), "9 4 8 39 10 5 7 20 1");
    // The lowest 32-bit value is accepted; one step past either end of that range is refused in
    // the bad-argument test.
    EXPECT_EQ(run({"--print-deal", "-2147483648"}).code, 0);
}

TEST(CommandLine, SolveGivesTheRecordedRuns) {
    // Game 4 is exhausted quickly: the board ends as dealt, the history
    // empty, and every removal came with its restoration.  The moves count
    // is the game's 16-bit counter (game 1 makes 695,668 moves).
    const Result r = run({"--solve", "4"});
    ASSERT_EQ(r.code, 0);
    // An exhausted search prints an empty third line, because its history is empty.
    EXPECT_EQ(r.out, "exhausted\nmoves 1782\n\n");
    // 695,668 − 10 × 65,536 = 40,308: the 16-bit counter wraps ten times.
    EXPECT_EQ(run({"--solve", "1"}).out, "exhausted\nmoves 40308\n\n");
    // A cleared game prints all 144 places of its history on the third line.
    EXPECT_EQ(run({"--solve", "7"}).out,
              "cleared\nmoves 6858\n"
              "13 6 38 37 36 27 75 46 98 47 48 45 74 49 73 39 72 14 71 62 83 15 89 70 84 69 85 28 29 7 61 44 60 5 121 59 "
              "58 40 88 41 108 42 120 35 133 26 34 25 63 8 102 4 107 3 64 2 99 97 116 96 122 24 95 50 106 65 66 51 52 9 "
              "33 10 53 1 109 86 119 110 134 43 135 16 142 17 124 18 82 19 81 32 80 23 111 79 78 54 94 55 115 56 77 57 "
              "101 11 114 100 113 31 136 103 123 104 105 76 117 30 118 20 129 90 130 67 140 87 141 22 143 12 144 125 "
              "126 91 127 21 131 68 137 92 132 93 138 112 139 128\n");
    // A limit that is not reached changes nothing.
    EXPECT_EQ(run({"--solve", "4", "--limit", "1000"}).out, "exhausted\nmoves 1782\n\n");
}

TEST(CommandLine, SolveStopsWhenItsTimeIsUp) {
    // Game 2 takes far longer than a millisecond: the pairs removed so far
    // stay off, as when a key stops the search.
    const Result r = run({"--solve", "2", "--limit", "0.001"});
    ASSERT_EQ(r.code, 0);
    std::istringstream lines(r.out);
    std::string result, moves, history;
    std::getline(lines, result);
    std::getline(lines, moves);
    std::getline(lines, history);
    EXPECT_EQ(result, "stopped");
    EXPECT_EQ(moves.rfind("moves ", 0), 0u);
    std::istringstream positions(history);
    int p = 0, n = 0;
    // Reading stops at the end of the history line; each place is counted, and pairs make the
    // count even.
    while (positions >> p) {
        EXPECT_GE(p, 1);
        EXPECT_LE(p, 144);
        ++n;
    }
    EXPECT_GT(n, 0);
    EXPECT_EQ(n % 2, 0);
    EXPECT_TRUE(r.err.empty());   // no progress line when asked for none
}

TEST(CommandLine, Analyse) {
    Result r = run({"--analyse", "1"});
    ASSERT_EQ(r.code, 0);
    std::istringstream lines(r.out);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "winnable");
    std::getline(lines, line);
    EXPECT_EQ(line, "pairs 72");
    // Size 145 lets a place index the vector directly, leaving slot 0 unused.
    std::vector<int> seen(145, 0);
    int pairs = 0, a = 0, b = 0;
    // Reading pairs stops at the word "difficulty", which sets the stream's fail state; the
    // clear() below is needed before that line can be read.
    while (lines >> a >> b) {
        ASSERT_TRUE(a >= 1 && a <= 144 && b >= 1 && b <= 144);
        ++seen[static_cast<std::size_t>(a)];
        ++seen[static_cast<std::size_t>(b)];
        ++pairs;
    }
    EXPECT_EQ(pairs, 72);
    EXPECT_EQ(std::count(seen.begin() + 1, seen.end(), 1), 144);   // every tile once
    lines.clear();
    std::getline(lines, line);
    EXPECT_EQ(line, "difficulty medium");

    // An unwinnable game prints no pairs line and no pair list, only the verdict and the grade.
    EXPECT_EQ(run({"--analyse", "8"}).out, "not winnable\ndifficulty cannot be cleared\n");
    // The grade has a budget of its own: the same whatever the limits.
    EXPECT_EQ(run({"--analyse", "6", "--limit", "0.000001"}).out, "undecided\ndifficulty very hard\n");
}

// Game 25: the first eight pairs keep the board clearable, the ninth
// (122 93) does not, three more follow.
constexpr const char* kGame25WrongPair =
    "88 106 136 139 100 137 13 111 57 118 119 124 120 123 105 138 122 93 112 76 94 87 86 30";
// These are the first 16 places of kGame25WrongPair, so the board after them is the last clearable
// one.
constexpr const char* kGame25FirstEight = "88 106 136 139 100 137 13 111 57 118 119 124 120 123 105 138";

// Splits on whitespace and stops at the first word that is not a number.
std::vector<int> places(const std::string& text) {
    std::istringstream in(text);
    std::vector<int> out;
    for (int p = 0; in >> p;) out.push_back(p);
    return out;
}

// With --moves, the analysis adds a final "last clearable after" line, followed by a pair count,
// "none" or "unknown".
TEST(CommandLine, AnalyseAfterMoves) {
    EXPECT_EQ(run({"--analyse", "25", "--moves", kGame25WrongPair}).out,
              "not winnable\ndifficulty cannot be cleared\nlast clearable after 8 pairs\n");

    // After the first eight: winnable, and the pairs given clear the board
    // from there through the rules' own checks.
    const Result r = run({"--analyse", "25", "--moves", kGame25FirstEight});
    ASSERT_EQ(r.code, 0) << r.err;
    const std::vector<std::string> out = [&] {
        std::vector<std::string> v;
        std::istringstream in(r.out);
        for (std::string l; std::getline(in, l);) v.push_back(l);
        return v;
    }();
    // 2 header lines, 64 pair lines (72 pairs in all minus the 8 already played), the difficulty
    // line and the last-clearable line.
    ASSERT_EQ(out.size(), 2u + 64u + 2u);
    EXPECT_EQ(out[0], "winnable");
    EXPECT_EQ(out[1], "pairs 64");
    EXPECT_EQ(out[66].rfind("difficulty ", 0), 0u);
    EXPECT_EQ(out[67], "last clearable after 8 pairs");
    // Joins the 8 played pairs and the 64 answer pairs into one line of 144 places, which is
    // replayed from the dealt board.
    std::string line = kGame25FirstEight;
    for (std::size_t i = 2; i < 66; ++i) line += " " + out[i];
    kestrin::Board board = kestrin::dealt_board(25);
    const std::vector<int> all = places(line);
    ASSERT_EQ(all.size(), 144u);
    for (std::size_t i = 0; i < all.size(); i += 2) {
        // On failure, the pair's 1-based number is streamed into the message.
        ASSERT_TRUE(kestrin::is_free(board, all[i]) && kestrin::pair_matches(board, all[i], all[i + 1])) << i / 2 + 1;
        board.present[static_cast<std::size_t>(all[i])] = false;
        board.present[static_cast<std::size_t>(all[i + 1])] = false;
    }

    // Game 8 cannot be cleared even as dealt; with a budget of ten choices
    // nothing along the line is decided.
    EXPECT_EQ(run({"--analyse", "8", "--moves", "144 12"}).out,
              "not winnable\ndifficulty cannot be cleared\nlast clearable after none\n");
    // With a budget of only ten nodes, the verdict for game 6 comes out undecided and the walk
    // along the line stays unknown.
    EXPECT_EQ(run({"--analyse", "6", "--nodes", "10", "--moves", "136 118 135 58"}).out.substr(0, 10), "undecided\n");
    EXPECT_NE(run({"--analyse", "6", "--nodes", "10", "--moves", "136 118 135 58"}).out.find("\nlast clearable after unknown\n"),
              std::string::npos);
}

TEST(CommandLine, MovesThatCannotBePlayedAreRefused) {
    // Game 25: 32 is blocked at the start; 144 and 1 are free and differ;
    // 139 and 136 are free and match.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"88 32", "pair 1 (88 32) cannot be played: tile 32 is not free"},
        {"139 136 144 1", "pair 2 (144 1) cannot be played: the tiles do not match"},
        {"139 136 139 136", "pair 2 (139 136) cannot be played: tile 139 is already taken"},
        {"5 5", "pair 1 (5 5) cannot be played: both places are 5"},
        {"139 136 144", "an odd number of places (3)"},
        {"0 1", "not a place from 1 to 144: 0"},
        {"139 145", "not a place from 1 to 144: 145"},
        {"139 x", "not a place from 1 to 144: x"},
        {"   ", "no pairs of places given"},
    };
    // Each bad --moves value must give code 2, empty output and a single error line that starts
    // with the switch name and the reason.
    for (const auto& [moves, why] : cases) {
        const Result r = run({"--analyse", "25", "--moves", moves});
        EXPECT_EQ(r.code, 2) << moves;
        EXPECT_TRUE(r.out.empty()) << moves;
        EXPECT_EQ(r.err.rfind("kestrin: --moves: " + why, 0), 0u) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

// Each of these games is expected to get the same verdict and grade whether the survey runs on one
// thread or on three.
TEST(CommandLine, SurveyCountsTheSameOnAnyNumberOfThreads) {
    // Games 12..20: 15, 19 and 20 cannot be cleared, the others can.
    const std::string expected_counts =
        "games 12 to 20: 9\n"
        "winnable 6 (66.67%)\n"
        "not winnable 3 (33.33%)\n"
        "undecided 0 (0.00%) at 30 s a game\n";
    // After the solve times: the grades, and the playouts of the six games
    // that can be cleared (0, 0, 0, 1, 30 and more).
    const std::string expected_grades =
        "grade very easy 1 (11.11%)\n"
        "grade easy 1 (11.11%)\n"
        "grade medium 0 (0.00%)\n"
        "grade hard 1 (11.11%)\n"
        "grade very hard 3 (33.33%)\n"
        "grade cannot be cleared 3 (33.33%)\n"
        "grade unknown 0 (0.00%)\n"
        "playouts of 1000 that clear a game that can be cleared: 20th percentile 0, 40th 0, 60th 1, 80th 30\n";
    // Percentages have two decimals: 6 of 9 gives 66.67%, and 1 of 9 gives 11.11%.
    for (const char* jobs : {"1", "3"}) {
        const Result r = run({"--survey", "12", "20", "--jobs", jobs, "--limit", "30"});
        ASSERT_EQ(r.code, 0);
        EXPECT_EQ(r.out.substr(0, expected_counts.size()), expected_counts) << jobs;
        ASSERT_GE(r.out.size(), expected_grades.size());
        EXPECT_EQ(r.out.substr(r.out.size() - expected_grades.size()), expected_grades) << jobs;
        // rfind from position expected_counts.size() returns that same position only if a match
        // starts there, so the solve-time lines begin right after the counts.
        EXPECT_EQ(r.out.rfind("solve time: median ", expected_counts.size()), expected_counts.size());
        EXPECT_NE(r.out.find("90th percentile"), std::string::npos);
        EXPECT_NE(r.out.find("99th percentile"), std::string::npos);
        EXPECT_TRUE(r.err.empty());
    }
    // Negative game numbers are accepted, and a range whose ends are equal covers one game.
    EXPECT_EQ(run({"--survey", "-3", "-3"}).out.substr(0, 18), "games -3 to -3: 1\n");
}

// A clock an hour further on at every look.
std::chrono::nanoseconds racing_clock() {
    // now is static, so it keeps its value across calls and across tests: the looks return 1 h, 2
    // h and so on, and any limit measured between two looks is already exceeded.
    static std::chrono::nanoseconds now{0};
    return now += std::chrono::hours(1);
}

TEST(CommandLine, NodeBudgetsAndTheGivenClock) {
    // A node budget alone: no time limit, and the summary says so.
    const std::string expected_counts =
        "games 12 to 20: 9\n"
        "winnable 6 (66.67%)\n"
        "not winnable 3 (33.33%)\n"
        "undecided 0 (0.00%) at 100000 nodes a game\n";
    // With --nodes and no --limit, the summary states the budget in nodes instead of seconds.
    Result r = run({"--survey", "12", "20", "--nodes", "100000", "--jobs", "2"});
    ASSERT_EQ(r.code, 0);
    EXPECT_EQ(r.out.substr(0, expected_counts.size()), expected_counts);
    EXPECT_EQ(run({"--analyse", "6", "--nodes", "10"}).out, "undecided\ndifficulty very hard\n");
    EXPECT_EQ(run({"--analyse", "8", "--nodes", "100000"}).out, "not winnable\ndifficulty cannot be cleared\n");
    // With both switches given, the summary names both limits in one phrase.
    EXPECT_NE(run({"--survey", "0", "3", "--nodes", "5", "--limit", "2"}).out.find(") at 2 s or 5 nodes a game\n"),
              std::string::npos);

    // The time limits run on the clock handed over: one that races runs
    // out at the first look, whatever the machine does.
    std::vector<kestrin::ModeSwitch> limit = {{"--limit", "1"}};
    const std::vector<std::string> game6 = {"6"};
    std::ostringstream out, err;
    // The seventh argument replaces the clock that time limits are read from; with the racing
    // clock the analysis stops undecided, as in the tiny-limit case above.
    ASSERT_EQ(kestrin::run_mode("--analyse", game6, limit, out, err, false, &racing_clock), 0);
    EXPECT_EQ(out.str(), "undecided\ndifficulty very hard\n");
    // Emptying out between runs lets each check see only its own run; err is left as it is.
    out.str("");
    const std::vector<std::string> games = {"12", "14"};
    ASSERT_EQ(kestrin::run_mode("--survey", games, limit, out, err, false, &racing_clock), 0);
    // With the clock supplied here, the summary describes the limit as processor time.
    EXPECT_NE(out.str().find("at 1 s of processor time a game\n"), std::string::npos) << out.str();
    out.str("");
    const std::vector<std::string> game2 = {"2"};
    ASSERT_EQ(kestrin::run_mode("--solve", game2, limit, out, err, false, &racing_clock), 0);
    EXPECT_EQ(out.str().rfind("stopped\n", 0), 0u);
}

// Refusals covered here include numbers outside 32 bits, trailing or sign characters, zero,
// negative or non-numeric limits, repeated switches, switches that the mode does not take,
// reversed or very large survey ranges, and --jobs values of 0 or 65.
TEST(CommandLine, BadArgumentsAndOtherModes) {
    for (const auto& args : std::vector<std::vector<std::string>>{{"--solve"},
                                                                  {"--print-deal", "x"},
                                                                  {"--print-deal", "2147483648"},
                                                                  {"--print-deal", "-2147483649"},
                                                                  {"--print-deal", "12a"},
                                                                  {"--print-deal", ""},
                                                                  {"--print-deal", "+5"},
                                                                  {"--solve", "1", "2"},
                                                                  {"--solve", "1", "--limit"},
                                                                  {"--solve", "1", "--limit", "0"},
                                                                  {"--solve", "1", "--limit", "-1"},
                                                                  {"--solve", "1", "--limit", "soon"},
                                                                  {"--solve", "1", "--limit", "nan"},
                                                                  {"--solve", "1", "--jobs", "2"},
                                                                  {"--analyse"},
                                                                  {"--analyse", "1x"},
                                                                  {"--analyse", "1", "--limit", "1", "--limit", "2"},
                                                                  {"--survey", "1"},
                                                                  {"--survey", "1", "x"},
                                                                  {"--survey", "5", "1"},
                                                                  {"--survey", "0", "10000000"},
                                                                  {"--survey", "1", "2", "3"},
                                                                  {"--survey", "1", "2", "--jobs", "0"},
                                                                  {"--survey", "1", "2", "--jobs", "65"},
                                                                  {"--survey", "1", "2", "--jobs"},
                                                                  {"--analyse", "1", "--nodes", "0"},
                                                                  {"--analyse", "1", "--nodes", "-5"},
                                                                  {"--survey", "1", "2", "--nodes", "many"},
                                                                  {"--survey", "1", "2", "--nodes", "1000000000001"},
                                                                  {"--analyse", "1", "--nodes", "5", "--nodes", "6"},
                                                                  {"--solve", "1", "--nodes", "5"},
                                                                  {"--survey", "1", "2", "--moves", "139 136"},
                                                                  {"--solve", "1", "--moves", "139 136"},
                                                                  {"--analyse", "25", "--moves", "139 136", "--moves", "139 136"}}) {
        const Result r = run(args);
        // args.back() names the case in the failure message.
        EXPECT_EQ(r.code, 2) << args.back();
        EXPECT_TRUE(r.out.empty());
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

}  // namespace
