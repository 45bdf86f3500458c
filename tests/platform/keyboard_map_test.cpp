/*
 * Tests how host key events become PC BIOS keyboard behaviour: 16-bit buffer words, shift flags, a
 * keyboard routine that sees scan codes first and may consume them, a break routine for
 * Ctrl+Pause, and the buffer's capacity. Keyboard state is global, so each test starts with
 * reset_keyboard and some end with it too. Host keys are USB HID usage numbers with modifier bits;
 * for example, 4 is a and 82 is Up.
 */
#include "platform/keyboard_map.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "support/host_input.hpp"

namespace {

using platform::HostEvent;
using platform::HostEventType;

// The usage argument is the host key's USB HID usage number.
HostEvent key(HostEventType t, int usage, std::uint16_t mods = 0, bool repeat = false) {
    return test_support::key_event(t, usage, mods, repeat);
}

// Reads every word waiting in the BIOS buffer and leaves it empty.
std::vector<std::uint16_t> drain() {
    std::vector<std::uint16_t> words;
    while (platform::bios_key_available()) words.push_back(platform::bios_read_key());
    return words;
}

struct WordCase {
    const char* what;
    int usage;
    std::uint16_t mods;
    std::uint16_t word;
};

// Each word holds the scan code in its high byte and the character in its low byte: a gives
// 0x1E61, which is scan 0x1E and character 0x61. Keys with no character, such as F1 or Alt+x, have
// a low byte of 0. Caps Lock with Shift gives lower case again. Each press and release must leave
// exactly one word, so a key-up adds nothing.
TEST(KeyboardMap, HostKeysGiveBiosWords) {
    const WordCase cases[] = {
        {"a", 4, 0, 0x1E61},
        {"Shift+a", 4, platform::kModShiftLeft, 0x1E41},
        {"Caps a", 4, platform::kModCapsLock, 0x1E41},
        {"Caps Shift a", 4, platform::kModCapsLock | platform::kModShiftRight, 0x1E61},
        {"Ctrl+a", 4, platform::kModCtrl, 0x1E01},
        {"Alt+x", 27, platform::kModAlt, 0x2D00},
        {"1", 30, 0, 0x0231},
        {"Shift+2", 31, platform::kModShiftLeft, 0x0340},
        {"Enter", 40, 0, 0x1C0D},
        {"Escape", 41, 0, 0x011B},
        {"Backspace", 42, 0, 0x0E08},
        {"Tab", 43, 0, 0x0F09},
        {"Shift+Tab", 43, platform::kModShiftLeft, 0x0F00},
        {"F1", 58, 0, 0x3B00},
        {"Shift+F1", 58, platform::kModShiftLeft, 0x5400},
        {"Alt+F10", 67, platform::kModAlt, 0x7100},
        {"F11", 68, 0, 0x8500},
        {"grey Up with Num Lock", 82, platform::kModNumLock, 0x4800},
        {"keypad 8 with Num Lock", 96, platform::kModNumLock, 0x4838},
        {"keypad 8 without", 96, 0, 0x4800},
        {"keypad Enter", 88, 0, 0x1C0D},
        {"Ctrl+Right", 79, platform::kModCtrl, 0x7400},
        {"Space", 44, 0, 0x3920},
    };
    for (const auto& c : cases) {
        // Resetting between cases stops lock states and buffered words from one case reaching the
        // next.
        platform::reset_keyboard();
        platform::keyboard_host_event(key(HostEventType::KeyDown, c.usage, c.mods));
        platform::keyboard_host_event(key(HostEventType::KeyUp, c.usage, c.mods));
        EXPECT_EQ(drain(), std::vector<std::uint16_t>{c.word}) << c.what;
    }
}

// Records each code the routine is given and consumes only scan code 30 (a), both its press (30)
// and its release (30 | 0x80 = 158).
std::vector<std::uint8_t> g_seen;
bool consume_a(std::uint8_t s) {
    g_seen.push_back(s);
    return (s & 0x7F) == 30;
}
// Counts calls to the break routine.
int g_breaks = 0;
void count_break() { ++g_breaks; }

TEST(KeyboardMap, RoutineSeesMakeAndReleaseCodesFirst) {
    platform::reset_keyboard();
    g_seen.clear();
    platform::set_keyboard_routine(&consume_a);
    platform::keyboard_host_event(key(HostEventType::KeyDown, 4));
    platform::keyboard_host_event(key(HostEventType::KeyDown, 4, 0, true));  // host auto-repeat
    platform::keyboard_host_event(key(HostEventType::KeyUp, 4));
    platform::keyboard_host_event(key(HostEventType::KeyDown, 82));  // grey Up: no E0 reaches the routine
    platform::keyboard_host_event(key(HostEventType::KeyUp, 82));
    // The host repeat arrives as a second 30. Grey Up gives 72 and 72 | 0x80 = 200 with no E0
    // prefix. Because a is consumed, only Up's word reaches the buffer.
    EXPECT_EQ(g_seen, (std::vector<std::uint8_t>{30, 30, 158, 72, 200}));
    EXPECT_EQ(drain(), std::vector<std::uint16_t>{0x4800});  // only the key passed on reached the buffer
    platform::reset_keyboard();
}

TEST(KeyboardMap, ShiftFlagsFollowModifierKeysAndCtrlPauseBreaks) {
    platform::reset_keyboard();
    g_breaks = 0;
    platform::set_break_routine(&count_break);
    // Usage 225 is left Shift and 228 is right Ctrl; each press and release updates the flags at
    // once.
    platform::keyboard_host_event(key(HostEventType::KeyDown, 225));  // left Shift
    EXPECT_EQ(platform::bios_shift_flags(), platform::kShiftLeft);
    platform::keyboard_host_event(key(HostEventType::KeyDown, 228));  // right Ctrl
    EXPECT_EQ(platform::bios_shift_flags(), platform::kShiftLeft | platform::kShiftCtrl);
    platform::keyboard_host_event(key(HostEventType::KeyUp, 225));
    EXPECT_EQ(platform::bios_shift_flags(), platform::kShiftCtrl);
    // Usage 72 is Pause; with Ctrl held it calls the break routine and stores no word.
    platform::keyboard_host_event(key(HostEventType::KeyDown, 72, platform::kModCtrl));  // Ctrl+Pause
    EXPECT_EQ(g_breaks, 1);
    EXPECT_TRUE(drain().empty());
    platform::keyboard_host_event(key(HostEventType::KeyUp, 228));
    platform::keyboard_host_event(key(HostEventType::KeyDown, 72));  // Pause alone is not a break
    EXPECT_EQ(g_breaks, 1);
    EXPECT_EQ(platform::bios_shift_flags(), 0);  // nor Scroll Lock
    platform::reset_keyboard();
}

TEST(KeyboardMap, BufferHoldsFifteenWords) {
    platform::reset_keyboard();
    for (int i = 0; i < 20; ++i) {
        // bios_store_key writes straight to the buffer. Of the 20 words, only the first 15 are
        // kept, and the rest are dropped.
        platform::bios_store_key(static_cast<std::uint16_t>(i + 1));
    }
    const auto words = drain();
    ASSERT_EQ(words.size(), 15u);
    EXPECT_EQ(words.front(), 1);
    EXPECT_EQ(words.back(), 15);
    // Reading an empty buffer returns 0.
    EXPECT_EQ(platform::bios_read_key(), 0);
}

}  // namespace
