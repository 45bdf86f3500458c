#include "zank/planner.hpp"

#include <array>

namespace zank {

namespace {

CardSet single(Card c) {
    CardSet s;
    if (c != 0) s.push_back(c);
    return s;
}

bool is_full_house(PlayCode c) { return (c & kPlayTypeMask) == kFullHouseType; }

// The decomposition of a hand into sets P1..Pm with their codes C1..Cm,
// and the counts the rules read: five-card sets, triples, pairs, singles.
struct Plan {
    std::array<CardSet, 26> sets{};
    std::array<PlayCode, 26> codes{};
    int count = 0;  // m
    int fives = 0, triples = 0, pairs = 0, singles = 0;

    void add(const CardSet& x) {
        if (count >= static_cast<int>(sets.size())) return;
        sets[static_cast<std::size_t>(count)] = x;
        codes[static_cast<std::size_t>(count)] = classify(x);
        ++count;
        switch (x.size()) {
        case 5: ++fives; break;
        case 3: ++triples; break;
        case 2: ++pairs; break;
        case 1: ++singles; break;
        default: break;
        }
    }
    // Pk, 1-based; empty beyond m.
    const CardSet& set(int k) const {
        static const CardSet kEmpty;
        return k >= 1 && k <= count ? sets[static_cast<std::size_t>(k - 1)] : kEmpty;
    }
    // Ck; 0 beyond m.
    PlayCode code(int k) const { return k >= 1 && k <= count ? codes[static_cast<std::size_t>(k - 1)] : 0; }
};

void decompose(Plan& plan, CardSet rest, bool next_one) {
    while (!rest.empty()) {
        const CardSet x = find_best_set(rest, next_one);
        if (x.empty()) break;
        plan.add(x);
        remove_cards(rest, x);
    }
}

class Planner {
public:
    Planner(Game& g, Effects& fx) : g_(g), fx_(fx), seat_(g.current) {
        hand_ = sorted_by_strength(g.player(seat_).hand);
        table_ = g.table;
        int o = seat_;
        for (int i = 0; i < 3; ++i) {
            o = Game::next_seat(o);
            const int n = static_cast<int>(g.player(o).hand.size());
            if (n >= 10) opp_many_ = true;
            if (n < 2) opp_one_ = true;
            if (n < 8) opp_below8_ = true;
            if (n == 1 || n == 2 || n == 3 || n == 5) opp_one_play_ = true;
            if (n >= 9) all_below9_ = false;
            if (n >= 7) all_below7_ = false;
            if (i == 0) next_one_ = n == 1;
        }
        power_ = g.player(seat_).power_hand;
    }

    CardSet run() {
        decompose(plan_, hand_, next_one_);
        const PlayCode c1 = plan_.code(1);
        if ((c1 >= (kFullHouseType | kTwos) && c1 < kFourType) || (c1 >= (kFourType | kTwos) && c1 < kStraightFlushType)) set_power();

        CardSet result;
        // The opening lead is only ever due with the table empty.
        if (hand_.contains(kThreeOfDiamonds) && table_.empty()) {
            result = opening_lead();
        } else if (table_.empty()) {
            result = lead();
            if (result.empty()) {
                fail(kNoLeadError);
                return {};
            }
        } else {
            result = answer();
        }
        return final_check(result);
    }

private:
    bool is_unbeatable(const CardSet& x) const { return unbeatable(g_, seat_, x); }
    bool beats_table(const CardSet& c) const { return beats(table_, c); }
    const CardSet& plan_set(int k) const { return plan_.set(k); }
    // Unbeatable test of plan set k, remembered for the call.
    bool plan_set_unbeatable(int k) {
        auto& slot = unbeatable_cache_[static_cast<std::size_t>(k)];
        if (slot == 0) slot = is_unbeatable(plan_set(k)) ? 1 : 2;
        return slot == 1;
    }
    // holder_can_go_out, remembered for the call.
    bool holder_goes_out() {
        if (holder_goes_out_cache_ == 0) holder_goes_out_cache_ = holder_can_go_out(g_) ? 1 : 2;
        return holder_goes_out_cache_ == 1;
    }
    void set_power() { g_.player(seat_).power_hand = true; }
    int hand_size() const { return static_cast<int>(hand_.size()); }

    void fail(std::string_view message) {
        g_.fatal = std::string(message);
        fx_.fatal(message);
    }

    CardSet final_check(const CardSet& r) {
        bool ok = table_.empty() ? beats(table_, r) : (r.empty() || beats(table_, r));
        for (Card c : r)
            if (!hand_.contains(c)) ok = false;
        if (ok) return r;
        fx_.tone(1000, 5, 1000);
        fx_.wait_for_button();
        fail(kInvalidPlayError);
        return {};
    }

    CardSet opening_lead() {
        CardSet w = hand_;
        w.remove(kTwoOfClubs);
        w.remove(kTwoOfHearts);
        w.remove(kTwoOfSpades);
        CardSet x;
        for (;;) {
            x = find_best_set(w, next_one_);
            if (x.empty() || x.contains(kThreeOfDiamonds)) break;
            remove_cards(w, x);
        }
        const PlayCode c = classify(x);
        if (c > kFullHouseType && c < kStraightFlushType && rank_mask(x) > kTens) {
            for (Card card : x)
                if (order_of(card) > 10) w.remove(card);
            for (;;) {
                x = find_best_set(w, next_one_);
                if (x.empty() || x.contains(kThreeOfDiamonds)) break;
                fx_.tone(1000, 1, 10);
                remove_cards(w, x);
            }
        } else if (c > kFlushType && c < kFullHouseType && rank_mask(x) > kTens) {
            const CardSet y = find_straight(hand_);
            if (y.contains(kThreeOfDiamonds) && rank_mask(y) < rank_mask(x)) x = y;
        }
        return x;
    }

    // Going out in two or three plays: the usual order of the rules.
    int going_out_three_sets(bool against_table) {
        auto beat_ok = [&](int k) { return !against_table || beats_table(plan_set(k)); };
        if (plan_set_unbeatable(3) && beat_ok(3) && (plan_set_unbeatable(2) || plan_set_unbeatable(1))) return 3;
        if (plan_set_unbeatable(2) && beat_ok(2) && (plan_set_unbeatable(3) || plan_set_unbeatable(1))) return 2;
        if (plan_set_unbeatable(1) && beat_ok(1) && (plan_set_unbeatable(3) || plan_set_unbeatable(2))) return 1;
        return 0;
    }
    int going_out_same_size(bool against_table) {
        auto beat_ok = [&](int k) { return !against_table || beats_table(plan_set(k)); };
        if (plan_set(2).size() == plan_set(3).size() && beats(plan_set(2), plan_set(3)) && plan_set_unbeatable(3) && beat_ok(2)) return 2;
        if (plan_set(2).size() == plan_set(3).size() && beats(plan_set(3), plan_set(2)) && plan_set_unbeatable(2) && beat_ok(3)) return 3;
        if (plan_set(1).size() == plan_set(2).size() && beats(plan_set(1), plan_set(2)) && plan_set_unbeatable(2) && beat_ok(1)) return 1;
        if (plan_set(1).size() == plan_set(2).size() && beats(plan_set(2), plan_set(1)) && plan_set_unbeatable(1) && beat_ok(2)) return 2;
        return 0;
    }

    CardSet lead() {
        const int m = plan_.count;
        if (m == 1) return plan_set(1);
        if (m == 2) {
            if (plan_set_unbeatable(2)) return plan_set(2);
            if (plan_set_unbeatable(1)) return plan_set(1);
        }
        if (m == 3) {
            if (int k = going_out_three_sets(false)) return plan_set(k);
            if (int k = going_out_same_size(false)) return plan_set(k);
        }
        const PlayCode c1 = plan_.code(1);
        switch (plan_set(1).size()) {
        case 5:
            if (plan_.fives >= 2) return beats(plan_set(2), plan_set(1)) ? plan_set(2) : plan_set(1);
            if (m >= 3) return lead_five_with_more();
            return lead_five_and_one_more();
        case 3:
            if ((c1 > kTripleType && c1 < (kTripleType | kQueens)) || next_one_) return plan_set(1);
            return plan_set(2);
        case 2:
            if (next_one_) return plan_set(1);
            if ((hand_size() > 7 && plan_.pairs < 3) || (hand_size() >= 3 && hand_size() <= 7 && plan_.pairs < 2)) {
                set_power();
                return single(lowest_card(hand_));
            }
            return plan_set(1);
        case 1:
            return plan_set(1);
        default:
            return plan_set(2);
        }
    }

    CardSet lead_five_with_more() {
        const PlayCode c1 = plan_.code(1);
        const PlayCode c2 = plan_.code(2);
        const PlayCode c3 = plan_.code(3);
        const std::uint16_t m1 = rank_mask(plan_set(1));
        if (all_below7_ && c1 > kStraightFlushType) return plan_set(1);
        if ((all_below7_ && c1 >= kFourType && c1 <= (kFourType | kTens)) || (is_full_house(c1) && m1 < kTens) ||
            (c1 < kFullHouseType && all_below7_))
            return plan_set(1);
        if ((c1 < kFullHouseType && m1 < kAces) || next_one_ || all_below7_ || all_below9_ || opp_one_play_ || opp_one_)
            return plan_set(1);
        if (is_full_house(c1)) {
            const CardSet t = find_triple(plan_set(1));
            if (rank_mask(t) < kTens) return t;
        }
        if ((c2 > kTripleType && c2 < (kTripleType | kQueens)) || (c2 > kPairType && c2 < (kPairType | kQueens))) return plan_set(2);
        if (c3 < kPairType && is_unbeatable(single(highest_card(hand_)))) return plan_set(3);
        return plan_set(1);
    }

    CardSet lead_five_and_one_more() {
        if (!is_full_house(plan_.code(1))) return plan_set(1);
        set_power();
        const CardSet x = find_triple(plan_set(1));
        const CardSet y = without(plan_set(1), x);
        if (plan_set(2).size() != 1) return plan_set(2);
        if (is_unbeatable(x) && is_unbeatable(y)) return x;
        if (!is_unbeatable(single(x[2])) || opp_one_) {
            CardSet first_two;
            first_two.push_back(x[0]);
            first_two.push_back(x[1]);
            if (is_unbeatable(first_two)) return y;
            if (!opp_many_) {
                const PlayCode cx = classify(x);
                if (all_below7_ && cx < (kTripleType | kTens)) {
                    CardSet both = y;
                    both.append(x);
                    return both;
                }
                if (cx < (kTripleType | kTens)) return x;
                return plan_set(2);
            }
        }
        return plan_set(2);
    }

    CardSet answer() {
        const int m = plan_.count;
        if (m == 1 && beats_table(plan_set(1))) return plan_set(1);
        if (m == 2) {
            if (plan_set_unbeatable(2) && beats_table(plan_set(2))) return plan_set(2);
            if (plan_set_unbeatable(1) && beats_table(plan_set(1))) return plan_set(1);
        }
        if (m == 3) {
            if (int k = going_out_three_sets(true)) return plan_set(k);
            if (int k = going_out_same_size(true)) return plan_set(k);
        }
        switch (table_.size()) {
        case 5: return answer_five();
        case 3: return answer_three();
        case 2: return answer_two();
        case 1: return answer_one();
        default: return {};
        }
    }

    CardSet answer_five() {
        const PlayCode c1 = plan_.code(1);
        const PlayCode c2 = plan_.code(2);
        const CardSet& p1 = plan_set(1);
        const CardSet& p2 = plan_set(2);
        if (plan_.fives <= 1) {
            if (p1.size() != 5) return {};
            if (beats_table(p1) && (opp_one_ || holder_goes_out() || opp_one_play_)) return p1;
            if (beats_table(p1) && expendable(p1, c1)) return p1;
            return {};
        }
        const bool p1_over_p2 = beats(p2, p1);
        const bool p2_over_p1 = beats(p1, p2);
        const bool bt1 = beats_table(p1);
        const bool bt2 = beats_table(p2);
        if (bt2 && p1_over_p2 && expendable(p2, c2)) return p2;
        if (bt1 && p2_over_p1 && expendable(p1, c1)) return p1;
        if (p1_over_p2 && bt1 && expendable(p1, c1)) return p1;
        if (p2_over_p1 && bt2 && expendable(p2, c2)) return p2;
        if ((opp_one_ || holder_goes_out()) && bt2) return p2;
        const bool urge = opp_one_ || holder_goes_out() || (opp_one_play_ && hand_size() >= 10);
        if (bt1 && urge) return p1;
        if (bt2 && urge) return p2;
        if (bt2 && p1_over_p2 && c1 >= (kFullHouseType | kAces) && c2 >= (kFullHouseType | kAces) && rank_mask(p2) < kTwos) return p2;
        if (bt1 && p1_over_p2 && c1 >= (kFullHouseType | kAces) && c2 >= (kFullHouseType | kAces) && rank_mask(p1) < kTwos) return p1;
        if (bt2 && hand_size() >= 10 && !is_unbeatable(single(p1.back()))) return p2;
        if (bt1 && hand_size() >= 10 && !is_unbeatable(single(p1.back()))) return p1;
        return {};
    }

    CardSet answer_three() {
        CardSet w = hand_;
        CardSet x;
        for (;;) {
            x = find_triple(w);
            if (x.empty() || beats_table(x) || is_unbeatable(x)) break;
            remove_cards(w, x);
        }
        if (x.empty() || !beats_table(x)) return {};

        // Plan again with that triple first.
        plan_ = Plan{};
        unbeatable_cache_ = {};
        plan_.add(x);
        decompose(plan_, without(hand_, x), next_one_);
        const int m = plan_.count;
        if (m == 2) {
            if (plan_set_unbeatable(2) && beats_table(plan_set(2))) return plan_set(2);
            if (plan_set_unbeatable(1) && beats_table(plan_set(1))) return plan_set(1);
        }
        if (m == 3) {
            if (int k = going_out_same_size(true)) return plan_set(k);
            if (int k = going_out_three_sets(true)) return plan_set(k);
        }
        if (opp_one_ || holder_goes_out()) return plan_set(1);
        const int s = plan_.singles;
        if (!is_unbeatable(single(plan_set(1).back())) && s > 1 && beats_table(plan_set(1))) return plan_set(1);
        auto spare = [&](int k) { return !plan_set(k).empty() && !is_unbeatable(single(plan_set(k).back())) && s > 1 && beats_table(plan_set(k)); };
        if (plan_.triples > 1 && spare(2)) return plan_set(2);
        if (plan_.triples > 2 && spare(3)) return plan_set(3);
        if (plan_.triples > 4 && spare(4)) return plan_set(4);
        return {};
    }

    CardSet answer_two() {
        CardSet choice;
        if (plan_.pairs > 0) {
            for (int k = 1; k <= plan_.count; ++k) {
                if (beats_table(plan_set(k))) {
                    choice = plan_set(k);
                    break;
                }
            }
        }
        if ((choice.empty() && (power_ || all_below7_ || opp_one_ || (hand_size() > 9 && opp_below8_))) ||
            (hand_size() > 9 && opp_one_play_)) {
            CardSet w = hand_;
            for (;;) {
                const CardSet x = find_pair(w);
                if (x.empty()) break;
                if (beats_table(x)) {
                    choice = x;
                    break;
                }
                remove_cards(w, x);
            }
        }
        if (holder_goes_out() && (choice.empty() || !is_unbeatable(choice))) {
            CardSet w = hand_;
            for (;;) {
                const CardSet x = find_pair(w);
                if (x.empty()) break;
                if (beats_table(x)) {
                    choice = x;
                    break;
                }
                if (is_unbeatable(x)) break;
                remove_cards(w, x);
            }
        }
        return choice;
    }

    CardSet answer_one() {
        const int m = plan_.count;
        const Card high = highest_card(hand_);
        CardSet choice;
        if (m == 1 && beats_table(single(high)) && is_unbeatable(single(high))) {
            if (plan_.pairs > 0 || plan_.triples > 0)
                choice = single(high);
            else if (plan_.fives > 0 && (opp_one_ || holder_goes_out()))
                choice = single(high);
        }
        if (plan_.singles > 0 && choice.empty()) {
            for (int k = 1; k <= m; ++k) {
                if (beats_table(plan_set(k))) {
                    choice = plan_set(k);
                    break;
                }
            }
        }
        if (choice.empty() && plan_.pairs + plan_.triples > 0) {
            for (int k = 1; k <= m && plan_set(k).size() >= 2 && choice.empty(); ++k) {
                const CardSet& x = plan_set(k);
                if (x.size() != 2 && x.size() != 3) continue;
                const CardSet last = single(x.back());
                if (!beats_table(last) || !is_unbeatable(last)) continue;
                for (Card c : x) {
                    if (beats_table(single(c))) {
                        choice = single(c);
                        break;
                    }
                }
            }
        }
        if (choice.empty() && (power_ || all_below7_ || (hand_size() > 9 && opp_below8_))) {
            for (int k = 1; k <= plan_.fives && choice.empty(); ++k) {
                for (Card c : plan_set(k)) {
                    if (beats_table(single(c))) {
                        choice = single(c);
                        break;
                    }
                }
            }
        }
        if ((opp_one_ || holder_goes_out() || next_one_ || (opp_one_play_ && hand_size() > 9)) && (choice.empty() || !is_unbeatable(choice))) {
            const CardSet x = choice.empty() ? single(high) : choice;
            if (beats_table(x) && (power_ || find_best_set(without(hand_, x), next_one_).size() > 1)) choice = x;
        }
        if (next_one_) {
            const CardSet h = single(high);
            if (beats_table(h) && (choice.empty() || !is_unbeatable(choice)) && is_unbeatable(h)) choice = h;
        }
        if (opp_one_ && (hand_size() == 13 || hand_size() == 10)) {
            fx_.tone(1, 1, 1);
        } else if (!choice.empty() && plan_.singles > 1 && !is_unbeatable(choice) && count_beating() == 1 && !next_one_) {
            if (choice.front() == high) choice.clear();
        }
        return choice;
    }

    int count_beating() const {
        int n = 0;
        for (int k = 1; k <= plan_.count; ++k)
            if (beats_table(plan_set(k))) ++n;
        return n;
    }

    Game& g_;
    Effects& fx_;
    int seat_;
    CardSet hand_;
    CardSet table_;
    Plan plan_;
    std::array<std::uint8_t, 27> unbeatable_cache_{};
    int holder_goes_out_cache_ = 0;
    bool opp_many_ = false, opp_one_ = false, opp_below8_ = false, opp_one_play_ = false;
    bool all_below9_ = true, all_below7_ = true, next_one_ = false, power_ = false;
};

}  // namespace

bool unbeatable(const Game& game, int seat, const CardSet& x) {
    const std::size_t n = x.size();
    if (n != 1 && n != 2 && n != 3 && n != 5) return false;
    int o = seat;
    for (int i = 0; i < 3; ++i) {
        o = Game::next_seat(o);
        const CardSet& h = game.player(o).hand;
        if (n == 1) {
            if (!h.empty() && beats(x, single(highest_card(h)))) return false;
            continue;
        }
        CardSet w = h;
        for (;;) {
            const CardSet y = n == 2 ? find_pair(w) : n == 3 ? find_triple(w) : find_five(w);
            if (y.empty()) break;
            if (beats(x, y)) return false;
            remove_cards(w, y);
        }
    }
    return true;
}

bool holder_can_go_out(const Game& game) {
    const CardSet& h = game.player(game.control).hand;
    switch (h.size()) {
    case 1: return true;
    case 2:
    case 3: return !find_triple_or_pair(h).empty();
    case 5: return !find_five(h).empty();
    default: return false;
    }
}

bool expendable(const CardSet& x, PlayCode c) {
    if (c < kFullHouseType) return true;
    if (c < (kFullHouseType | kAces) && rank_mask(x) < kTwos) return true;
    if (c > kFourType && c < (kFourType | kAces)) return true;
    return c > kStraightFlushType;
}

CardSet plan_move(Game& game, Effects& fx) {
    Planner planner(game, fx);
    return planner.run();
}

}  // namespace zank
