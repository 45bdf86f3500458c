/*
 * Emulates the PC keyboard path for host key events. Each host key usage is turned into a set-1
 * make code plus an extended flag, with bit 7 set for a release. The code is offered first to an
 * installed keyboard routine, and only if that routine does not claim it does the BIOS emulation
 * run: it tracks shift and lock flags, handles Ctrl+Break, and translates the make code through a
 * per-key table into a BIOS word (make code in the high byte, character in the low byte). That
 * word is stored in a 16-slot ring buffer, which bios_read_key drains. All state lives in one
 * global record, which reset_keyboard restores to its defaults.
 */
#include "platform/keyboard_map.hpp"

#include <array>

namespace platform {
namespace {

// --- host key -> set-1 make code ---------------------------------------

constexpr std::array<std::uint8_t, 26> kLetterCodes = {
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,  // A..M
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,  // N..Z
};

// --- make code -> BIOS word ---------------------------------------------
// Per key: plain, with Shift, with Ctrl, with Alt; 0 = no word.
struct Words {
    // The four words for one key with no modifier, with Shift, with Ctrl and with Alt, selected in
    // bios_key_word; 0 means that combination stores no key.
    std::uint16_t plain, shift, ctrl, alt;
};

// Built at compile time. The table has 89 entries indexed by make code, up to 88 for F12, and
// every code without a set call stays all zero. ch packs the make code above the character, so
// ch(2, '1') is 0x0231.
constexpr std::array<Words, 89> make_word_table() {
    std::array<Words, 89> t{};
    auto set = [&t](int code, std::uint16_t p, std::uint16_t s, std::uint16_t c, std::uint16_t a) {
        t[code] = Words{p, s, c, a};
    };
    auto ch = [](int code, char c) { return static_cast<std::uint16_t>((code << 8) | static_cast<std::uint8_t>(c)); };
    set(1, 0x011B, 0x011B, 0x011B, 0x0100);
    constexpr char kDigits[] = "1234567890";
    constexpr char kShifted[] = "!@#$%^&*()";
    // Digit row codes 2..11: plain and shifted words come from the two strings, Ctrl gives
    // nothing, and Alt gives a word with character 0 and a high byte of 120 + i, so code 2 with
    // Alt is 0x7800.
    for (int i = 0; i < 10; ++i) {
        const int code = 2 + i;
        set(code, ch(code, kDigits[i]), ch(code, kShifted[i]), 0, static_cast<std::uint16_t>((120 + i) << 8));
    }
    t[3].ctrl = 0x0300;  // Ctrl+2 is NUL
    t[7].ctrl = 0x071E;  // Ctrl+6
    set(12, ch(12, '-'), ch(12, '_'), 0x0C1F, 0x8200);
    set(13, ch(13, '='), ch(13, '+'), 0, 0x8300);
    set(14, 0x0E08, 0x0E08, 0x0E7F, 0x0E00);
    set(15, 0x0F09, 0x0F00, 0x9400, 0xA500);
    set(26, ch(26, '['), ch(26, '{'), 0x1A1B, 0x1A00);
    set(27, ch(27, ']'), ch(27, '}'), 0x1B1D, 0x1B00);
    set(28, 0x1C0D, 0x1C0D, 0x1C0A, 0x1C00);
    set(39, ch(39, ';'), ch(39, ':'), 0, 0x2700);
    set(40, ch(40, '\''), ch(40, '"'), 0, 0x2800);
    set(41, ch(41, '`'), ch(41, '~'), 0, 0x2900);
    set(43, ch(43, '\\'), ch(43, '|'), 0x2B1C, 0x2B00);
    set(51, ch(51, ','), ch(51, '<'), 0, 0x3300);
    set(52, ch(52, '.'), ch(52, '>'), 0, 0x3400);
    set(53, ch(53, '/'), ch(53, '?'), 0, 0x3500);
    set(55, 0x372A, 0x372A, 0x9600, 0x3700);
    set(57, 0x3920, 0x3920, 0x3920, 0x3920);
    // F1..F10 are codes 59..68, and every variant has character 0: F1 plain is 0x3B00, with Shift
    // 0x5400, with Ctrl 0x5E00 and with Alt 0x6800.
    for (int i = 0; i < 10; ++i) {
        const int code = 59 + i;
        set(code, static_cast<std::uint16_t>(code << 8), static_cast<std::uint16_t>((84 + i) << 8),
            static_cast<std::uint16_t>((94 + i) << 8), static_cast<std::uint16_t>((104 + i) << 8));
    }
    set(87, 0x8500, 0x8700, 0x8900, 0x8B00);
    set(88, 0x8600, 0x8800, 0x8A00, 0x8C00);
    // Cursor block and keypad with Num Lock off (digits are handled apart).
    set(71, 0x4700, 0x4737, 0x7700, 0);
    set(72, 0x4800, 0x4838, 0x8D00, 0);
    set(73, 0x4900, 0x4939, 0x8400, 0);
    set(74, 0x4A2D, 0x4A2D, 0x8E00, 0x4A00);
    set(75, 0x4B00, 0x4B34, 0x7300, 0);
    set(76, 0x4C00, 0x4C35, 0x8F00, 0);
    set(77, 0x4D00, 0x4D36, 0x7400, 0);
    set(78, 0x4E2B, 0x4E2B, 0x9000, 0x4E00);
    set(79, 0x4F00, 0x4F31, 0x7500, 0);
    set(80, 0x5000, 0x5032, 0x9100, 0);
    set(81, 0x5100, 0x5133, 0x7600, 0);
    set(82, 0x5200, 0x5230, 0x9200, 0);
    set(83, 0x5300, 0x532E, 0x9300, 0);
    return t;
}

constexpr auto kWords = make_word_table();

// Linear scan of the 26 letter codes; used to send letters through their own case and control
// rules instead of the table.
bool is_letter_code(std::uint8_t code) {
    for (std::uint8_t c : kLetterCodes) {
        if (c == code) {
            return true;
        }
    }
    return false;
}

// Position in kLetterCodes gives the letter, so the first entry is 'a'; returns 0 for a
// non-letter, though callers check is_letter_code first.
char letter_of(std::uint8_t code) {
    for (std::size_t i = 0; i < kLetterCodes.size(); ++i) {
        if (kLetterCodes[i] == code) {
            return static_cast<char>('a' + i);
        }
    }
    return 0;
}

// --- BIOS state -----------------------------------------------------------

struct BiosKeyboard {
    // Bits are the kShift* constants: held modifiers plus lock and insert toggles, read by
    // bios_key_word and reset by keyboard_host_event to match the host.
    std::uint8_t shift_flags = 0;
    std::array<std::uint16_t, 16> buffer{};  // one slot stays free: 15 words fit
    // head is the next word to read and tail the next slot to fill; head == tail means empty, and
    // tail + 1 == head (modulo 16) means full.
    std::size_t head = 0, tail = 0;
    // Sees every scan code first; returning true consumes it, so the BIOS state neither changes
    // nor stores a key.
    KeyboardRoutine routine = nullptr;
    BreakRoutine break_routine = nullptr;
};
// The single keyboard state shared by every function below; reset_keyboard replaces it whole.
BiosKeyboard g_kbd;

// Right Ctrl and right Alt arrive as the same codes as the left ones (29 and 56, extended), so
// both sides set one bit; only Shift has separate left and right bits.
std::uint8_t modifier_bit(std::uint8_t code) {
    switch (code) {
        case 42: return kShiftLeft;
        case 54: return kShiftRight;
        case 29: return kShiftCtrl;
        case 56: return kShiftAlt;
        default: return 0;
    }
}

// What the BIOS keyboard handler does with a code the routine passed on.
void bios_process(std::uint8_t scan, bool extended) {
    // Bit 7 marks a break (release) code; the low seven bits are the make code.
    const bool release = (scan & 0x80) != 0;
    const std::uint8_t code = scan & 0x7F;
    // Modifier keys only change the flags, on both make and break, and never store a word.
    if (const std::uint8_t bit = modifier_bit(code); bit != 0) {
        if (release) {
            g_kbd.shift_flags &= static_cast<std::uint8_t>(~bit);
        } else {
            g_kbd.shift_flags |= bit;
        }
        return;
    }
    if (release) {
        return;
    }
    const std::uint8_t flags = g_kbd.shift_flags;
    // Code 70 with Ctrl held counts as Break whether it came extended (Pause) or not (Scroll
    // Lock); the buffer is emptied before the break routine runs, so pending keys are discarded.
    if (code == 70 && (flags & kShiftCtrl) != 0) {  // Ctrl+Break
        g_kbd.head = g_kbd.tail = 0;
        if (g_kbd.break_routine != nullptr) {
            g_kbd.break_routine();
        }
        return;
    }
    // Lock keys toggle their flag on each make code and store no word.
    switch (code) {
        case 58: g_kbd.shift_flags ^= kShiftCapsLock; return;
        case 69: g_kbd.shift_flags ^= kShiftNumLock; return;
        case 70: g_kbd.shift_flags ^= kShiftScrollLock; return;
        default: break;
    }
    // Insert without Ctrl or Alt toggles the insert flag and still goes on to store its word; the
    // word uses flags as read before this toggle.
    if (code == 82 && (flags & (kShiftCtrl | kShiftAlt)) == 0) {
        g_kbd.shift_flags ^= kShiftInsert;
    }
    // A combination without a word stores nothing, and a full buffer drops the word because the
    // result of bios_store_key is not checked.
    if (const auto w = bios_key_word(code, extended, flags)) {
        bios_store_key(*w);
    }
}

}  // namespace

// Returns make code 0 for any usage without a mapping, which keyboard_host_event treats as
// "ignore".
Set1Code set1_code(int u) {
    if (u >= 4 && u <= 29) {
        return {kLetterCodes[static_cast<std::size_t>(u - 4)], false};
    }
    // Usages 30..39 (1..9, then 0) map to codes 2..11: 30 gives 2 and 39 gives 11.
    if (u >= 30 && u <= 39) {  // 1..9, 0
        return {static_cast<std::uint8_t>(u - 28), false};
    }
    // Usages 58..67 become codes 59..68, one higher each; F11 and F12 are mapped separately below.
    if (u >= 58 && u <= 67) {  // F1..F10
        return {static_cast<std::uint8_t>(u + 1), false};
    }
    // Keypad digits reuse the cursor-block make codes without the extended flag, so bios_key_word
    // chooses between digit and cursor word using Num Lock and Shift.
    if (u >= 89 && u <= 97) {  // keypad 1..9
        static constexpr std::array<std::uint8_t, 9> kPad = {79, 80, 81, 75, 76, 77, 71, 72, 73};
        return {kPad[static_cast<std::size_t>(u - 89)], false};
    }
    switch (u) {
        case 40: return {28, false};   // Return
        case 41: return {1, false};    // Escape
        case 42: return {14, false};   // Backspace
        case 43: return {15, false};   // Tab
        case 44: return {57, false};   // Space
        case 45: return {12, false};
        case 46: return {13, false};
        case 47: return {26, false};
        case 48: return {27, false};
        case 49: return {43, false};   // backslash
        case 50: return {43, false};   // non-US hash
        case 51: return {39, false};
        case 52: return {40, false};
        case 53: return {41, false};
        case 54: return {51, false};
        case 55: return {52, false};
        case 56: return {53, false};
        case 57: return {58, false};   // Caps Lock
        case 68: return {87, false};   // F11
        case 69: return {88, false};   // F12
        case 71: return {70, false};   // Scroll Lock
        case 72: return {70, true};    // Pause (Ctrl+Pause is Break: E0 46)
        case 73: return {82, true};    // Insert
        case 74: return {71, true};    // Home
        case 75: return {73, true};    // Page Up
        case 76: return {83, true};    // Delete
        case 77: return {79, true};    // End
        case 78: return {81, true};    // Page Down
        case 79: return {77, true};    // Right
        case 80: return {75, true};    // Left
        case 81: return {80, true};    // Down
        case 82: return {72, true};    // Up
        case 83: return {69, false};   // Num Lock
        case 84: return {53, true};    // keypad /
        case 85: return {55, false};   // keypad *
        case 86: return {74, false};   // keypad -
        case 87: return {78, false};   // keypad +
        case 88: return {28, true};    // keypad Enter
        case 98: return {82, false};   // keypad 0
        case 99: return {83, false};   // keypad .
        case 100: return {86, false};  // non-US backslash
        case 224: return {29, false};  // left Ctrl
        case 225: return {42, false};  // left Shift
        case 226: return {56, false};  // left Alt
        case 228: return {29, true};   // right Ctrl
        case 229: return {54, false};  // right Shift
        case 230: return {56, true};   // right Alt
        default: return {0, false};
    }
}

// Returns nullopt for code 0, codes of 89 and above, and any table entry of 0, so a stored word is
// never 0. Letters skip the table.
std::optional<std::uint16_t> bios_key_word(std::uint8_t code, bool extended, std::uint8_t flags) {
    if (code == 0 || code >= kWords.size()) {
        return std::nullopt;
    }
    const bool shift = (flags & (kShiftLeft | kShiftRight)) != 0;
    const bool ctrl = (flags & kShiftCtrl) != 0;
    const bool alt = (flags & kShiftAlt) != 0;
    // For letters, Alt gives character 0, Ctrl gives 1..26, and otherwise the case is Shift XOR
    // Caps Lock. For example, Ctrl+C is letter 'c', make code 46, character 3, giving 0x2E03.
    if (is_letter_code(code)) {
        const char c = letter_of(code);
        std::uint16_t ascii;
        if (alt) {
            ascii = 0;
        } else if (ctrl) {
            ascii = static_cast<std::uint16_t>(c - 'a' + 1);
        } else {
            const bool upper = shift != ((flags & kShiftCapsLock) != 0);
            ascii = static_cast<std::uint16_t>(upper ? c - 'a' + 'A' : c);
        }
        return static_cast<std::uint16_t>((code << 8) | ascii);
    }
    // Extended grey keys ignore Shift and Num Lock. Plain gives the make code with character 0
    // (Home, 71, gives 0x4700), and Ctrl or Alt use the table column. The keypad Enter and '/' get
    // fixed words because their table rows belong to the main keys.
    if (extended) {
        // The grey keys never give keypad digits.
        if (code == 28) {
            return ctrl ? 0x1C0A : 0x1C0D;
        }
        if (code == 53) {
            return 0x352F;
        }
        const Words& w = kWords[code];
        const std::uint16_t v = ctrl ? w.ctrl : (alt ? w.alt : static_cast<std::uint16_t>(code << 8));
        return v == 0 ? std::nullopt : std::optional<std::uint16_t>(v);
    }
    const Words& w = kWords[code];
    std::uint16_t v;
    // Alt takes precedence over Ctrl, and Ctrl over Shift and the lock states.
    if (alt) {
        v = w.alt;
    } else if (ctrl) {
        v = w.ctrl;
    } else if (code >= 71 && code <= 83 && code != 74 && code != 78) {
        // Keypad: Num Lock and Shift cancel each other.
        const bool digits = shift != ((flags & kShiftNumLock) != 0);
        // For example, Num Lock on with no Shift selects the shift column, which holds the digit;
        // codes 74 and 78 (keypad minus and plus) are excluded because both columns hold the same
        // word.
        v = digits ? w.shift : w.plain;
    } else {
        v = shift ? w.shift : w.plain;
    }
    return v == 0 ? std::nullopt : std::optional<std::uint16_t>(v);
}

void set_keyboard_routine(KeyboardRoutine routine) { g_kbd.routine = routine; }
void set_break_routine(BreakRoutine routine) { g_kbd.break_routine = routine; }

// Entry point for one scan code, with bit 7 as the release flag; the extended flag travels beside
// the code rather than as a separate prefix byte.
void keyboard_scan_code(std::uint8_t scan, bool extended) {
    if (g_kbd.routine != nullptr && g_kbd.routine(scan)) {
        return;
    }
    bios_process(scan, extended);
}

// Mouse and quit events are ignored; only key events with a make code go on.
void keyboard_host_event(const HostEvent& e) {
    if (e.type != HostEventType::KeyDown && e.type != HostEventType::KeyUp) {
        return;
    }
    const Set1Code c = set1_code(e.scancode);
    if (c.code == 0) {
        return;
    }
    // Pause gives a code only with Ctrl (Break); alone it holds the PC, which
    // a program here has no use for.
    if (e.scancode == 72 && (e.mods & kModCtrl) == 0) {
        return;
    }
    // The lock states and, for other keys, the held modifiers follow the host
    // (a modifier pressed while the window had no focus still counts).
    const bool lock_key = c.code == 58 || c.code == 69 || c.code == 70;
    std::uint8_t f = g_kbd.shift_flags;
    if (!lock_key) {
        // The BIOS toggles a lock flag itself on the lock key's make code.
        f &= static_cast<std::uint8_t>(~(kShiftScrollLock | kShiftNumLock | kShiftCapsLock));
        if ((e.mods & kModScrollLock) != 0) f |= kShiftScrollLock;
        if ((e.mods & kModNumLock) != 0) f |= kShiftNumLock;
        if ((e.mods & kModCapsLock) != 0) f |= kShiftCapsLock;
    }
    // For a modifier key the held-modifier bits are kept, so bios_process sets or clears that
    // key's bit from the make or break code.
    if (modifier_bit(c.code) == 0) {
        f &= static_cast<std::uint8_t>(~(kShiftLeft | kShiftRight | kShiftCtrl | kShiftAlt));
        if ((e.mods & kModShiftLeft) != 0) f |= kShiftLeft;
        if ((e.mods & kModShiftRight) != 0) f |= kShiftRight;
        if ((e.mods & kModCtrl) != 0) f |= kShiftCtrl;
        if ((e.mods & kModAlt) != 0) f |= kShiftAlt;
    }
    g_kbd.shift_flags = f;
    // A KeyUp sends the same code with bit 7 set.
    const std::uint8_t scan = e.type == HostEventType::KeyUp ? static_cast<std::uint8_t>(c.code | 0x80) : c.code;
    keyboard_scan_code(scan, c.extended);
}

std::uint8_t bios_shift_flags() { return g_kbd.shift_flags; }
void set_bios_shift_flags(std::uint8_t flags) { g_kbd.shift_flags = flags; }

bool bios_key_available() { return g_kbd.head != g_kbd.tail; }

// Counts words in the ring: with head 14 and tail 2, (2 + 16 - 14) % 16 gives 4.
std::size_t bios_keys_waiting() {
    return (g_kbd.tail + g_kbd.buffer.size() - g_kbd.head) % g_kbd.buffer.size();
}

// Returns 0 when the buffer is empty; bios_process never stores a 0 word, so 0 only means no key.
std::uint16_t bios_read_key() {
    if (g_kbd.head == g_kbd.tail) {
        return 0;
    }
    const std::uint16_t w = g_kbd.buffer[g_kbd.head];
    g_kbd.head = (g_kbd.head + 1) % g_kbd.buffer.size();
    return w;
}

// Refuses the word when it would make tail equal head, so at most 15 words are held; the caller
// decides what to do on false.
bool bios_store_key(std::uint16_t word) {
    const std::size_t next = (g_kbd.tail + 1) % g_kbd.buffer.size();
    if (next == g_kbd.head) {
        return false;
    }
    g_kbd.buffer[g_kbd.tail] = word;
    g_kbd.tail = next;
    return true;
}

void reset_keyboard() { g_kbd = BiosKeyboard{}; }

}  // namespace platform
