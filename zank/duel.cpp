/*
 * Plays headless deals between kinds of computer player on several threads, then prints per kind
 * the mean earnings with a 95% interval and the share of first-outs, followed by decision times.
 * Deal i always uses game duel_game_number(from, i) and seats duel_seats(seats, i) and writes slot
 * i, so the earnings lines do not depend on the thread count. Threads take indices from one atomic
 * counter and merge their times under a mutex when done; any faulted deal makes the run answer 1.
 */
#include "zank/duel.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "zank/deal.hpp"
#include "zank/player_kinds_file.hpp"

namespace zank {

namespace {

std::chrono::nanoseconds now_on(DuelClock clock) {
    if (clock != nullptr) return clock();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

// One finished deal: what each seat earned, who went out, who played where.
struct DealResult {
    std::array<int, 4> earnings{};
    int winner = 0;
    SeatKinds kinds{};
    std::string fault;
};

// Each deal gets its own generator and Game, so threads share no deal state. The winner is
// game.current at the end, because make_play leaves the seat that went out as the current one.
DealResult play_duel_deal(std::int32_t number, const SeatKinds& kinds, const DuelRun& run, std::vector<double>& times) {
    vmem::Random random;
    Game game;
    game.random = &random;
    game.music_on = false;
    game.kinds = kinds;
    for (Player& p : game.players) p.human = false;
    Effects& fx = no_effects();
    set_up_game(game, number);
    start_deal(game, fx);
    while (!game.deal_over && game.fatal.empty()) {
        const bool strong = game.kinds[static_cast<std::size_t>(game.current - 1)] == PlayerKind::strong;
        bool searched = false;
        const auto t0 = now_on(run.clock);
        const CardSet x = computer_choice(game, fx, run.strong, &searched);
        const auto t1 = now_on(run.clock);
        // With strong seats, their decisions that searched; else every one.
        if (searched || (!strong && std::find(kinds.begin(), kinds.end(), PlayerKind::strong) == kinds.end()))
            times.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        if (!game.fatal.empty()) break;
        play_choice(game, x, fx);
    }
    DealResult r;
    r.kinds = kinds;
    if (!game.fatal.empty()) {
        r.fault = "game " + std::to_string(game.game_number) + ": " + game.fatal;
        return r;
    }
    r.winner = game.current;
    for (const ScoreRow& row : game.last_sheet.rows) r.earnings[static_cast<std::size_t>(row.seat - 1)] = row.earnings;
    return r;
}

// With 2 decimals, -0.001 prints as "-0.00"; the second check drops that sign when only zeros
// follow it.
std::string fixed(double v, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, v == 0 ? 0.0 : v);  // no "-0.00"
    std::string s = text;
    if (s.rfind("-0.", 0) == 0 && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    return s;
}

}  // namespace

// Example: from 23 the place is 2*4 + 2 = 10; for i = 1 it is 11, which is 2 tens and digit 3 + 1,
// so game 24. From 7 the place is 4, so deal 0 is game 11.
std::int32_t duel_game_number(std::int32_t from, int i) {
    const std::int64_t f = std::max<std::int64_t>(from, 1);
    // Place of a number among those ending in 1 to 4: 10 t + d is 4 t + d - 1.
    std::int64_t d = f % 10;
    std::int64_t place = f / 10 * 4 + (d == 0 ? 0 : d <= 4 ? d - 1 : 4);
    place += i;
    const std::int64_t n = place / 4 * 10 + place % 4 + 1;
    return n > INT32_MAX ? 0 : static_cast<std::int32_t>(n);
}

// The kind at seat s moves to seat (s + i) mod 4: with i = 1 the first-listed kind sits at seat 2.
SeatKinds duel_seats(const SeatKinds& seats, int i) {
    SeatKinds out{};
    for (int s = 0; s < 4; ++s) out[static_cast<std::size_t>((s + i) % 4)] = seats[static_cast<std::size_t>(s)];
    return out;
}

int run_duel(const DuelRun& run, std::ostream& out, std::ostream& err) {
    const auto count = static_cast<std::size_t>(std::max(run.deals, 0));
    std::vector<DealResult> results(count);
    std::vector<double> times;
    std::mutex mutex;
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        std::vector<double> mine;
        // fetch_add gives each index to exactly one thread; a thread keeps its times apart and
        // adds them under the lock once, and their order does not matter because they are sorted
        // later.
        for (std::size_t i; (i = next.fetch_add(1)) < count;) {
            const int index = static_cast<int>(i);
            results[i] = play_duel_deal(duel_game_number(run.from, index), duel_seats(run.seats, index), run, mine);
        }
        std::lock_guard lock(mutex);
        times.insert(times.end(), mine.begin(), mine.end());
    };
    // The calling thread is one of the jobs, so only jobs - 1 threads are started.
    const int jobs = std::clamp(run.jobs, 1, kMaxDuelJobs);
    std::vector<std::thread> threads;
    for (int j = 1; j < jobs; ++j) threads.emplace_back(work);
    work();
    for (std::thread& t : threads) t.join();

    // The first faulted deal in deal order is the one reported.
    for (const DealResult& r : results) {
        if (!r.fault.empty()) {
            err << "zank: " << r.fault << '\n';
            return 1;
        }
    }
    for (PlayerKind kind : {PlayerKind::strong, PlayerKind::classic}) {
        if (std::find(run.seats.begin(), run.seats.end(), kind) == run.seats.end()) continue;
        // Per deal: the mean earnings of this kind's players and their share
        // of going out first.
        double sum = 0, squares = 0, firsts = 0;
        for (const DealResult& r : results) {
            int players = 0, earned = 0, first = 0;
            for (std::size_t s = 0; s < 4; ++s) {
                if (r.kinds[s] != kind) continue;
                ++players;
                earned += r.earnings[s];
                first += r.winner == static_cast<int>(s) + 1;
            }
            // players is never 0, because the kind is in run.seats and rotation keeps its seat
            // count. With the default seats, classic's v is the mean of its three seats, and a
            // first-out counts as 1/3.
            const double v = static_cast<double>(earned) / players;
            sum += v;
            squares += v * v;
            firsts += static_cast<double>(first) / players;
        }
        const double n = static_cast<double>(count);
        const double mean = n > 0 ? sum / n : 0;
        // Sample variance from the two sums, with max keeping rounding from going below zero; the
        // interval is the mean plus or minus 1.96 standard errors.
        const double variance = n > 1 ? std::max(0.0, (squares - n * mean * mean) / (n - 1)) : 0;
        const double half = n > 0 ? 1.96 * std::sqrt(variance / n) : 0;
        out << player_kind_word(kind) << " deals " << count << " mean " << fixed(mean, 2) << " ci95 " << fixed(mean - half, 2)
            << ' ' << fixed(mean + half, 2) << " first " << fixed(n > 0 ? firsts / n : 0, 3) << '\n';
    }
    std::sort(times.begin(), times.end());
    double median = 0, p99 = 0;
    if (!times.empty()) {
        // The lower middle for an even count; the 99th is nearest-rank: with 10 times, ceil(9.9) =
        // 10 picks the largest.
        median = times[(times.size() - 1) / 2];
        const auto rank = static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(times.size())));
        p99 = times[std::max<std::size_t>(rank, 1) - 1];
    }
    out << "time per decision: median " << fixed(median, 2) << " ms, 99th " << fixed(p99, 2) << " ms\n";
    return 0;
}

}  // namespace zank
