#include "zank/strong_player.hpp"

#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

#include "zank/hidden_hands.hpp"
#include "zank/legal_plays.hpp"
#include "zank/planner.hpp"
#include "zank/settlement.hpp"

namespace zank {

namespace {

// No deal lasts this many turns; a playout that would is cut off.
constexpr int kMaxPlayoutTurns = 400;

// How many sets the planner's decomposition makes of a hand: the turns it
// needs to go out if nobody stopped it.
int sets_in(CardBits hand) {
    int n = 0;
    while (!hand.empty()) {
        const CardBits x(find_best_set(hand, false));
        if (x.empty()) break;
        hand -= x;
        ++n;
    }
    return n;
}

// One turn by the turn rules, without screen or history: a play takes the
// table and control, the third pass in a row clears the table.  True when
// the player went out.
bool take_turn(Game& w, const CardSet& x) {
    const int seat = w.current;
    if (x.empty()) {
        if (--w.passes_left <= 0) {
            w.passes_left = 0;
            w.table.clear();
        }
        w.current = Game::next_seat(seat);
        return false;
    }
    Player& p = w.player(seat);
    remove_cards(p.hand, x);
    w.table = x;
    w.passes_left = 3;
    if (p.hand.empty()) return true;
    w.control = seat;
    w.current = Game::next_seat(seat);
    return false;
}

// Deals played out from the decision's position in a scratch game.
class Playouts {
public:
    explicit Playouts(const Game& real) : seat_(real.current), table_(real.table), passes_left_(real.passes_left),
                                          control_(real.control) {
        world_.random = nullptr;
        for (Player& p : world_.players) p.human = false;
    }

    void set_hands(const std::array<CardBits, 4>& hands) {
        for (std::size_t i = 0; i < 4; ++i) hands_[i] = hands[i].cards();
    }

    // The earnings of the deciding seat when it plays `first` and then every
    // seat follows the planner to the end of the deal.
    int earnings_after(const CardSet& first) {
        reset_world();
        bool out = take_turn(world_, first);
        for (int turn = 0; !out && turn < kMaxPlayoutTurns; ++turn) {
            const CardSet x = plan_move(world_, no_effects());
            if (!world_.fatal.empty()) break;
            out = take_turn(world_, x);
        }
        if (!out) return 0;
        std::array<int, 4> counts{};
        for (int s = 1; s <= 4; ++s) counts[static_cast<std::size_t>(s - 1)] = static_cast<int>(world_.player(s).hand.size());
        return deal_payments(counts, world_.current)[static_cast<std::size_t>(seat_ - 1)];
    }

    // What the planner would play for the deciding seat in this deal.
    CardSet planner_choice() {
        reset_world();
        const CardSet x = plan_move(world_, no_effects());
        return world_.fatal.empty() ? x : CardSet{};
    }

private:
    // The sampled deal at the decision's position.
    void reset_world() {
        for (std::size_t i = 0; i < 4; ++i) {
            world_.players[i].hand = hands_[i];
            // The planner's memory of another hand is not seen by anyone.
            world_.players[i].power_hand = false;
        }
        world_.table = table_;
        world_.passes_left = passes_left_;
        world_.current = seat_;
        world_.control = control_;
        world_.fatal.clear();
    }

    Game world_;
    int seat_;
    CardSet table_;
    std::int16_t passes_left_;
    int control_;
    std::array<CardSet, 4> hands_{};
};

// The candidates when there are too many: the pass, the planner's choice in
// the first sampled deals, then the plays that leave the fewest sets (the
// lower play first among equals).
std::vector<CodedSet> narrow(const std::vector<CodedSet>& plays, CardBits hand, const std::vector<CardBits>& planner_picks,
                             int limit) {
    std::vector<CodedSet> out;
    const auto taken = [&](CardBits x) {
        return std::any_of(out.begin(), out.end(), [&](const CodedSet& c) { return c.cards == x; });
    };
    for (const CodedSet& p : plays)
        if (p.cards.empty()) out.push_back(p);
    for (CardBits pick : planner_picks) {
        if (static_cast<int>(out.size()) >= limit || taken(pick)) continue;
        for (const CodedSet& p : plays)
            if (p.cards == pick) out.push_back(p);
    }
    struct Ranked {
        int sets;
        std::size_t index;
    };
    std::vector<Ranked> ranked;
    for (std::size_t i = 0; i < plays.size(); ++i)
        if (!plays[i].cards.empty()) ranked.push_back({sets_in(hand - plays[i].cards), i});
    std::stable_sort(ranked.begin(), ranked.end(), [&](const Ranked& a, const Ranked& b) {
        if (a.sets != b.sets) return a.sets < b.sets;
        return plays[a.index].code < plays[b.index].code;
    });
    for (const Ranked& r : ranked) {
        if (static_cast<int>(out.size()) >= limit) break;
        if (!taken(plays[r.index].cards)) out.push_back(plays[r.index]);
    }
    return out;
}

}  // namespace

std::uint64_t position_seed(const Game& game) {
    const SeenDeal seen = seen_by(game, game.current);
    std::uint64_t seed = SearchRandom::mix(0x5A4E4B53ull, static_cast<std::uint32_t>(game.game_number));
    seed = SearchRandom::mix(seed, static_cast<std::uint64_t>(game.current));
    seed = SearchRandom::mix(seed, seen.own.bits());
    seed = SearchRandom::mix(seed, seen.unseen.bits());
    seed = SearchRandom::mix(seed, CardBits(game.table).bits());
    seed = SearchRandom::mix(seed, static_cast<std::uint64_t>(game.passes_left) << 8 | static_cast<std::uint64_t>(game.control));
    for (int c : seen.counts) seed = SearchRandom::mix(seed, static_cast<std::uint64_t>(c));
    return seed;
}

StrongChoice strong_move(const Game& game, const StrongSettings& settings) {
    const int seat = game.current;
    const CardBits hand(game.player(seat).hand);
    const CodedSet table(CardBits(game.table));
    // Like the planner, the holder of the three of diamonds leads with it.
    const Card must = table.cards.empty() && hand.contains(kThreeOfDiamonds) ? kThreeOfDiamonds : Card{0};
    std::vector<CodedSet> plays;
    legal_plays(hand, table, must, plays);
    if (plays.empty()) return {table.cards.empty() ? CardBits::of(hand.lowest()).cards() : CardSet{}, false};
    if (plays.size() == 1) return {plays.front().cards.cards(), false};

    const SeenDeal seen = seen_by(game, seat);
    SearchRandom random(position_seed(game));
    Playouts playouts(game);
    const int samples = std::clamp(settings.samples, 1, kMaxStrongSamples);
    std::vector<std::array<CardBits, 4>> deals;
    deals.reserve(static_cast<std::size_t>(samples));
    const auto deal = [&](std::size_t i) -> const std::array<CardBits, 4>& {
        while (deals.size() <= i) deals.push_back(sample_hands(seen, random));
        return deals[i];
    };

    std::vector<CodedSet> candidates = plays;
    const int limit = std::max(2, settings.max_candidates);
    if (static_cast<int>(plays.size()) > limit) {
        std::vector<CardBits> picks;
        for (std::size_t i = 0; i < 2 && static_cast<int>(i) < samples; ++i) {
            playouts.set_hands(deal(i));
            picks.push_back(CardBits(playouts.planner_choice()));
        }
        candidates = narrow(plays, hand, picks, limit);
    }
    std::vector<CardSet> shown(candidates.size());
    for (std::size_t c = 0; c < candidates.size(); ++c) shown[c] = candidates[c].cards.cards();

    // Successive halving: round r plays the survivors out in 2^r times as
    // many new deals as the first round; the weaker half drops out.
    const int k = static_cast<int>(candidates.size());
    int rounds = 0;
    while ((1 << rounds) < k) ++rounds;
    const int weight = (1 << rounds) - 1;
    const int total = std::max(samples, weight);
    const int first = total / weight;
    std::vector<std::int64_t> sum(candidates.size(), 0);
    std::vector<std::size_t> alive(candidates.size());
    std::iota(alive.begin(), alive.end(), std::size_t{0});
    std::size_t used = 0;
    for (int r = 0; r < rounds && alive.size() > 1; ++r) {
        const std::size_t count = r == rounds - 1 ? static_cast<std::size_t>(total) - used : static_cast<std::size_t>(first << r);
        for (std::size_t i = used; i < used + count; ++i) {
            playouts.set_hands(deal(i));
            for (std::size_t c : alive) sum[c] += playouts.earnings_after(shown[c]);
        }
        used += count;
        std::stable_sort(alive.begin(), alive.end(), [&](std::size_t a, std::size_t b) { return sum[a] > sum[b]; });
        alive.resize((alive.size() + 1) / 2);
    }
    return {shown[alive.front()], true};
}

}  // namespace zank
