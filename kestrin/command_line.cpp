/*
 * Dispatches the screenless command-line modes: solver modes go to run_solver_mode with their
 * switches, --stats reads the statistics file in the files folder, and --print-deal deals game n
 * and prints it. Any other mode, or switches on a non-solver mode, gives a message on err and exit
 * code 2.
 */
#include "kestrin/command_line.hpp"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "kestrin/game.hpp"
#include "kestrin/solver_modes.hpp"
#include "kestrin/statistics.hpp"

namespace kestrin {

namespace {

std::optional<std::int32_t> parse_number(std::string_view text) {
    std::int32_t value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    const auto [end, ec] = std::from_chars(first, last, value, 10);
    // from_chars skips no spaces and takes no leading '+', end != last refuses trailing text such
    // as "12x", and out-of-range values fail through ec.
    if (text.empty() || ec != std::errc{} || end != last) {
        return std::nullopt;
    }
    return value;
}

void print_deal(std::int32_t n, std::ostream& out) {
    Game game;
    // The signed game number seeds the generator by its bit pattern, so -1 becomes 4294967295.
    vmem::Random random{static_cast<std::uint32_t>(n)};
    game.random = &random;
    deal_layout(game);
    std::string line;
    for (int p = 1; p <= kPositions; ++p) {
        if (p > 1) line += ' ';
        line += std::to_string(game.board.kind[static_cast<std::size_t>(p)]);
    }
    // The generator state after the deal is printed as a signed number, the game number that would
    // be dealt next.
    out << line << '\n' << static_cast<std::int32_t>(random.state) << '\n';
}

}  // namespace

int run_mode(std::string_view mode, std::span<const std::string> values, std::span<const ModeSwitch> switches,
             std::ostream& out, std::ostream& err, bool progress, ModeClock clock, const std::filesystem::path& files) {
    if (is_solver_mode(mode)) {
        return run_solver_mode(mode, values, switches, out, err, progress, clock);
    }
    if (!switches.empty()) {
        err << "kestrin: " << switches.front().name << " goes with --solve, --analyse or --survey\n";
        return 2;
    }
    if (mode == kStatsMode) {
        return print_statistics(files / kStatisticsFileName, out, err);
    }
    if (mode != kPrintDealMode || values.size() != 1) {
        err << "kestrin: " << mode << " needs a game number\n";
        return 2;
    }
    const auto n = parse_number(values[0]);
    if (!n) {
        err << "kestrin: " << mode << ": not a signed 32-bit decimal number: " << values[0] << '\n';
        return 2;
    }
    print_deal(*n, out);
    out.flush();
    return 0;
}

int run_mode(std::string_view mode, std::span<const std::string> values, std::ostream& out, std::ostream& err) {
    return run_mode(mode, values, {}, out, err, false);
}

}  // namespace kestrin
