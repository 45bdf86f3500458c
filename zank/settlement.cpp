/*
 * Settles a finished deal. deal_payments turns card counts into pair payments, and settle_deal
 * adds them to every player's totals and builds the score sheet. finish_deal shows the sheet,
 * clears the totals after a won match and logs the deal.
 */
#include "zank/settlement.hpp"

#include "zank/game_log.hpp"

namespace zank {

std::array<int, 4> deal_payments(const std::array<int, 4>& counts, int winner) {
    std::array<int, 4> won{};
    int a_seat = winner;
    for (int i = 0; i < 4; ++i, a_seat = Game::next_seat(a_seat)) {
        const int na = counts[static_cast<std::size_t>(a_seat - 1)];
        if (na == 0) continue;
        // In each pair only the seat with more cards pays, so each pair settles once. With winner
        // 1 and counts {0,5,11,2}, seat 3 pays 22, 12 and 18 at double. Seat 2 pays 5 and 3, and
        // seat 4 pays 2. The results are +29, +4, -52 and +19.
        const int multiplier = na == 13 ? 3 : na >= 10 ? 2 : 1;
        int b_seat = a_seat;
        for (int j = 0; j < 3; ++j) {
            b_seat = Game::next_seat(b_seat);
            const int nb = counts[static_cast<std::size_t>(b_seat - 1)];
            if (nb >= na) continue;
            const int amount = (na - nb) * (nb < 10 ? multiplier : 1);
            won[static_cast<std::size_t>(a_seat - 1)] -= amount;
            won[static_cast<std::size_t>(b_seat - 1)] += amount;
        }
    }
    return won;
}

ScoreSheet settle_deal(Game& game) {
    const int winner = game.current;
    std::array<int, 4> counts{};
    for (int s = 1; s <= 4; ++s) counts[static_cast<std::size_t>(s - 1)] = static_cast<int>(game.player(s).hand.size());
    const std::array<int, 4> won = deal_payments(counts, winner);
    for (int s = 1; s <= 4; ++s) {
        Player& p = game.player(s);
        const int w = won[static_cast<std::size_t>(s - 1)];
        p.earnings = static_cast<std::int16_t>(p.earnings + w);
        p.cash_flow = static_cast<std::int16_t>(p.cash_flow + w);
    }

    ScoreSheet sheet;
    int seat = winner;
    int leader = winner;
    for (int i = 0; i < 4; ++i, seat = Game::next_seat(seat)) {
        const Player& p = game.player(seat);
        sheet.rows[static_cast<std::size_t>(i)] = {seat, p.earnings, p.cash_flow};
        // Rows start at the winner, and the strict > keeps the first of any tied seats as leader;
        // the tie then blocks the win.
        if (p.cash_flow > game.player(leader).cash_flow) leader = seat;
    }
    sheet.leader_seat = leader;
    const int top = game.player(leader).cash_flow;
    bool tied = false;
    for (int s = 1; s <= 4; ++s)
        if (s != leader && game.player(s).cash_flow == top) tied = true;
    // The total must be strictly above the goal: with goal 100, 101 wins.
    sheet.match_won = top > static_cast<int>(game.goal) && !tied;
    return sheet;
}

void finish_deal(Game& game, Effects& fx) {
    const ScoreSheet sheet = settle_deal(game);
    // The sheet is stored and shown before the totals are cleared, so it holds the final totals.
    game.last_sheet = sheet;
    fx.show_score_sheet(game, sheet);
    if (sheet.match_won) {
        for (Player& p : game.players) {
            p.earnings = 0;
            p.cash_flow = 0;
        }
    }
    if (game.deal_active && game.game_log_on) {
        const std::int16_t rc = append_game_log(game.log_path, format_game_log(game));
        if (rc != 0 && !game.log_failure_told) fx.game_log_failed(rc);
        // A failure is told only once. A later success resets the flag, so the next failure is
        // told again.
        game.log_failure_told = rc != 0;
    }
}

}  // namespace zank
