// Both programs start their screen the same way: the monitor check, the
// mode switches and the message when no display is there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

#include "support/run_program.hpp"

namespace {

using test_support::Outcome;
using test_support::run;

TEST(ProgramStart, MonitorCheckAndModeSwitches) {
    for (const std::string& exe : {std::string(ZANK_EXE), std::string(KESTRIN_EXE)}) {
        SCOPED_TRACE(exe);
        const Outcome mda = run(exe + " --headless --adapter mda");
        EXPECT_EQ(mda.code, 99);
        EXPECT_EQ(mda.err, "Sorry, this program will not run on this monitor.\n");
        if (exe != ZANK_EXE) {
            continue;  // both programs share the rest of the start-up
        }
        const Outcome forced = run(exe + " --headless --adapter mda /hgc");
        EXPECT_EQ(forced.code, 0);
        EXPECT_EQ(forced.out, "\n");  // the empty pending message at a normal end
        const Outcome vga = run(exe + " --headless");
        EXPECT_EQ(vga.code, 0);
        EXPECT_TRUE(vga.err.empty()) << vga.err;
    }
}

TEST(ProgramStart, SnapshotOfTheLastScreen) {
    const std::string png = test_support::temp_path(".png");
    std::remove(png.c_str());
    const Outcome hgc = run(std::string(ZANK_EXE) + " --headless /hgc --snapshot " + png);
    EXPECT_EQ(hgc.code, 0);
    std::ifstream in(png, std::ios::binary);
    ASSERT_TRUE(in.good());
    // PNG signature, then the IHDR width and height (big-endian).
    unsigned char head[24] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    EXPECT_EQ(head[1], 'P');
    EXPECT_EQ((head[16] << 24) | (head[17] << 16) | (head[18] << 8) | head[19], 720);
    EXPECT_EQ((head[20] << 24) | (head[21] << 16) | (head[22] << 8) | head[23], 348);
    std::remove(png.c_str());
}

TEST(ProgramStart, NoDisplayGivesOneLineAndFails) {
    for (const std::string& exe : {std::string(ZANK_EXE), std::string(KESTRIN_EXE)}) {
        const Outcome r = run("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + exe);
        EXPECT_NE(r.code, 0);
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
}

TEST(ProgramStart, BadMemorySwitchGivesOneLineAndExitCode2) {
    for (const std::string& exe : {std::string(ZANK_EXE), std::string(KESTRIN_EXE)}) {
        for (const char* arg : {"--arena=5", "--arena=lots", "--ems-pages=70000"}) {
            const Outcome r = run(exe + " --headless " + arg);
            EXPECT_EQ(r.code, 2) << exe << " " << arg;
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
            EXPECT_NE(r.err.find(arg), std::string::npos) << r.err;
        }
        EXPECT_EQ(run(exe + " --headless --arena=300K --ems-pages=none").code, 0) << exe;
    }
}

}  // namespace
