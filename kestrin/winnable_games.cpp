/*
 * Searches forward from a game number for a deal the exact solver shows winnable within a fixed
 * node budget, and reads and writes the one-character on/off file for that setting. The search
 * deals each game with a local generator exactly as successive new games would, so a given start
 * number always gives the same result.
 */
#include "kestrin/winnable_games.hpp"

#include <array>
#include <string_view>
#include <vector>

#include "kestrin/exact_solver.hpp"
#include "platform/whole_files.hpp"
#include "kestrin/game.hpp"

namespace kestrin {

std::optional<WinnableGame> first_winnable_game(std::int32_t first) {
    // The same table size every time: the walk then depends on nothing but
    // the game number.
    ExactSolver solver(14);
    SolverLimits limits;
    limits.max_nodes = kWinnableWalkNodes;
    Game game;
    // The generator lives on this stack frame, and game.random points at it only while the walk
    // runs.
    vmem::Random random{static_cast<std::uint32_t>(first)};
    game.random = &random;
    for (int tried = 1; tried <= kWinnableWalkGames; ++tried) {
        // The number is taken before dealing, because deal_layout advances the generator to the
        // next game's number.
        const auto number = static_cast<std::int32_t>(random.state);
        deal_layout(game);   // leaves the generator at the next game number
        if (solver.solve(game.board, limits).verdict == Verdict::winnable) {
            return WinnableGame{number, tried};
        }
    }
    return std::nullopt;
}

bool read_winnable_only(const std::filesystem::path& file) {
    // At most 8 bytes are read, so a long file simply fails the comparison below and reads as off.
    const std::vector<std::uint8_t> bytes = platform::read_file_start(file, 8);
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return text == "1\r\n" || text == "1\n" || text == "1";
}

std::int16_t write_winnable_only(const std::filesystem::path& file, bool on) {
    // Writes "1" or "0" followed by CR LF, one of the forms read_winnable_only accepts.
    const std::array<std::uint8_t, 3> line{static_cast<std::uint8_t>(on ? '1' : '0'), '\r', '\n'};
    return platform::replace_file(file, line);
}

}  // namespace kestrin
