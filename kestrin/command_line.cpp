#include "kestrin/command_line.hpp"

#include <charconv>
#include <cstdint>
#include <iostream>
#include <string>
#include <string_view>

#include <unistd.h>

#include "kestrin/game.hpp"
#include "kestrin/solver_modes.hpp"

namespace kestrin {

namespace {

std::optional<std::int32_t> parse_number(std::string_view text) {
    std::int32_t value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    const auto [end, ec] = std::from_chars(first, last, value, 10);
    if (text.empty() || ec != std::errc{} || end != last) {
        return std::nullopt;
    }
    return value;
}

void print_deal(std::int32_t n, std::ostream& out) {
    Game game;
    vmem::Random random{static_cast<std::uint32_t>(n)};
    game.random = &random;
    deal_layout(game);
    std::string line;
    for (int p = 1; p <= kPositions; ++p) {
        if (p > 1) line += ' ';
        line += std::to_string(game.board.kind[static_cast<std::size_t>(p)]);
    }
    out << line << '\n' << static_cast<std::int32_t>(random.state) << '\n';
}

}  // namespace

std::optional<int> run_command_line(int argc, char** argv, std::ostream& out, std::ostream& err, bool progress) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view mode = argv[i];
        if (is_solver_mode(mode)) {
            return run_solver_mode(argc, argv, i, out, err, progress);
        }
        if (mode != "--print-deal") {
            continue;
        }
        if (i + 1 >= argc) {
            err << "kestrin: " << mode << " needs a game number\n";
            return 2;
        }
        if (i + 2 < argc) {
            err << "kestrin: unexpected argument after " << mode << " " << argv[i + 1] << ": " << argv[i + 2] << '\n';
            return 2;
        }
        const auto n = parse_number(argv[i + 1]);
        if (!n) {
            err << "kestrin: " << mode << ": not a signed 32-bit decimal number: " << argv[i + 1] << '\n';
            return 2;
        }
        print_deal(*n, out);
        out.flush();
        return 0;
    }
    return std::nullopt;
}

std::optional<int> run_command_line(int argc, char** argv) {
    return run_command_line(argc, argv, std::cout, std::cerr, isatty(STDERR_FILENO) != 0);
}

}  // namespace kestrin
