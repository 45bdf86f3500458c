// Both programs start their screen the same way: the monitor check, the
// mode switches and the message when no display is there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/run_program.hpp"
#include "support/temp_folder.hpp"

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
        // (Said by the window's module: it loaded, every name it needs found.)
        EXPECT_NE(r.err.find("no display found"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
}

// The window back end is a module loaded only for a window.  Beside a
// damaged module the command-line modes and headless runs work and load no
// window library; a window run says in one line why it cannot open, as
// without any module.
TEST(ProgramStart, OnlyAWindowLoadsTheWindowModule) {
    const test_support::TempFolder dir;
    std::vector<std::string> programs;
    for (const std::string exe : {ZANK_PROGRAM, KESTRIN_PROGRAM}) {
        programs.push_back(dir / std::filesystem::path(exe).filename().string());
        std::filesystem::copy_file(exe, programs.back());
    }
    const bool installed = std::filesystem::exists(ZK_WINDOW_MODULE_INSTALLED);
    for (const char* module : {"", "not a shared object\n"}) {
        if (*module != '\0') {
            dir.file("zk_window.so", module);
        } else if (installed) {
            continue;  // a window would open with the installed one
        }
        for (const std::string& exe : programs) {
            SCOPED_TRACE(exe + (*module != '\0' ? " beside a damaged module" : " without a module"));
            const Outcome r = run("env DISPLAY=:0 " + exe + " --here");
            EXPECT_EQ(r.code, 2);
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
            EXPECT_NE(r.err.find(*module != '\0' ? "could not be loaded" : "zk_window.so is missing"), std::string::npos)
                << r.err;
            EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
            EXPECT_TRUE(r.out.empty()) << r.out;
        }
    }
    for (const std::string args : {"--play 1", "--print-deal 1", "--headless"}) {
        const std::string exe = args == "--print-deal 1" ? programs[1] : programs[0];
        SCOPED_TRACE(exe + " " + args);
        const Outcome r = run("env LD_DEBUG=libs " + exe + " --here " + args);
        EXPECT_EQ(r.code, 0);
        EXPECT_FALSE(r.out.empty());
        EXPECT_NE(r.err.find("libc.so"), std::string::npos) << "no list of the loaded libraries";
        EXPECT_EQ(r.err.find("zk_window"), std::string::npos);
        EXPECT_EQ(r.err.find("libSDL2"), std::string::npos);
        EXPECT_EQ(r.err.find("libX11"), std::string::npos);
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
