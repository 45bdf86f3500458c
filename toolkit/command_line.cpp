/*
 * Turns a program's argument list into a platform::ProgramOptions record and reports the first bad
 * argument as a one-line reason. parse_command_line runs parse_arguments, which walks the
 * arguments once: fixed library flags, then the valued library switches of kValued checked by
 * apply_valued, then the program's own switches, then DOS-style parameters; checks that need the
 * whole line run after the walk. read_command_line wraps this for main, acting on errors, help and
 * version by exiting, and finish_mode_output turns a failed write to standard output into an exit
 * code.
 */
#include "toolkit/command_line.hpp"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <vector>

#include "platform/clock.hpp"
#include "platform/host_adapters.hpp"
#include "platform/input_script.hpp"
#include "platform/user_folder.hpp"
#include "vmem/memory_options.hpp"

namespace toolkit {
namespace {

// The library's switches that take one value.
enum class Valued { Scale, Mono, Snapshot, Adapter, Script, ClockStart, Arena, EmsPages };
// Pairs a library switch's spelling with the case apply_valued handles; the loop in
// parse_arguments tries the entries of kValued in order.
struct ValuedSwitch {
    std::string_view name;
    Valued which;
};
constexpr ValuedSwitch kValued[] = {
    {"--scale", Valued::Scale},       {"--mono", Valued::Mono},     {"--snapshot", Valued::Snapshot},
    {"--adapter", Valued::Adapter},   {"--script", Valued::Script}, {"--arena", Valued::Arena},
    {"--ems-pages", Valued::EmsPages}, {"--clock-start", Valued::ClockStart},
};

// Upper-cases byte by byte through unsigned char, since std::toupper is undefined for negative
// char values other than EOF.
std::string upper(std::string_view s) {
    std::string r(s);
    std::transform(r.begin(), r.end(), r.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return r;
}

// "/EGA" and "/HGC" are compared whole; "/NOMOUSE" and "/NOMUSIC" count
// anywhere in a parameter.
bool is_dos_switch(std::string_view arg) {
    // A parameter such as /nomouse2 counts as /NOMOUSE, but /ega2 is not /EGA.
    const std::string u = upper(arg);
    return u == "/EGA" || u == "/HGC" || u.find("/NOMOUSE") != std::string::npos ||
           u.find("/NOMUSIC") != std::string::npos;
}

// "--name=value" gives the value; "--name" alone gives nothing.
bool split_joined(std::string_view arg, std::string_view name, std::string_view& value) {
    // For name --scale, --scale=2 gives 2 and --scale= gives an empty value, while --scaled=2 and
    // --scale give nothing.
    if (arg.size() > name.size() && arg.substr(0, name.size()) == name && arg[name.size()] == '=') {
        value = arg.substr(name.size() + 1);
        return true;
    }
    return false;
}

std::uint32_t smallest_arena(const ProgramDescription& program) {
    // The program's own minimum never goes below the library's.
    return std::max(program.min_arena_bytes, vmem::kMinArenaBytes);
}

// Sets one valued library switch; the answer is the reason when the value is
// not good.  `as_given` is the argument as typed, for the message.
std::string apply_valued(const ProgramDescription& program, Valued which, std::string_view value,
                         const std::string& as_given, platform::ProgramOptions& out) {
    switch (which) {
        case Valued::Scale: {
            int n = 0;
            // from_chars must consume the whole value: 2x, 0, 9 and +2 are all refused.
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
            if (value.empty() || ec != std::errc() || end != value.data() + value.size() || n < 1 || n > 8) {
                return "--scale wants a whole number from 1 to 8";
            }
            out.display.scale = n;
            return {};
        }
        case Valued::Mono:
            // The look names are matched exactly in lower case; White or GREEN is refused.
            if (value == "white") {
                out.display.mono = platform::MonoLook::White;
            } else if (value == "green") {
                out.display.mono = platform::MonoLook::Green;
            } else if (value == "amber") {
                out.display.mono = platform::MonoLook::Amber;
            } else {
                return "--mono wants white, green or amber";
            }
            return {};
        case Valued::Snapshot:
            if (value.empty()) {
                return "--snapshot needs a file name";
            }
            // Only emptiness is checked here; the file is written at the end of the run.
            out.display.snapshot = std::string(value);
            return {};
        case Valued::Adapter: {
            platform::HostAdapters h;
            // The adapter set in out is replaced only when the value parses.
            if (!platform::parse_host_adapters(value, h)) {
                return "--adapter wants vga, ega, ega-mono, mcga, cga, hgc, hgc-plus, incolor, mda or none "
                       "(two joined by '+')";
            }
            out.adapters = h;
            return {};
        }
        case Valued::Script: {
            if (value.empty()) {
                return "--script needs a file name";
            }
            std::string error;
            // The reader's own message is returned as the reason unchanged.
            if (!platform::read_input_script(std::string(value), out.script_events, error)) {
                return error;
            }
            out.script = std::string(value);
            return {};
        }
        case Valued::ClockStart:
            // parse_time_of_day gives an empty optional on a bad time, which falls through to the
            // refusal.
            if (const auto start = platform::parse_time_of_day(value)) {
                out.display.clock_start = *start;
                return {};
            }
            return "--clock-start wants a time of day HH:MM, HH:MM:SS or HH:MM:SS.hh";
        case Valued::Arena: {
            const auto bytes = vmem::parse_arena_size(value, 0);
            if (!bytes) {
                return "bad memory switch " + as_given + " (" + std::string(vmem::kArenaRule) + ")";
            }
            // A game that starts and then runs out of memory mid-deal is
            // worse than one that never starts.
            const std::uint32_t least = smallest_arena(program);
            // With a least of 300000 bytes the message gives 293K, rounding 292.97K up.
            if (*bytes < least) {
                return as_given + " is too small for this game: the smallest that works is " +
                       std::to_string(least) + " bytes (" + std::to_string((least + 1023) / 1024) + "K)";
            }
            out.arena_bytes = *bytes;
            return {};
        }
        case Valued::EmsPages:
            // parse_ems_pages writes into out itself; only its failure needs handling here.
            if (vmem::parse_ems_pages(value, out.ems_pages, out.no_ems)) {
                return {};
            }
            return "bad memory switch " + as_given + " (" + std::string(vmem::kEmsPagesRule) + ")";
    }
    // Reached only if which holds a value outside the enum.
    return {};
}

// Bytes below 0x20 and DEL count as control characters; bytes 0x80 and up do not.
bool control_character(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }

// A reason that names an argument holding a line end or another control
// character still takes one line: those characters are written as escapes.
std::string one_line(std::string_view reason) {
    std::string out;
    for (const char c : reason) {
        if (!control_character(c)) {
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else {
            // Any other control byte becomes \x and two upper-case hex digits: ESC (27) is written
            // \x1B.
            constexpr char kHex[] = "0123456789ABCDEF";
            out += "\\x";
            out += kHex[(static_cast<unsigned char>(c) >> 4) & 0xF];
            out += kHex[static_cast<unsigned char>(c) & 0xF];
        }
    }
    return out;
}

// Declared ahead so that the public parse_command_line, outside this unnamed namespace, can call
// it before its definition.
std::string parse_arguments(const ProgramDescription& program, std::span<const std::string> args,
                            platform::ProgramOptions& out);

}  // namespace

std::string parse_command_line(const ProgramDescription& program, std::span<const std::string> args,
                               platform::ProgramOptions& out) {
    // Every reason, including ones quoting an argument, passes through one_line.
    return one_line(parse_arguments(program, args, out));
}

namespace {

std::string parse_arguments(const ProgramDescription& program, std::span<const std::string> args,
                            platform::ProgramOptions& out) {
    // The record is reset first so nothing from an earlier use of out survives the call.
    out = platform::ProgramOptions{};
    out.program = std::string(program.name);
    // --here only says where the files go: a wrapper that always gives it
    // still gets the help and the version.
    if (args.size() - static_cast<std::size_t>(std::count(args.begin(), args.end(), "--here")) > 1) {
        for (const std::string& arg : args) {
            if (arg == "--help" || arg == "-h" || arg == "--version") {
                return arg + " goes alone, without other arguments";
            }
        }
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // The value of a switch: joined with '=' or the next argument.
        auto take_value = [&](std::string_view name, std::string_view& value, std::string& as_given) -> bool {
            if (split_joined(arg, name, value)) {
                as_given = arg;
                return true;
            }
            // The separate form needs the exact name and one more argument; otherwise the caller
            // reports that a value is needed.
            if (arg != name || i + 1 >= args.size()) {
                return false;
            }
            value = args[++i];
            as_given = arg + " " + std::string(value);
            return true;
        };
        if (arg == "--help" || arg == "-h") {
            out.help = true;
            continue;
        }
        if (arg == "--version") {
            out.version = true;
            continue;
        }
        if (arg == "--here") {
            out.here = true;
            continue;
        }
        if (arg == "--headless") {
            out.display.headless = true;
            continue;
        }
        if (arg == "--no-aspect") {
            out.display.aspect = false;
            continue;
        }
        bool known = false;
        for (const ValuedSwitch& v : kValued) {
            std::string_view value;
            std::string as_given;
            // An argument matches an entry when it is the bare name or its joined form; any other
            // entry is passed over.
            if (arg != v.name && !split_joined(arg, v.name, value)) {
                continue;
            }
            known = true;
            if (!take_value(v.name, value, as_given)) {
                return std::string(v.name) + " needs a value";
            }
            if (std::string why = apply_valued(program, v.which, value, as_given, out); !why.empty()) {
                return why;
            }
            break;
        }
        if (known) {
            continue;
        }
        // The program's own switches are tried only after the library's, so a program switch with
        // a library switch's name never matches.
        const ProgramSwitch* own = nullptr;
        std::string_view joined;
        for (const ProgramSwitch& s : program.switches) {
            // The joined form is accepted only for switches taking exactly one value.
            if (arg == s.name || (s.values == 1 && split_joined(arg, s.name, joined))) {
                own = &s;
                break;
            }
        }
        if (own != nullptr) {
            platform::ProgramSwitchValues got{std::string(own->name), {}, own->file_name};
            if (arg != own->name) {
                got.values.emplace_back(joined);
            } else {
                // The separate form takes the next values arguments whatever they look like: with
                // values 1, --limit --scale takes --scale as the value.
                for (int k = 0; k < own->values; ++k) {
                    if (i + 1 >= args.size()) {
                        return std::string(own->name) + " needs " +
                               std::string(own->value_name.empty() ? "a value" : own->value_name);
                    }
                    got.values.push_back(args[++i]);
                }
            }
            for (const std::string& v : got.values) {
                // Checked for both forms: --name= and an empty separate argument are refused
                // alike.
                if (v.empty()) {
                    return std::string(own->name) + " needs " +
                           std::string(own->value_name.empty() ? "a value" : own->value_name);
                }
                // The modes name a bad value in their one-line answer.
                if (std::any_of(v.begin(), v.end(), control_character)) {
                    return std::string(own->name) + ": control characters in " + v;
                }
                // When choices are listed, a value must equal one of them exactly, letter case
                // included.
                if (!own->choices.empty() && std::find(own->choices.begin(), own->choices.end(), v) == own->choices.end()) {
                    return std::string(own->name) + " wants " + std::string(own->value_name);
                }
            }
            // Settings accumulate in order, duplicates included; a second mode is refused by
            // naming both.
            if (!own->mode) {
                out.switches.push_back(std::move(got));
            } else if (out.mode) {
                return "one command-line mode at a time: " + out.mode->name + " and " + got.name;
            } else {
                out.mode = std::move(got);
            }
            continue;
        }
        // DOS-style parameters are kept as typed, in order, for the layers that read them.
        if (is_dos_switch(arg)) {
            out.parameters.push_back(arg);
            continue;
        }
        // The first unrecognised argument ends the walk; later arguments are not examined.
        return "unknown argument: " + arg;
    }
    // The cross-switch checks run after the walk, so switch order does not matter.
    if (out.display.clock_start && !out.display.headless) {
        return "--clock-start goes with --headless (a window keeps the real clock)";
    }
    // given compares whole upper-cased parameters, so /ega and /EGA count alike.
    const auto given = [&](std::string_view dos_switch) {
        return std::any_of(out.parameters.begin(), out.parameters.end(),
                           [&](const std::string& p) { return upper(p) == dos_switch; });
    };
    if (given("/EGA") && given("/HGC")) {
        return "/EGA and /HGC ask for two different screens: give one of them";
    }
    // with_mode_only switches are refused only when no mode was given; their position relative to
    // the mode does not matter.
    if (!out.mode) {
        for (const platform::ProgramSwitchValues& got : out.switches) {
            for (const ProgramSwitch& s : program.switches) {
                if (s.name == got.name && s.with_mode_only) {
                    return got.name + " goes with a command-line mode";
                }
            }
        }
    }
    return {};
}

}  // namespace

std::string help_text(const ProgramDescription& program) {
    std::string t = "usage: " + std::string(program.name) + " [switches]\n\n" + std::string(program.switches_help);
    // The arena line rounds the smallest arena up to whole K, as the refusal message in
    // apply_valued does.
    t += "\nDisplay:\n"
         "  --headless            run without a window\n"
         "  --scale N             window size factor 1..8 (default: fit the desktop)\n"
         "  --no-aspect           square pixels instead of the 4:3 picture\n"
         "  --mono LOOK           monochrome screens in white, green or amber\n"
         "  --snapshot FILE       write the last screen shown to FILE (PNG) at the end\n"
         "  --adapter NAME        pretend the PC has this display adapter\n"
         "                        (vga, ega, ega-mono, mcga, cga, hgc, hgc-plus, incolor, mda, none)\n"
         "  /EGA                  the 640 x 350 colour screen (the default on a colour adapter)\n"
         "  /HGC                  the 720 x 348 monochrome screen\n"
         "  /NOMOUSE              leave the mouse alone: the keyboard moves the pointer\n"
         "  In the window, Alt+Enter switches full screen on and off, and F12 writes a\n"
         "  screenshot (PNG) into the current directory.\n"
         "\nInput:\n"
         "  --script FILE         drive the program from an input script of timed keys,\n"
         "                        clicks, snapshots and quit (see the README)\n"
         "  --clock-start TIME    with --headless: the time of day (HH:MM[:SS[.hh]]) at which\n"
         "                        the virtual clock starts, from which a new deal is seeded\n"
         "                        (default 12:00, so that a script deals the same every run)\n"
         "\nFiles:\n"
         "  --here                keep settings, logs and saved games in the current folder\n"
         "                        (default: the per-user data folder,\n"
         "                        $XDG_DATA_HOME/zank-kestrin or ~/.local/share/zank-kestrin)\n"
         "\nMemory:\n"
         "  --arena SIZE          bytes of memory for windows and images (K or M suffix;\n"
         "                        at least " + std::to_string((smallest_arena(program) + 1023) / 1024) + "K)\n"
         "  --ems-pages N         pages of 16 KB of expanded memory, or \"none\"\n"
         "\n"
         "  --help                this text\n"
         "  --version             the program's name and version\n"
         "\nA switch's value may also be joined to it with '=' (--scale=2).  A bad switch\n"
         "or value is named in one line on standard error, with exit code 2.\n";
    return t;
}

const platform::ProgramOptions& read_command_line(const ProgramDescription& program, int argc, char** argv) {
    std::vector<std::string> args;
    // argv[0] is skipped; a null entry is read as an empty string.
    for (int i = 1; i < argc; ++i) {
        args.emplace_back(argv[i] != nullptr ? argv[i] : "");
    }
    platform::ProgramOptions options;
    const std::string error = parse_command_line(program, args, options);
    if (!error.empty()) {
        std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(program.name.size()), program.name.data(), error.c_str());
        // A bad argument exits with 2 before any help or version output.
        std::exit(2);
    }
    // Help and version leave through finish_mode_output, so a failed write to standard output
    // turns exit 0 into 1.
    if (options.help) {
        std::fputs(help_text(program).c_str(), stdout);
        std::exit(finish_mode_output(program.name, 0));
    }
    if (options.version) {
        std::printf("%.*s %.*s\n", static_cast<int>(program.name.size()), program.name.data(),
                    static_cast<int>(program.version.size()), program.version.data());
        std::exit(finish_mode_output(program.name, 0));
    }
    // A command-line mode or --here keeps the current directory; otherwise
    // move_to_user_data_folder runs and any reason it gives ends the program with 1.
    if (!options.mode && !options.here) {
        if (const std::string why = platform::move_to_user_data_folder(options); !why.empty()) {
            std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(program.name.size()), program.name.data(), why.c_str());
            std::exit(1);
        }
    }
    // The returned reference is to the stored record, not to the local options, which goes out of
    // scope.
    platform::set_program_options(options);
    return platform::program_options();
}

int finish_mode_output(std::string_view program, int code) {
    // errno is cleared so that only an error from the flushes below is reported.
    errno = 0;
    std::cout.flush();
    // Both the C++ stream and C stdio are flushed and checked, since either may hold buffered
    // output.
    const bool stream_ok = static_cast<bool>(std::cout);
    const bool flushed = std::fflush(stdout) == 0 && std::ferror(stdout) == 0;
    if (stream_ok && flushed) {
        return code;
    }
    const int e = errno;
    std::fprintf(stderr, "%.*s: could not write the output%s%s\n", static_cast<int>(program.size()), program.data(),
                 e != 0 ? ": " : "", e != 0 ? std::strerror(e) : "");
    // A success code becomes 1 when the write failed; a nonzero code is kept.
    return code != 0 ? code : 1;
}

}  // namespace toolkit
