/*
 * Checks how a graphics mode is chosen and what a chosen mode provides, using the headless backend
 * and simulated host adapters. The fixture resets the mode state before and after each test.
 * machine parses a named adapter set, can override the BIOS video mode, and installs the result,
 * so detection and auto-selection see that machine. The tests cover the start-up policy,
 * command-line switches, screen sizes and pages, and the exit messages. Paths that end the process
 * are run as death tests, which compare exit codes and output.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/host_adapters.hpp"
#include "screen_fixture.hpp"

namespace {

using graphics::active_mode_code;

// Death-test statements print on stdout; send it to stderr where gtest looks.
void stdout_to_stderr() { dup2(2, 1); }

class Modes : public ::testing::Test {
protected:
    // The mode state is reset before the headless backend is chosen, so every test starts with no
    // mode active.
    void SetUp() override {
        graphics::reset_modes_for_tests();
        platform::set_backend(platform::Backend::Headless);
    }
    void TearDown() override {
        graphics::reset_modes_for_tests();
        // The default HostAdapters are put back, so the simulated machine does not carry over into
        // later tests.
        platform::set_host_adapters(platform::HostAdapters{});
    }
    // A bios_mode of -1 keeps the parsed adapters' own BIOS mode; any other value replaces it.
    static void machine(std::string_view name, int bios_mode = -1) {
        platform::HostAdapters h;
        ASSERT_TRUE(platform::parse_host_adapters(name, h)) << name;
        if (bios_mode >= 0) h.bios_video_mode = static_cast<std::uint8_t>(bios_mode);
        platform::set_host_adapters(h);
    }
};

// Mode codes: 3 EGA, 5 VGA, 2 CGA, 128 Hercules. "vga" gives 3 at start-up, because VGA is
// forbidden there, and 5 when everything is allowed. "ega+hgc" gives 3 or 128 depending on the
// BIOS mode, which decides the first adapter.
TEST_F(Modes, StartUpPolicyPerMachine) {
    struct Case {
        const char* machine;
        int bios_mode;     // -1: the first adapter's own text mode
        int with_startup;  // mode code with CGA and VGA forbidden (99: refused)
        int all_allowed;   // mode code when every adapter is allowed
    };
    const Case cases[] = {
        {"vga", -1, 3, 5},          {"ega", -1, 3, 3},         {"ega-mono", -1, 3, 3},
        {"mcga", -1, 99, 2},        {"cga", -1, 99, 2},        {"hgc", -1, 128, 128},
        {"hgc-plus", -1, 128, 128}, {"incolor", -1, 128, 128}, {"mda", -1, 99, 99},
        {"none", -1, 99, 99},       {"ega+hgc", 3, 3, 3},      {"ega+hgc", 7, 128, 128},
        {"hgc+cga", 3, 99, 2},      {"cga+hgc", 7, 128, 128},  {"vga+hgc", 7, 3, 5},
    };
    for (const Case& c : cases) {
        for (const bool startup : {true, false}) {
            SCOPED_TRACE(std::string(c.machine) + " bios " + std::to_string(c.bios_mode) + (startup ? " start-up" : " all"));
            graphics::reset_modes_for_tests();
            machine(c.machine, c.bios_mode);
            const int want = startup ? c.with_startup : c.all_allowed;
            auto run = [&] {
                if (startup) {
                    graphics::select_mode_from_command_line(std::vector<std::string_view>{});
                } else {
                    graphics::AutoSelectMode();
                }
            };
            // A refused start-up would end the process, as the next test shows, so these cases
            // only ask auto_mode_choice. For start-up, CGA and VGA are forbidden first, as
            // start-up does.
            if (want == 99) {
                graphics::AdapterInfo info;
                graphics::DetectAdapter(info);
                if (startup) {
                    graphics::AllowAdapter(graphics::kModeCga, false);
                    graphics::AllowAdapter(graphics::kModeVga, false);
                }
                EXPECT_EQ(graphics::auto_mode_choice(info), graphics::ModeChoice::None);
            } else {
                run();
                EXPECT_EQ(active_mode_code(), want);
            }
        }
    }
}

// Both machines have no adapter that start-up accepts: exit code 99 and this exact message.
TEST_F(Modes, NoUsableAdapterEndsWithTheMonitorMessage) {
    for (const char* m : {"mda", "cga"}) {
        machine(m);
        EXPECT_EXIT(graphics::select_mode_from_command_line(std::vector<std::string_view>{}),
                    ::testing::ExitedWithCode(99), "^Sorry, this program will not run on this monitor\\.\n") << m;
    }
}

// With BIOS mode 7 the Hercules card becomes the first adapter (display 1), and EGA becomes the
// second (display 3).
TEST_F(Modes, DetectionSwapsTwoOldAdaptersByTheBiosMode) {
    machine("ega+hgc", 7);
    graphics::AdapterInfo info;
    graphics::DetectAdapter(info);
    EXPECT_EQ(info.adapter, graphics::kAdapterHercules);
    EXPECT_EQ(info.display, 1);
    EXPECT_EQ(info.second_adapter, graphics::kAdapterEga);
    EXPECT_EQ(info.second_display, 3);
}

// Switches match case-insensitively and only whole words, so "/EGAX" and "x/EGA" fall back to
// hgc's own choice, 128. The first recognised switch wins, an unknown "/NOMOUSE" is passed over,
// and "/HGC" selects 128 even on a machine with no adapters.
TEST_F(Modes, CommandLineSwitches) {
    struct Case {
        std::vector<std::string_view> params;
        const char* machine;
        int want;
    };
    const std::vector<Case> cases = {
        {{"/ega"}, "hgc", 3},           {{"/Hgc"}, "vga", 128},        {{"/HGC"}, "none", 128},
        {{"/EGAX"}, "hgc", 128},        {{"x/EGA"}, "hgc", 128},       {{"/NOMOUSE", "/EGA", "/HGC"}, "mda", 3},
        {{"/HGC", "/EGA"}, "vga", 128}, {{"EGA", "/VGA"}, "vga", 3},
    };
    for (const Case& c : cases) {
        graphics::reset_modes_for_tests();
        machine(c.machine);
        graphics::select_mode_from_command_line(c.params);
        EXPECT_EQ(active_mode_code(), c.want) << c.params.front() << " on " << c.machine;
    }
}

TEST_F(Modes, ScreenSizePerMode) {
    struct Case {
        void (*select)();
        int max_x, max_y, code;
        bool mono;
    };
    const Case cases[] = {{graphics::SelectEgaMode, 639, 349, 3, false},
                          {graphics::SelectVgaMode, 639, 479, 5, false},
                          {graphics::SelectHerculesMode, 719, 347, 128, true},
                          {graphics::SelectCgaMode, 639, 199, 2, true}};
    for (const Case& c : cases) {
        graphics::reset_modes_for_tests();
        // After a reset the mode code is negative: no mode is active.
        EXPECT_LT(active_mode_code(), 0);
        c.select();
        EXPECT_EQ(graphics::GetMaxX(), c.max_x);
        EXPECT_EQ(graphics::GetMaxY(), c.max_y);
        EXPECT_EQ(active_mode_code(), c.code);
        EXPECT_EQ(graphics::monochrome_mode(), c.mono);
        // The display's size is the maximum coordinate plus one, for example 640 by 350 for EGA.
        EXPECT_EQ(platform::display_geometry().width, c.max_x + 1);
        EXPECT_EQ(platform::display_geometry().height, c.max_y + 1);
    }
}

TEST_F(Modes, DrawingOnTheHiddenPageShowsOnlyWhenItIsShown) {
    for (const auto select : {graphics::SelectEgaMode, graphics::SelectHerculesMode}) {
        graphics::reset_modes_for_tests();
        select();
        graphics::SetActivePage(1);
        graphics::SetVisualPage(0);
        graphics::DrawLine(0, 0, 100, 0, 15);
        EXPECT_EQ(platform::display_pixel(platform::display_shown_page(), 50, 0), 0);
        // GetPixel reads the active page: 1 in the monochrome families, 15 on EGA.
        EXPECT_EQ(graphics::GetPixel(50, 0), graphics::monochrome_mode() ? 1 : 15);
        graphics::SetVisualPage(1);
        EXPECT_NE(platform::display_pixel(platform::display_shown_page(), 50, 0), 0);
        EXPECT_EQ(graphics::GetVisualPage(), 1);
        graphics::ToggleVisualPage();
        EXPECT_EQ(graphics::GetVisualPage(), 0);
        EXPECT_EQ(platform::display_shown_page(), 0);
        graphics::ToggleActivePage();
        // Toggling from page 1 makes page 0 active, and nothing was drawn there.
        EXPECT_EQ(graphics::GetActivePage(), 0);
        EXPECT_EQ(graphics::GetPixel(50, 0), 0);
    }
    // The CGA screen has one page: both pages are the same pixels.
    graphics::reset_modes_for_tests();
    graphics::SelectCgaMode();
    graphics::SetActivePage(1);
    graphics::PutPixel(3, 3, 15);
    graphics::SetVisualPage(1);
    // Asking for page 1 still shows page 0, and the pixel drawn on "page 1" is found on page 0.
    EXPECT_EQ(platform::display_shown_page(), 0);
    EXPECT_EQ(platform::display_pixel(0, 3, 3), 1);
}

TEST_F(Modes, FatalErrorsRestoreTheScreenThenPrintTheMessage) {
    // The redirect runs first inside each comma expression, so the message reaches stderr, where
    // the regex is matched.
    EXPECT_EXIT((stdout_to_stderr(), graphics::SetGraphicMode(3, 5)), ::testing::ExitedWithCode(1),
                "^Mode not supported\n$");
    EXPECT_EXIT((stdout_to_stderr(), graphics::SelectEgaMode(), graphics::FatalGraphicsError("Undo is out of sync.")),
                ::testing::ExitedWithCode(1), "^Undo is out of sync\\.\n$");
    // A normal end writes an empty line.
    EXPECT_EXIT((stdout_to_stderr(), graphics::install_exit_hook(), std::exit(0)), ::testing::ExitedWithCode(0), "^\n$");
    // An over-long message is cut to 255 characters.
    const std::string longer(300, 'x');
    // 300 characters come out as exactly 255 followed by a newline.
    EXPECT_EXIT((stdout_to_stderr(), graphics::FatalGraphicsError(longer)), ::testing::ExitedWithCode(1),
                "^x{255}\n$");
}

TEST_F(Modes, DriverZeroDetectsTheAdapter) {
    machine("hgc");
    // Driver 0 on a Hercules-only machine picks driver 7, mode 0 and no error, with a display 720
    // pixels wide.
    graphics::SetGraphicMode(0, 1);
    EXPECT_EQ(graphics::current_driver(), 7);
    EXPECT_EQ(graphics::current_graphics_mode(), 0);
    EXPECT_EQ(graphics::graph_error(), 0);
    EXPECT_EQ(platform::display_geometry().width, 720);
}

}  // namespace
