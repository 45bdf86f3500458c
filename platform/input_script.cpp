/*
 * Parses the text script format into time-stamped host events, reads script files with size and
 * type checks, and hands the result to the back end's queue. parse_input_script walks the text one
 * line at a time. It carries the last time and the last pointer position from line to line, and it
 * expands click and key lines into two events 50 ms apart. Any error discards everything parsed so
 * far and reports the line. read_input_script wraps the parser with file reading, and
 * load_input_script reads the whole file before queue_script runs, so a bad file queues nothing.
 */
#include "platform/input_script.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/scripted_events.hpp"

namespace platform {
namespace {

// One spelled key name and its usage code; lookups compare against the lower-cased input, so every
// name here must be written in lower case, and aliases simply repeat a usage.
struct NamedKey {
    std::string_view name;
    int usage;
};

// The size 56 must match the number of entries: a larger size would add slots with an empty name
// and usage 0, which never match because split_words yields no empty words.
constexpr std::array<NamedKey, 56> kNamedKeys = {{
    {"enter", 40},      {"return", 40},      {"escape", 41},     {"esc", 41},          {"backspace", 42},
    {"tab", 43},        {"space", 44},       {"minus", 45},      {"equals", 46},       {"leftbracket", 47},
    {"rightbracket", 48}, {"backslash", 49}, {"semicolon", 51},  {"apostrophe", 52},   {"grave", 53},
    {"comma", 54},      {"period", 55},      {"slash", 56},      {"capslock", 57},     {"scrolllock", 71},
    {"pause", 72},      {"insert", 73},      {"home", 74},       {"pageup", 75},       {"pgup", 75},
    {"delete", 76},     {"end", 77},         {"pagedown", 78},   {"pgdn", 78},         {"right", 79},
    {"left", 80},       {"down", 81},        {"up", 82},         {"numlock", 83},      {"kpdivide", 84},
    {"kpmultiply", 85}, {"kpminus", 86},     {"kpplus", 87},     {"kpenter", 88},      {"kpperiod", 99},
    {"lctrl", 224},     {"lshift", 225},     {"lalt", 226},      {"rctrl", 228},       {"rshift", 229},
    {"ralt", 230},      {"kp1", 89},         {"kp2", 90},        {"kp3", 91},          {"kp4", 92},
    {"kp5", 93},        {"kp6", 94},         {"kp7", 95},        {"kp8", 96},          {"kp9", 97},
    {"kp0", 98},
}};

// Casts each char to unsigned char before std::tolower, since passing a negative char value to
// tolower is undefined.
std::string lower(std::string_view s) {
    std::string r(s);
    std::transform(r.begin(), r.end(), r.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return r;
}

// Splits on any run of whitespace, so tabs and a trailing carriage return from CRLF text are
// dropped; the views point into the caller's text and are only valid while it lives.
std::vector<std::string_view> split_words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        std::size_t j = i;
        while (j < line.size() && !std::isspace(static_cast<unsigned char>(line[j]))) ++j;
        if (j > i) words.push_back(line.substr(i, j - i));
        i = j;
    }
    return words;
}

// Succeeds only when the whole view is a number: an empty view, trailing characters, a leading '+'
// or an out-of-range value (errc::result_out_of_range) all fail.
template <typename T>
bool parse_number(std::string_view s, T& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}

int button_by_name(std::string_view s) {
    const std::string n = lower(s);
    if (n == "left") return 0;
    if (n == "right") return 1;
    if (n == "middle") return 2;
    return -1;
}

// Ors the bit into mods, so naming the same modifier twice is harmless; "shift" and "lshift" both
// give the left-shift bit.
bool mod_by_name(std::string_view s, std::uint16_t& mods) {
    const std::string n = lower(s);
    if (n == "shift" || n == "lshift") mods |= kModShiftLeft;
    else if (n == "rshift") mods |= kModShiftRight;
    else if (n == "ctrl") mods |= kModCtrl;
    else if (n == "alt") mods |= kModAlt;
    else if (n == "numlock") mods |= kModNumLock;
    else if (n == "capslock") mods |= kModCapsLock;
    else if (n == "scrolllock") mods |= kModScrollLock;
    else return false;
    return true;
}

// The gap in microseconds between the down and up halves of click and key lines (50 ms).
constexpr std::uint64_t kClickUs = 50000;
// Coordinates stay within what a 16-bit screen coordinate can hold.
constexpr int kMaxCoordinate = 32767;

}  // namespace

// Single letters and digits are computed, not looked up: "a" gives 4 and "z" gives 29, "1" gives
// 30, "9" gives 38 and "0" gives 39; "f1".."f12" give 58..69. Anything else is looked up in
// kNamedKeys, and 0 means unknown.
int key_usage_by_name(std::string_view name) {
    const std::string n = lower(name);
    if (n.size() == 1) {
        const char c = n[0];
        if (c >= 'a' && c <= 'z') return 4 + (c - 'a');
        if (c >= '1' && c <= '9') return 30 + (c - '1');
        if (c == '0') return 39;
    }
    // A single "f" never reaches here because it is taken as a letter; "f0" or "f13" fail the
    // range test, fall through to the table and end up as 0.
    if (n.size() >= 2 && n.size() <= 3 && n[0] == 'f') {
        int f = 0;
        if (parse_number(std::string_view(n).substr(1), f) && f >= 1 && f <= 12) {
            return 57 + f;
        }
    }
    for (const NamedKey& k : kNamedKeys) {
        if (k.name == n) return k.usage;
    }
    return 0;
}

// The fail lambda clears the events and returns a copy of out, so a caller never sees a partial
// list. line_no counts blank and comment lines too, so errors name the real line of the file.
ScriptParse parse_input_script(std::string_view text) {
    ScriptParse out;
    std::uint64_t last_ms = 0;
    int px = 0, py = 0;
    int line_no = 0;
    auto fail = [&](const std::string& what) {
        out.events.clear();
        out.error = "line " + std::to_string(line_no) + ": " + what;
        return out;
    };
    while (!text.empty()) {
        ++line_no;
        const std::size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        // The last line needs no newline; a final newline leaves the text empty, so no extra line
        // is counted.
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        // A '#' anywhere ends the line, so a snapshot file name cannot contain '#' (nor spaces, as
        // words split on whitespace).
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) {
            line = line.substr(0, hash);
        }
        const auto w = split_words(line);
        if (w.empty()) {
            continue;
        }
        // Time.
        std::string_view t = w[0];
        const bool relative = !t.empty() && t[0] == '+';
        if (relative) t.remove_prefix(1);
        std::uint64_t ms = 0;
        // The bound is checked before a relative time is added. Both parts are then at most 10^12,
        // so the sum cannot overflow, and the later microsecond value (at most 10^15) fits too.
        // For example, "+100" after 1500 gives 1600 ms and 1 600 000 us.
        if (!parse_number(t, ms) || ms > kMaxScriptMs) {
            return fail("bad time \"" + std::string(w[0]) + "\"");
        }
        if (relative) ms += last_ms;
        if (ms > kMaxScriptMs) {
            return fail("time past " + std::to_string(kMaxScriptMs) + " ms");
        }
        if (ms < last_ms) {
            return fail("time goes backwards");
        }
        last_ms = ms;
        const std::uint64_t at = ms * 1000;
        if (w.size() < 2) {
            return fail("missing action");
        }
        const std::string action = lower(w[1]);
        HostEvent e{};
        // Reads X Y at word index `from` into the shared pointer position px, py, which later
        // lines inherit. When the point is optional and absent, the current position stays and the
        // read succeeds. Any other word count, a non-number, or a value outside 0..32767 fails.
        auto read_point = [&](std::size_t from, bool required) -> bool {
            if (w.size() == from && !required) return true;
            if (w.size() != from + 2) return false;
            int x = 0, y = 0;
            if (!parse_number(w[from], x) || !parse_number(w[from + 1], y) || x < 0 || y < 0 ||
                x > kMaxCoordinate || y > kMaxCoordinate) {
                return false;
            }
            px = x;
            py = y;
            return true;
        };
        if (action == "move") {
            if (!read_point(2, true)) return fail("move needs X Y");
            e.type = HostEventType::MouseMove;
            e.x = px;
            e.y = py;
            out.events.push_back({at, e, {}});
        } else if (action == "press" || action == "release" || action == "click") {
            if (w.size() < 3) return fail(action + " needs a button");
            const int b = button_by_name(w[2]);
            if (b < 0) return fail("unknown button \"" + std::string(w[2]) + "\"");
            if (!read_point(3, false)) return fail("bad point");
            // An explicit point queues a MouseMove at the same instant before the button event, so
            // the pointer is there when the button changes.
            if (w.size() > 3) {
                HostEvent m{};
                m.type = HostEventType::MouseMove;
                m.x = px;
                m.y = py;
                out.events.push_back({at, m, {}});
            }
            e.button = b;
            e.x = px;
            e.y = py;
            // press queues only the down event, release only the up event, and click queues both,
            // with the up event 50 ms later.
            if (action != "release") {
                e.type = HostEventType::ButtonDown;
                out.events.push_back({at, e, {}});
            }
            if (action != "press") {
                e.type = HostEventType::ButtonUp;
                out.events.push_back({action == "click" ? at + kClickUs : at, e, {}});
            }
        } else if (action == "down" || action == "up" || action == "key" || action == "repeat") {
            if (w.size() < 3) return fail(action + " needs a key");
            e.scancode = key_usage_by_name(w[2]);
            if (e.scancode == 0) return fail("unknown key \"" + std::string(w[2]) + "\"");
            // Every word after the key must be a modifier; their bits are ored into mods, and the
            // key event also carries the current pointer position.
            for (std::size_t i = 3; i < w.size(); ++i) {
                if (!mod_by_name(w[i], e.mods)) return fail("unknown modifier \"" + std::string(w[i]) + "\"");
            }
            e.x = px;
            e.y = py;
            // repeat queues a KeyDown marked as host auto-repeat; up queues only a KeyUp; key
            // queues both, with the KeyUp 50 ms later and its repeat flag cleared.
            if (action != "up") {
                e.type = HostEventType::KeyDown;
                e.repeat = action == "repeat";
                out.events.push_back({at, e, {}});
            }
            if (action == "up" || action == "key") {
                e.type = HostEventType::KeyUp;
                e.repeat = false;
                out.events.push_back({action == "key" ? at + kClickUs : at, e, {}});
            }
        } else if (action == "snapshot") {
            if (w.size() != 3) return fail("snapshot needs one file name");
            ScriptEvent s;
            s.at_us = at;
            s.snapshot = std::string(w[2]);
            out.events.push_back(std::move(s));
        } else if (action == "quit") {
            if (w.size() != 2) return fail("quit takes nothing");
            e.type = HostEventType::Quit;
            e.x = px;
            e.y = py;
            out.events.push_back({at, e, {}});
        } else {
            return fail("unknown action \"" + std::string(w[1]) + "\"");
        }
    }
    // The delayed halves of click and key can land after events of later lines. For example, "0
    // click left" followed by "+10 move 5 5" puts the move (10000 us) before the ButtonUp (50000
    // us). The stable sort reorders by time and keeps file order among equal times.
    std::stable_sort(out.events.begin(), out.events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.at_us < b.at_us; });
    return out;
}

// Uses the error_code overloads so filesystem queries report failure instead of throwing; the
// extra "not a regular file" text appears only when the path exists.
bool read_input_script(const std::string& path, std::vector<ScriptEvent>& events, std::string& error) {
    constexpr std::streamsize kMaxBytes = 16 * 1024 * 1024;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "cannot open " + path + (std::filesystem::exists(path, ec) ? ": not a regular file" : "");
        return false;
    }
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        error = "cannot open " + path;
        return false;
    }
    std::string text;
    std::array<char, 65536> chunk{};
    // Reads in 64 KiB chunks and gives up as soon as the total passes 16 MiB, so an oversized file
    // is never read in full; reaching end of file sets only failbit, which ends the loop, and only
    // badbit counts as a read error.
    while (f) {
        f.read(chunk.data(), chunk.size());
        text.append(chunk.data(), static_cast<std::size_t>(f.gcount()));
        if (static_cast<std::streamsize>(text.size()) > kMaxBytes) {
            error = path + ": script too large";
            return false;
        }
    }
    if (f.bad()) {
        error = "cannot read " + path;
        return false;
    }
    // Parse errors already start with "line N: ", so the result reads "FILE: line N: ...".
    ScriptParse p = parse_input_script(text);
    if (!p.error.empty()) {
        error = path + ": " + p.error;
        return false;
    }
    events = std::move(p.events);
    return true;
}

void queue_script(const std::vector<ScriptEvent>& events) {
    for (const ScriptEvent& s : events) {
        // An empty snapshot name marks an ordinary host event; a non-empty one queues a snapshot
        // at that time instead.
        if (s.snapshot.empty()) {
            queue_scripted_event(s.at_us, s.event);
        } else {
            queue_scripted_snapshot(s.at_us, s.snapshot);
        }
    }
}

// Reading and parsing finish before anything is queued, so a failed load leaves the queue
// untouched.
bool load_input_script(const std::string& path, std::string& error) {
    std::vector<ScriptEvent> events;
    if (!read_input_script(path, events, error)) {
        return false;
    }
    queue_script(events);
    return true;
}

}  // namespace platform
