#include "kestrin/command_line.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Result {
    int code = -1;
    std::string out, err;
};

// A mode and its values, as the program's command line hands them over.
Result run(std::vector<std::string> args) {
    const std::vector<std::string> values(args.begin() + 1, args.end());
    std::ostringstream out, err;
    Result r;
    r.code = kestrin::run_mode(args[0], values, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

TEST(CommandLine, PrintDeal) {
    const Result r = run({"--print-deal", "0"});
    ASSERT_EQ(r.code, 0);
    EXPECT_EQ(r.out.rfind("10 5 18 13 15 28 21 9 25 32 40 5 23 ", 0), 0u);
    EXPECT_EQ(r.out.substr(r.out.size() - 18), "26 29\n-1863640352\n");
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 2);
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), ' '), 143);
    EXPECT_TRUE(r.err.empty());
    EXPECT_EQ(run({"--print-deal", "1"}).out.substr(0, 20), "9 4 8 39 10 5 7 20 1");
    EXPECT_EQ(run({"--print-deal", "-2147483648"}).code, 0);
}

TEST(CommandLine, Solve) {
    // Game 4 is exhausted quickly: the board ends as dealt, the history
    // empty, and every removal came with its restoration.
    const Result r = run({"--solve", "4"});
    ASSERT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "exhausted\nmoves 1782\n\n");
}

TEST(CommandLine, BadArgumentsAndOtherModes) {
    for (const auto& args : std::vector<std::vector<std::string>>{{"--solve"},
                                                                  {"--print-deal", "x"},
                                                                  {"--print-deal", "2147483648"},
                                                                  {"--print-deal", "-2147483649"},
                                                                  {"--print-deal", "12a"},
                                                                  {"--print-deal", ""},
                                                                  {"--print-deal", "+5"},
                                                                  {"--solve", "1", "2"}}) {
        const Result r = run(args);
        EXPECT_EQ(r.code, 2) << args.back();
        EXPECT_TRUE(r.out.empty());
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

}  // namespace
