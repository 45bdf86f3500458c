// The four players in their ring and the state of the current deal.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "vmem/random.hpp"
#include "zank/cards.hpp"
#include "zank/player_kinds.hpp"

namespace zank {

// A deal has fewer than 52 plays, so trick numbers stay below 52.
inline constexpr int kMaxTricks = 52;

struct Player {
    CardSet hand;  // display order
    std::int16_t hand_x = 0;
    std::int16_t hand_y = 0;
    bool horizontal = false;
    bool human = false;
    std::int16_t cash_flow = 0;
    std::int16_t earnings = 0;
    std::string name;  // at most 26 characters
    bool pass_box = false;
    bool power_hand = false;
    std::int16_t seat = 0;
    // Entry t (1..kMaxTricks) is what this player played in trick t.
    std::array<CardSet, kMaxTricks + 1> plays{};
};

inline constexpr std::array<std::string_view, 4> kDefaultNames = {"ROSALIND ORR", "GARRETT ORR", "LUCINDA ORR",
                                                                  "PC USER"};

// One row of the score sheet, in ring order from the winner.
struct ScoreRow {
    int seat = 0;
    std::int16_t earnings = 0;
    std::int16_t cash_flow = 0;
};

// The result of a finished deal as the score sheet shows it (before a won
// match clears the totals).
struct ScoreSheet {
    std::array<ScoreRow, 4> rows{};
    int leader_seat = 0;
    bool match_won = false;  // the leader passed the goal alone
};

struct Game {
    Game();

    // Seat s is players[s - 1]; the ring runs 1 -> 2 -> 3 -> 4 -> 1.
    std::array<Player, 4> players;
    vmem::Random* random = &vmem::global_random();

    std::int32_t game_number = 0;
    int current = 4;  // seat to act; the dealer reference when a deal starts
    CardSet table;
    std::int16_t passes_left = 0;
    int control = 4;  // seat of the control holder
    int starter = 0;  // seat that held the three of diamonds and led first
    std::int16_t trick = 1;
    bool first_play = false;
    bool deal_active = false;
    bool deal_over = false;
    bool show_hands = false;

    // Run-time fields of the card table.
    std::array<bool, 53> shown{};
    std::array<bool, 53> selected{};

    Card cut = 0;

    // The hands as they were dealt, before the display re-sort.
    std::array<CardSet, 4> dealt{};

    // Settings the deal reads.
    std::uint16_t tempo = 1;  // 1..10
    std::uint16_t goal = 100;
    bool music_on = true;
    bool game_log_on = false;
    SeatKinds kinds = kAllClassic;  // who plays each computer seat
    std::string log_path = "ZANK.LOG";
    // The player was told that the log failed, and no deal was logged since.
    bool log_failure_told = false;

    // The score sheet of the last finished deal.
    ScoreSheet last_sheet;

    // Set by a fatal planner fault; the deal flow stops once it is set.
    std::string fatal;

    Player& player(int seat) { return players[static_cast<std::size_t>(seat - 1)]; }
    const Player& player(int seat) const { return players[static_cast<std::size_t>(seat - 1)]; }
    static int next_seat(int seat) { return seat % 4 + 1; }
    // The chosen cards of a seat: its selected cards, in hand order.
    CardSet chosen_cards(int seat) const;
};

}  // namespace zank
