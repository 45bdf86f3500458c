// Both programs' command lines on arbitrary arguments (the bytes split at
// NUL): a refusal is one line; what is accepted keeps the rules of the one
// reading (--help and --version alone, no empty value, one screen switch,
// an arena the game plays with, settings of a mode only with a mode); the
// cheap modes then answer with exit code 0, or 2 and one line.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "kestrin/command_line.hpp"
#include "kestrin/screen/program_description.hpp"
#include "platform/program_options.hpp"
#include "toolkit/command_line.hpp"
#include "zank/command_line.hpp"
#include "zank/screen/program_description.hpp"

namespace {

void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

std::string upper(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return r;
}

bool one_line(std::string_view text) { return !text.empty() && text.find('\n') == std::string_view::npos; }

void check_accepted(const toolkit::ProgramDescription& program, const std::vector<std::string>& args,
                    const platform::ProgramOptions& o) {
    if (o.help || o.version) check(args.size() == 1, "--help and --version stand alone");
    bool ega = false, hgc = false;
    for (const std::string& p : o.parameters) {
        const std::string u = upper(p);
        ega = ega || u == "/EGA";
        hgc = hgc || u == "/HGC";
        check(u == "/EGA" || u == "/HGC" || u.find("/NOMOUSE") != std::string::npos ||
                  u.find("/NOMUSIC") != std::string::npos,
              "parameters are the DOS switches");
    }
    check(!(ega && hgc), "one screen switch");
    if (o.arena_bytes) check(*o.arena_bytes >= program.min_arena_bytes, "an arena the game plays with");
    const auto no_empty_value = [](const platform::ProgramSwitchValues& s) {
        return std::none_of(s.values.begin(), s.values.end(), [](const std::string& v) { return v.empty(); });
    };
    for (const platform::ProgramSwitchValues& s : o.switches) {
        check(no_empty_value(s), "no empty value");
        for (const toolkit::ProgramSwitch& own : program.switches) {
            if (own.name == s.name && own.with_mode_only) check(o.mode.has_value(), "a mode's setting with a mode");
        }
    }
    if (o.mode) check(no_empty_value(*o.mode), "no empty value");
}

// The modes that answer at once; the searches of the tile game may run for
// minutes and are left out.
void run_cheap_mode(std::string_view program, const platform::ProgramOptions& o) {
    if (!o.mode) return;
    std::ostringstream out, err;
    int code = -1;
    if (program == "zank") {
        code = zank::run_mode(o.mode->name, o.mode->values, out, err);
    } else if (o.mode->name == kestrin::kPrintDealMode) {
        code = kestrin::run_mode(o.mode->name, o.mode->values, out, err);
    } else {
        return;
    }
    check(code == 0 || code == 2, "exit code 0 or 2");
    if (code == 2) {
        const std::string e = err.str();
        check(e.starts_with(std::string(program) + ": ") && e.back() == '\n' && one_line(e.substr(0, e.size() - 1)),
              "a refused value is named in one line");
        check(out.str().empty(), "nothing printed for a refused value");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 512) return 0;
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            if (args.size() == 16) break;
            args.emplace_back();
        } else {
            args.back() += static_cast<char>(data[i]);
        }
    }
    if (size == 0) args.clear();
    for (const toolkit::ProgramDescription* program :
         {&zank::program_description(), &kestrin::screen::program_description()}) {
        platform::ProgramOptions options;
        const std::string error = toolkit::parse_command_line(*program, args, options);
        if (!error.empty()) {
            check(one_line(error), "a refusal is one line");
            continue;
        }
        check(options.program == program->name, "the program's name");
        check_accepted(*program, args, options);
        run_cheap_mode(program->name, options);
    }
    return 0;
}
