// "Winnable Games Only": when the setting is on, Start New Game (and the OK
// of the congratulation box) goes on along the generator's sequence of game
// numbers to the first game the exact solver shows can be cleared.  The
// setting is kept in a small file of its own, beside the options record.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>


namespace kestrin {

// The solver's budget for each game of the walk: short, and counted in
// choices rather than time, so that a game number leads to the same game on
// every machine.
inline constexpr std::uint64_t kWinnableWalkNodes = 2000;
// Games tried before the walk gives up (far more than ever needed: about
// nine games in ten are shown winnable within the budget).
inline constexpr int kWinnableWalkGames = 1000;

struct WinnableGame {
    std::int32_t game_number = 0;
    int games_tried = 0;   // 1 when the first game was already winnable
};

// Walks from game number `first` the way consecutive Start New Game commands
// do (each deal leaves the generator at the next number) to the first game
// shown winnable; nullopt when none of kWinnableWalkGames is.  The caller
// sets the generator to the number found and starts the game as usual, so
// the game number box shows it and the next walk goes on after it.
std::optional<WinnableGame> first_winnable_game(std::int32_t first);

inline constexpr const char* kWinnableOnlyFileName = "KESTRIN.WIN";

// The file holds "1" (on) or "0" (off) and a line end.  A missing file, or
// one holding anything else, reads as off; the file is never changed here.
bool read_winnable_only(const std::filesystem::path& file);
// Replaces the file whole (platform/whole_files.hpp); the result code of
// platform/io_codes.hpp, 0 when written (else the old file is as it was).
std::int16_t write_winnable_only(const std::filesystem::path& file, bool on);

}  // namespace kestrin
