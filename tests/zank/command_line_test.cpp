#include "zank/command_line.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace zank {
namespace {

struct Outcome {
    int code = -1;
    std::string out;
    std::string err;
};

// A mode and its values, as the program's command line hands them over.
Outcome run(std::vector<std::string> args) {
    const std::vector<std::string> values(args.begin() + 1, args.end());
    std::ostringstream out;
    std::ostringstream err;
    Outcome r;
    r.code = run_mode(args[0], values, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

int count_lines(const std::string& s) { return static_cast<int>(std::count(s.begin(), s.end(), '\n')); }

TEST(CommandLine, PrintDeal) {
    const Outcome a = run({"--print-deal", "12345"});
    ASSERT_EQ(a.code, 0);
    EXPECT_EQ(a.out.rfind("game 12341\nseat 1: ", 0), 0u) << a.out;
    EXPECT_EQ(count_lines(a.out), 7);
    EXPECT_NE(a.out.find("\nstarter: "), std::string::npos);
    // Each seat line: "seat N:" and 13 cards of two characters.
    std::istringstream lines(a.out);
    std::string line;
    std::getline(lines, line);
    for (int seat = 1; seat <= 4; ++seat) {
        std::getline(lines, line);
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
    EXPECT_EQ(run({"--print-deal", "-2147483648"}).code, 0);
}

}  // namespace
}  // namespace zank
