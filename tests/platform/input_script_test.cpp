/*
 * Tests parse_input_script, which turns a script of timed actions into host events with
 * microsecond times, and load_input_script's report for a missing file. A line holds a time in
 * milliseconds, absolute or +relative to the line before, then an action, and # starts a comment.
 * Some actions expand into several events: click and key release 50 ms later, and press at a point
 * moves there first. Generated events are merged in time order. Any bad line gives an error that
 * names the line and no events.
 */
#include "platform/input_script.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::HostEventType;

TEST(InputScript, ReadsEveryActionInTimeOrder) {
    const auto p = platform::parse_input_script(
        "# set-up\n"
        "100 move 10 20\n"
        "+50 click left\n"
        "200 key Down shift   # fine step\n"
        "+0 repeat F10 ctrl alt\n"
        "300 press right 5 6\n"
        "300 quit\n");
    // An empty error string means the parse succeeded.
    ASSERT_EQ(p.error, "");
    ASSERT_EQ(p.events.size(), 9u);
    const auto& e = p.events;
    // Script times are milliseconds: 100 becomes 100000 µs, and "+50" after it gives 150000.
    EXPECT_EQ(e[0].at_us, 100000u);
    EXPECT_EQ(e[0].event.type, HostEventType::MouseMove);
    EXPECT_EQ(e[0].event.x, 10);
    EXPECT_EQ(e[1].at_us, 150000u);
    EXPECT_EQ(e[1].event.type, HostEventType::ButtonDown);
    EXPECT_EQ(e[1].event.y, 20);  // the button event carries the pointer position
    EXPECT_EQ(e[2].at_us, 200000u);
    EXPECT_EQ(e[2].event.type, HostEventType::ButtonUp);  // click: release 50 ms later
    EXPECT_EQ(e[3].event.type, HostEventType::KeyDown);    // key Down at 200
    // Key names map to USB HID usage codes: Down is 81 and F10 is 67.
    EXPECT_EQ(e[3].event.scancode, 81);
    EXPECT_EQ(e[3].event.mods, platform::kModShiftLeft);
    EXPECT_EQ(e[4].event.scancode, 67);  // repeat F10 at 200
    EXPECT_TRUE(e[4].event.repeat);
    EXPECT_EQ(e[4].event.mods, platform::kModCtrl | platform::kModAlt);
    // The release of Down, 50 ms after 200, is merged by time: it falls after the repeat at 200
    // and before the lines at 300.
    EXPECT_EQ(e[5].at_us, 250000u);  // key up of Down
    EXPECT_EQ(e[5].event.type, HostEventType::KeyUp);
    EXPECT_EQ(e[6].event.type, HostEventType::MouseMove);  // a press at a point moves there first
    EXPECT_EQ(e[6].event.x, 5);
    EXPECT_EQ(e[7].event.button, 1);
    EXPECT_EQ(e[8].event.type, HostEventType::Quit);
}

// Each message must match exactly, including the quoted token or the limit.
TEST(InputScript, RejectsBadLinesWithTheirNumber) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"x move 1 2", "line 1: bad time \"x\""},
        {"10 move 1\n", "line 1: move needs X Y"},
        {"\n10 move -1 5", "line 2: move needs X Y"},
        {"10 move 1 99999", "line 1: move needs X Y"},
        {"10 press up", "line 1: unknown button \"up\""},
        {"10 key Hyper", "line 1: unknown key \"Hyper\""},
        {"10 key a meta", "line 1: unknown modifier \"meta\""},
        {"20 key a\n10 key b", "line 2: time goes backwards"},
        {"10", "line 1: missing action"},
        {"10 jump", "line 1: unknown action \"jump\""},
        {"10 quit now", "line 1: quit takes nothing"},
        {"99999999999999999999 quit", "line 1: bad time \"99999999999999999999\""},
        // Relative times that add up past the limit would wrap and reorder.
        {"999999999999 key a\n+999999999999 key b\n+999999999999 key c", "line 2: time past 1000000000000 ms"},
        {"10 snapshot", "line 1: snapshot needs one file name"},
        {"10 snapshot a.png b.png", "line 1: snapshot needs one file name"},
    };
    // A failed parse returns no events at all, not even those from lines before the bad one.
    for (const auto& c : cases) {
        const auto p = platform::parse_input_script(c.text);
        EXPECT_EQ(p.error, c.error) << c.text;
        EXPECT_TRUE(p.events.empty()) << c.text;
    }
}

TEST(InputScript, SnapshotsAreTimedLikeEvents) {
    // Snapshots are events carrying a file name, and their relative times count like any other
    // line.
    const auto p = platform::parse_input_script("100 snapshot first.png\n+50 key a\n+0 snapshot second.png\n");
    ASSERT_EQ(p.error, "");
    ASSERT_EQ(p.events.size(), 4u);
    EXPECT_EQ(p.events[0].snapshot, "first.png");
    EXPECT_EQ(p.events[0].at_us, 100000u);
    // Ordinary events carry an empty snapshot name.
    EXPECT_EQ(p.events[1].snapshot, "");
    EXPECT_EQ(p.events[2].snapshot, "second.png");
    EXPECT_EQ(p.events[2].at_us, 150000u);
    // The "key a" at 150000 µs releases 50 ms later, which places it after the snapshot at 150000.
    EXPECT_EQ(p.events[3].at_us, 200000u);  // the key's release
}

TEST(InputScript, MissingFileIsReported) {
    std::string error;
    EXPECT_FALSE(platform::load_input_script("/nonexistent/dir/none.script", error));
    // Only the "cannot open" part of the message is checked, not its full text.
    EXPECT_NE(error.find("cannot open"), std::string::npos);
}

}  // namespace
