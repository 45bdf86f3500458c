// Both programs read their command line by one rule, check their output,
// and run from an input script: what a new user meets first.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/png_writer.hpp"
#include "support/run_program.hpp"

namespace {

using test_support::Outcome;
using test_support::run;

// Each test runs both executables, whose paths come from build-time macros.
const std::string kPrograms[] = {ZANK_EXE, KESTRIN_EXE};

// Counts newline characters, so a single message ending in a newline gives 1.
int lines(const std::string& s) { return static_cast<int>(std::count(s.begin(), s.end(), '\n')); }

TEST(CommandLine, UnknownArgumentsAreRefusedInOneLine) {
    for (const std::string& exe : kPrograms) {
        // Every argument set here must be refused by both programs in the same way: exit code 2,
        // exactly one line on standard error and nothing on standard output.
        for (const char* args : {"--bogus", "/XYZ", "--headless extra", "--print-deal 1 --play 2",
                                 "--print-deal 1 --solve 2", "--arena 1", "--ems-pages=lots", "--scale",
                                 "--help --headless", "--headless --version", "/EGA /hgc", "--printer ''",
                                 "--printer= --headless", "--arena 140K"}) {
            const Outcome r = run(exe + " " + args);
            EXPECT_EQ(r.code, 2) << exe << " " << args;
            EXPECT_EQ(lines(r.err), 1) << exe << " " << args << ": " << r.err;
            EXPECT_TRUE(r.out.empty()) << exe << " " << args;
        }
        // The DOS-style switches are taken anywhere, also after a mode.
        const Outcome deal = run(exe + " --print-deal 1 --headless /nomouse /EGA /NoMusic");
        EXPECT_EQ(deal.code, 0) << exe << deal.err;
        // The slash switches must not change the printed deal, so its output equals a plain run
        // written with the = form.
        EXPECT_EQ(deal.out, run(exe + " --print-deal=1").out) << exe;
    }
}

// A game that would run out of memory mid-deal does not start: the refusal
// names the smallest size, and that size starts.
TEST(CommandLine, AnArenaTooSmallIsRefusedWithTheSmallestThatWorks) {
    for (const std::string& exe : kPrograms) {
        // 140K must be too small for both programs, or the refusal message looked for below never
        // appears.
        const Outcome r = run(exe + " --headless --arena 140K");
        EXPECT_EQ(r.code, 2) << exe;
        const std::string said = "the smallest that works is ";
        const std::size_t at = r.err.find(said);
        ASSERT_NE(at, std::string::npos) << r.err;
        // The size is taken from just after the phrase up to the next space; if no space follows,
        // find gives npos and substr takes the rest of the message.
        const std::string smallest = r.err.substr(at + said.size(), r.err.find(' ', at + said.size()) - at - said.size());
        EXPECT_GT(std::stoul(smallest), 140u * 1024u) << r.err;
        // The named size must be exact: it starts, and one byte less is refused again.
        EXPECT_EQ(run(exe + " --headless --arena " + smallest).code, 0) << exe << " --arena " << smallest;
        EXPECT_EQ(run(exe + " --headless --arena " + std::to_string(std::stoul(smallest) - 1)).code, 2) << exe;
    }
}

TEST(CommandLine, OutputThatCannotBeWrittenIsAnError) {
    for (const std::string& exe : kPrograms) {
        // Writing to /dev/full always fails, so the program has to notice the failed write and
        // report it in one line with a nonzero exit code.
        const Outcome r = run("(" + exe + " --print-deal 1 >/dev/full)");
        EXPECT_NE(r.code, 0) << exe;
        EXPECT_EQ(lines(r.err), 1) << r.err;
        EXPECT_NE(r.err.find("could not write"), std::string::npos) << r.err;
    }
}

TEST(CommandLine, HelpNamesEverySwitchAtOneColumn) {
    const Outcome r = run(std::string(ZANK_EXE) + " --help");
    EXPECT_EQ(r.code, 0);
    for (const char* word : {"--print-deal", "--headless", "/EGA", "/HGC", "/NOMOUSE", "/NOMUSIC", "F12",
                             "Alt+Enter", "--script", "--arena", "--ems-pages"}) {
        EXPECT_NE(r.out.find(word), std::string::npos) << word;
    }
    // Every switch line starts its description at the same column.
    std::size_t column = 0;
    std::size_t at = 0;
    // Each match is a line indented by two spaces; at is moved to the line's text so the next
    // search starts past it.
    while ((at = r.out.find("\n  ", at)) != std::string::npos) {
        const std::size_t start = at + 3;
        at = start;
        // Only lines whose first word begins with a dash or a slash count as switch lines; other
        // indented lines are skipped.
        if (r.out[start] != '-' && r.out[start] != '/') continue;
        // The switch word ends at the first double space, and the description starts at the next
        // non-space character.
        const std::size_t word_end = r.out.find("  ", start);
        const std::size_t text = r.out.find_first_not_of(' ', word_end);
        // The first switch line fixes the column, measured from the end of the indent, and every
        // later switch line must match it.
        if (column == 0) column = text - start;
        EXPECT_EQ(text - start, column) << r.out.substr(start, 30);
    }
    // A column of zero means no switch line was found at all.
    EXPECT_GT(column, 0u);
}

TEST(Script, SnapshotThenQuit) {
    const std::string script = test_support::temp_path(".script");
    const std::string png = test_support::temp_path(".png");
    const std::string late = test_support::temp_path("_late.png");
    for (const std::string& exe : kPrograms) {
        // The picture is removed before each program so that a file left by the first run cannot
        // pass for the second's.
        std::remove(png.c_str());
        {
            std::ofstream s(script);
            // The last command is due only after quit; its picture must never be written, which
            // shows that quit ends the run.
            s << "# the screen as it stands, then the window closed\n"
              << "500 snapshot " << png << "\n"
              << "+100 quit\n"
              << "+1000 snapshot " << late << "\n";
        }
        const Outcome r = run(exe + " --headless --script " + script);
        EXPECT_EQ(r.code, 0) << exe << r.err;
        platform::RgbImage img;
        ASSERT_TRUE(platform::read_png_rgb(png, img)) << exe;
        // The headless screen must come out 640 by 350.
        EXPECT_EQ(img.width, 640);
        EXPECT_EQ(img.height, 350);
        EXPECT_FALSE(std::ifstream(late).good()) << "the run went on after quit";
    }
    std::remove(script.c_str());
    std::remove(png.c_str());
}

TEST(Script, DrivesTheProgramWithAWindowToo) {
    // This run opens a real window, so it needs a display and is skipped without one.
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        GTEST_SKIP() << "no display";
    }
    const std::string script = test_support::temp_path(".script");
    const std::string png = test_support::temp_path(".png");
    {
        std::ofstream s(script);
        s << "300 snapshot " << png << "\n+100 quit\n";
    }
    const Outcome r = run(std::string(KESTRIN_EXE) + " /HGC --script " + script);
    EXPECT_EQ(r.code, 0) << r.err;
    platform::RgbImage img;
    ASSERT_TRUE(platform::read_png_rgb(png, img));
    // With /HGC the picture is 720 pixels wide.
    EXPECT_EQ(img.width, 720);
    std::remove(script.c_str());
    std::remove(png.c_str());
}

TEST(Script, ABadLineStopsTheProgramBeforeItStarts) {
    const std::string script = test_support::temp_path(".script");
    const std::string png = test_support::temp_path(".png");
    {
        std::ofstream s(script);
        // The unknown key on the script's second line must stop the program before it runs, so
        // even the snapshot on the first line is never taken.
        s << "100 snapshot " << png << "\n200 key Hyper\n";
    }
    for (const std::string& exe : kPrograms) {
        const Outcome r = run(exe + " --headless --script " + script);
        EXPECT_EQ(r.code, 2) << exe;
        EXPECT_EQ(lines(r.err), 1) << r.err;
        EXPECT_NE(r.err.find("line 2: unknown key \"Hyper\""), std::string::npos) << r.err;
        EXPECT_FALSE(std::ifstream(png).good());
    }
    std::remove(script.c_str());
}

}  // namespace
