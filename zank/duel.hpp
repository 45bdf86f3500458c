// Deals played without a screen between kinds of computer player, and what
// each kind earns: the measure of the strong player against the classic one.
#pragma once

#include <chrono>
#include <cstdint>
#include <ostream>
#include <string_view>

#include "zank/player_kinds.hpp"
#include "zank/strong_player.hpp"

namespace zank {

// The clock a decision's time is read on (null: the steady clock).
using DuelClock = std::chrono::nanoseconds (*)();

inline constexpr int kMaxDuelDeals = 1'000'000;
inline constexpr int kMaxDuelJobs = 64;

struct DuelRun {
    int deals = 0;
    std::int32_t from = 1;  // the first game number (a later one when it deals no game of its own)
    SeatKinds seats = {PlayerKind::strong, PlayerKind::classic, PlayerKind::classic, PlayerKind::classic};
    int jobs = 1;
    StrongSettings strong;
    DuelClock clock = nullptr;
};

// The game number of deal i (0-based) of a duel from `from`: the numbers
// from `from` on that deal a game of their own, those ending in 1 to 4 (a
// number ending in 0 or 5 to 9 is dealt as another one).  0 when it would
// not fit in 32 bits.
std::int32_t duel_game_number(std::int32_t from, int i);

// The kinds at the four seats in deal i: the list moved i seats on, so that
// every kind sits in every seat equally often over each four deals.
SeatKinds duel_seats(const SeatKinds& seats, int i);

// Plays the deals, spread over `jobs` threads, and prints one line per kind
// ("KIND deals D mean M ci95 LO HI first F") and the time per decision of
// the strong seats.  Answers 0, or 1 after a line on `err` when a computer
// player made a fault.
int run_duel(const DuelRun& run, std::ostream& out, std::ostream& err);

}  // namespace zank
