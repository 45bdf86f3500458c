// The one reading of the command line: every argument lands in the options
// record or is refused in one line; the display part then starts the display.
#include "toolkit/command_line.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/clock.hpp"
#include "platform/display_options.hpp"
#include "platform/host_adapters.hpp"
#include "platform/scripted_events.hpp"

namespace {

// These are the only values --pace takes. They are matched exactly, so FAST is refused, and the
// error message lists them.
constexpr std::string_view kPaces[] = {"fast", "normal"};
// Each entry gives the switch, how many values it takes, and the words used in its "needs"
// message. The fourth field marks a mode: the three modes go to options.mode, one at a time, while
// --jobs and --pace go to options.switches.
constexpr toolkit::ProgramSwitch kSwitches[] = {
    {"--print-deal", 1, "a game number", true},
    {"--play", 1, "a game number", true},
    {"--survey", 2, "two game numbers", true},
    {"--jobs", 1, "a number", false},
    {"--pace", 1, "fast or normal", false, false, false, kPaces},
};
// The name becomes options.program, the display title and the prefix of the error printed on exit.
constexpr toolkit::ProgramDescription kProgram{"zank", "0.1.0", kSwitches, "  --print-deal N        ...\n"};

struct Parsed {
    std::string error;
    platform::ProgramOptions options;
};

// Parses the arguments with no program name in front, and keeps the error, which is empty when
// everything is accepted.
Parsed parse(std::vector<std::string> args) {
    Parsed p;
    p.error = toolkit::parse_command_line(kProgram, args, p.options);
    return p;
}

class CommandLine : public ::testing::Test {
protected:
    // Parsing and start_display change process-wide state (display options, adapters, back end,
    // scripted events), so it is put back to the defaults for later tests.
    void TearDown() override {
        platform::set_display_options(platform::DisplayOptions{});
        platform::set_host_adapters(platform::HostAdapters{});
        platform::set_backend(platform::Backend::Headless);
        platform::clear_scripted_events();
    }
};

TEST_F(CommandLine, EverySwitchLandsInTheRecord) {
    const Parsed p = parse({"/EGA", "--headless", "--scale", "3", "--no-aspect", "--mono=amber", "--adapter", "ega+hgc",
                            "x/NoMusic", "--arena=512K", "--ems-pages", "none", "--snapshot", "a.png", "--jobs=4",
                            "--play", "-12", "/nomouse", "--clock-start", "7:30:15.50"});
    ASSERT_EQ(p.error, "");
    const platform::ProgramOptions& o = p.options;
    EXPECT_EQ(o.program, "zank");
    // The slash arguments here are kept as parameters, in order and as typed. -12 is taken as
    // --play's value even though it begins with a dash.
    EXPECT_EQ(o.parameters, (std::vector<std::string>{"/EGA", "x/NoMusic", "/nomouse"}));
    EXPECT_TRUE(o.display.headless);
    EXPECT_EQ(o.display.scale, 3);
    EXPECT_FALSE(o.display.aspect);
    EXPECT_EQ(o.display.mono, platform::MonoLook::Amber);
    EXPECT_EQ(o.display.snapshot, "a.png");
    // The clock start is in hundredths of a second: 7:30:15.50 gives (450 × 60 + 15) × 100 + 50 =
    // 2701550.
    EXPECT_EQ(o.display.clock_start, ((7 * 60 + 30) * 60 + 15) * 100 + 50);
    ASSERT_TRUE(o.adapters.has_value());
    EXPECT_EQ(o.adapters->found[1].adapter, 0x80);
    // 512K is 512 × 1024 = 524288 bytes.
    EXPECT_EQ(o.arena_bytes, 512u * 1024u);
    EXPECT_TRUE(o.no_ems);
    ASSERT_TRUE(o.mode.has_value());
    EXPECT_EQ(o.mode->name, "--play");
    EXPECT_EQ(o.mode->values, std::vector<std::string>{"-12"});
    ASSERT_EQ(o.switches.size(), 1u);
    EXPECT_EQ(o.switches[0].name, "--jobs");
    EXPECT_EQ(o.switches[0].values, std::vector<std::string>{"4"});
    // A two-value mode takes its values as separate arguments; a one-value mode or switch may also
    // use name=value.
    EXPECT_EQ(parse({"--survey", "1", "20"}).options.mode->values, (std::vector<std::string>{"1", "20"}));
    EXPECT_EQ(parse({"--print-deal=7"}).options.mode->values, std::vector<std::string>{"7"});
    EXPECT_EQ(parse({"--pace=normal"}).options.switches.at(0).values, std::vector<std::string>{"normal"});

    // The display part: the back end, the adapters, the title.
    platform::start_display(o);
    // After start_display, the getters report the parsed options, and the program name serves as
    // the title.
    EXPECT_EQ(platform::backend(), platform::Backend::Headless);
    EXPECT_EQ(platform::display_options().scale, 3);
    EXPECT_EQ(platform::host_adapters().found[1].adapter, 0x80);
    EXPECT_EQ(platform::display_title(), "zank");
}

// Screens are matched without regard to case: /ega and /EGA are one screen, while /ega with /HGC
// is two. Empty values count as missing, and control characters are shown escaped. A one-digit
// minute is refused, while a one-digit hour is not. The arena floor of 136504 bytes is shown as
// 134K, that is 133.3 rounded up.
TEST_F(CommandLine, BadArgumentsAreNamedInOneLine) {
    const struct {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"--bogus"}, "unknown argument: --bogus"},
        {{"/XYZ"}, "unknown argument: /XYZ"},
        {{"/EGAX"}, "unknown argument: /EGAX"},
        {{"12"}, "unknown argument: 12"},
        {{"--print-deal"}, "--print-deal needs a game number"},
        {{"--survey", "1"}, "--survey needs two game numbers"},
        {{"--survey=1"}, "unknown argument: --survey=1"},
        {{"--print-deal", "1", "--play", "2"}, "one command-line mode at a time: --print-deal and --play"},
        {{"--print-deal", "1", "2"}, "unknown argument: 2"},
        {{"--scale", "0"}, "--scale wants a whole number from 1 to 8"},
        {{"--scale=x"}, "--scale wants a whole number from 1 to 8"},
        {{"--scale"}, "--scale needs a value"},
        {{"--mono", "blue"}, "--mono wants white, green or amber"},
        {{"--snapshot="}, "--snapshot needs a file name"},
        {{"--arena", "1"}, "--arena 1 is too small for this game: the smallest that works is 136504 bytes (134K)"},
        {{"--arena=lots"}, "bad memory switch --arena=lots (the arena takes at least 136504 bytes and less than 2 GB)"},
        {{"--arena=99999999M"}, "bad memory switch --arena=99999999M (the arena takes at least 136504 bytes and less than 2 GB)"},
        {{"--ems-pages=70000"}, "bad memory switch --ems-pages=70000 (the pages are a number from 0 to 65535, or none)"},
        {{"--script", "/nonexistent/s.txt"}, "cannot open /nonexistent/s.txt"},
        {{"--pace", "slow"}, "--pace wants fast or normal"},
        {{"--pace=FAST"}, "--pace wants fast or normal"},
        {{"--pace"}, "--pace needs fast or normal"},
        {{"--headless", "--clock-start", "24:00"}, "--clock-start wants a time of day HH:MM, HH:MM:SS or HH:MM:SS.hh"},
        {{"--headless", "--clock-start=7:5"}, "--clock-start wants a time of day HH:MM, HH:MM:SS or HH:MM:SS.hh"},
        {{"--headless", "--clock-start=07:05.10"}, "--clock-start wants a time of day HH:MM, HH:MM:SS or HH:MM:SS.hh"},
        {{"--clock-start", "07:05"}, "--clock-start goes with --headless (a window keeps the real clock)"},
        {{"--help", "--bogus"}, "--help goes alone, without other arguments"},
        {{"--headless", "-h"}, "-h goes alone, without other arguments"},
        {{"--print-deal", "1", "--version"}, "--version goes alone, without other arguments"},
        {{"/ega", "--headless", "/HGC"}, "/EGA and /HGC ask for two different screens: give one of them"},
        {{"--print-deal", ""}, "--print-deal needs a game number"},
        {{"--print-deal="}, "--print-deal needs a game number"},
        {{"--survey", "1", ""}, "--survey needs two game numbers"},
        // Control characters never break the one line.
        {{"--bogus\nx\x1B"}, "unknown argument: --bogus\\nx\\x1B"},
        {{"--print-deal", "1\n2"}, "--print-deal: control characters in 1\\n2"},
    };
    // Each case must give exactly its one-line message; the first argument identifies a failing
    // case.
    for (const auto& c : cases) {
        const Parsed p = parse(c.args);
        EXPECT_EQ(p.error, c.error) << c.args[0];
    }
    // Only the start of the --adapter message is checked.
    EXPECT_TRUE(parse({"--adapter=xga"}).error.starts_with("--adapter wants "));
    EXPECT_TRUE(parse({"--help"}).options.help);
    EXPECT_TRUE(parse({"--version"}).options.version);
    EXPECT_TRUE(parse({"--here"}).options.here);
    // --here may stand beside --help, which --headless may not.
    EXPECT_TRUE(parse({"--here", "--help"}).options.help);
    EXPECT_FALSE(parse({"--headless"}).options.here);
    // Naming the same screen twice, in any case, is no conflict.
    EXPECT_EQ(parse({"/EGA", "/ega", "/NOMOUSE"}).error, "");
}

// min_arena_bytes raises the floor. 195K is 199680 bytes, below 200000, and 200000 bytes are shown
// as 196K (195.3 rounded up) in both the error and the help.
TEST_F(CommandLine, AnArenaTooSmallForTheGameIsRefusedWithTheSmallestThatWorks) {
    toolkit::ProgramDescription program = kProgram;
    program.min_arena_bytes = 200000;
    platform::ProgramOptions o;
    EXPECT_EQ(toolkit::parse_command_line(program, std::vector<std::string>{"--arena=195K"}, o),
              "--arena=195K is too small for this game: the smallest that works is 200000 bytes (196K)");
    EXPECT_EQ(toolkit::parse_command_line(program, std::vector<std::string>{"--arena", "200000"}, o), "");
    EXPECT_EQ(o.arena_bytes, 200000u);
    EXPECT_NE(toolkit::help_text(program).find("at least 196K"), std::string::npos);
}

// read_command_line exits with code 2 on a refusal, writing only the program's name and the
// one-line error to standard error. A --help refused for the arguments beside it prints no help.
TEST_F(CommandLine, TheProgramEndsWithCodeTwoBeforeItStarts) {
    std::vector<std::string> args = {"zank", "--headless", "--bogus"};
    std::vector<char*> argv;
    // argv points into the strings of args and ends with a null pointer, as main receives it.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    EXPECT_EXIT(toolkit::read_command_line(kProgram, 3, argv.data()), ::testing::ExitedWithCode(2),
                "^zank: unknown argument: --bogus\n$");
    // Also when the help is asked for beside it: the help is not printed.
    args = {"zank", "--help", "--headless"};
    // Reassigning args replaced the strings the old pointers pointed into, so argv is built again.
    argv.clear();
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    EXPECT_EXIT(toolkit::read_command_line(kProgram, 3, argv.data()), ::testing::ExitedWithCode(2),
                "^zank: --help goes alone, without other arguments\n$");
}

}  // namespace
