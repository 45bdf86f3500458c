#include "zank/planner.hpp"

#include <array>

namespace zank {

namespace {

CardSet single(Card c) {
    CardSet s;
    if (c != 0) s.push_back(c);
    return s;
}

bool is_full_house(PlayCode c) { return (c & 0xE000) == kFullHouseType; }

// The decomposition of a hand into sets, with the counts the rules read.
struct Plan {
    std::array<CardSet, 26> sets{};
    std::array<PlayCode, 26> codes{};
    int m = 0;
    int f = 0, tr = 0, pr = 0, s = 0;

    void add(const CardSet& x) {
        if (m >= static_cast<int>(sets.size())) return;
        sets[static_cast<std::size_t>(m)] = x;
        codes[static_cast<std::size_t>(m)] = classify(x);
        ++m;
        switch (x.size()) {
        case 5: ++f; break;
        case 3: ++tr; break;
        case 2: ++pr; break;
        case 1: ++s; break;
        default: break;
        }
    }
    // P(k), 1-based; empty beyond m.
    const CardSet& p(int k) const {
        static const CardSet kEmpty;
        return k >= 1 && k <= m ? sets[static_cast<std::size_t>(k - 1)] : kEmpty;
    }
    PlayCode c(int k) const { return k >= 1 && k <= m ? codes[static_cast<std::size_t>(k - 1)] : 0; }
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
        const PlayCode c1 = plan_.c(1);
        if ((c1 >= 0xB000 && c1 <= 0xBFFF) || (c1 >= 0xD000 && c1 <= 0xDFFF)) set_power();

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
    bool U(const CardSet& x) const { return unbeatable(g_, seat_, x); }
    bool B(const CardSet& t, const CardSet& c) const { return beats(t, c); }
    bool BT(const CardSet& c) const { return beats(table_, c); }
    const CardSet& P(int k) const { return plan_.p(k); }
    // Unbeatable test of plan set k, remembered for the call.
    bool UP(int k) {
        auto& slot = u_cache_[static_cast<std::size_t>(k)];
        if (slot == 0) slot = U(P(k)) ? 1 : 2;
        return slot == 1;
    }
    bool hcgo() {
        if (hcgo_cache_ == 0) hcgo_cache_ = holder_can_go_out(g_) ? 1 : 2;
        return hcgo_cache_ == 1;
    }
    void set_power() { g_.player(seat_).power_hand = true; }
    int hsize() const { return static_cast<int>(hand_.size()); }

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
        if (c > 0xA000 && c < 0xE000 && rank_mask(x) > kTens) {
            for (Card card : x)
                if (order_of(card) > 10) w.remove(card);
            for (;;) {
                x = find_best_set(w, next_one_);
                if (x.empty() || x.contains(kThreeOfDiamonds)) break;
                fx_.tone(1000, 1, 10);
                remove_cards(w, x);
            }
        } else if (c > 0x8000 && c < 0xA000 && rank_mask(x) > kTens) {
            const CardSet y = find_straight(hand_);
            if (y.contains(kThreeOfDiamonds) && rank_mask(y) < rank_mask(x)) x = y;
        }
        return x;
    }

    // Going out in two or three plays: the usual order of the rules.
    int going_out_three_sets(bool against_table) {
        auto beat_ok = [&](int k) { return !against_table || BT(P(k)); };
        if (UP(3) && beat_ok(3) && (UP(2) || UP(1))) return 3;
        if (UP(2) && beat_ok(2) && (UP(3) || UP(1))) return 2;
        if (UP(1) && beat_ok(1) && (UP(3) || UP(2))) return 1;
        return 0;
    }
    int going_out_same_size(bool against_table) {
        auto beat_ok = [&](int k) { return !against_table || BT(P(k)); };
        if (P(2).size() == P(3).size() && B(P(2), P(3)) && UP(3) && beat_ok(2)) return 2;
        if (P(2).size() == P(3).size() && B(P(3), P(2)) && UP(2) && beat_ok(3)) return 3;
        if (P(1).size() == P(2).size() && B(P(1), P(2)) && UP(2) && beat_ok(1)) return 1;
        if (P(1).size() == P(2).size() && B(P(2), P(1)) && UP(1) && beat_ok(2)) return 2;
        return 0;
    }

    CardSet lead() {
        const int m = plan_.m;
        if (m == 1) return P(1);
        if (m == 2) {
            if (UP(2)) return P(2);
            if (UP(1)) return P(1);
        }
        if (m == 3) {
            if (int k = going_out_three_sets(false)) return P(k);
            if (int k = going_out_same_size(false)) return P(k);
        }
        const PlayCode c1 = plan_.c(1);
        switch (P(1).size()) {
        case 5:
            if (plan_.f >= 2) return B(P(2), P(1)) ? P(2) : P(1);
            if (m >= 3) return lead_five_with_more();
            return lead_five_and_one_more();
        case 3:
            if ((c1 > 0x4000 && c1 < 0x4200) || next_one_) return P(1);
            return P(2);
        case 2:
            if (next_one_) return P(1);
            if ((hsize() > 7 && plan_.pr < 3) || (hsize() >= 3 && hsize() <= 7 && plan_.pr < 2)) {
                set_power();
                return single(lowest_card(hand_));
            }
            return P(1);
        case 1:
            return P(1);
        default:
            return P(2);
        }
    }

    CardSet lead_five_with_more() {
        const PlayCode c1 = plan_.c(1);
        const PlayCode c2 = plan_.c(2);
        const PlayCode c3 = plan_.c(3);
        const std::uint16_t m1 = rank_mask(P(1));
        if (all_below7_ && c1 > 0xE000) return P(1);
        if ((all_below7_ && c1 >= 0xC000 && c1 <= 0xC080) || (is_full_house(c1) && m1 < kTens) ||
            (c1 < 0xA000 && all_below7_))
            return P(1);
        if ((c1 < 0xA000 && m1 < kAces) || next_one_ || all_below7_ || all_below9_ || opp_one_play_ || opp_one_)
            return P(1);
        if (is_full_house(c1)) {
            const CardSet t = find_triple(P(1));
            if (rank_mask(t) < kTens) return t;
        }
        if ((c2 > 0x4000 && c2 < 0x4200) || (c2 > 0x2000 && c2 < 0x2200)) return P(2);
        if (c3 < 0x2000 && U(single(highest_card(hand_)))) return P(3);
        return P(1);
    }

    CardSet lead_five_and_one_more() {
        if (!is_full_house(plan_.c(1))) return P(1);
        set_power();
        const CardSet x = find_triple(P(1));
        const CardSet y = without(P(1), x);
        if (P(2).size() != 1) return P(2);
        if (U(x) && U(y)) return x;
        if (!U(single(x[2])) || opp_one_) {
            CardSet first_two;
            first_two.push_back(x[0]);
            first_two.push_back(x[1]);
            if (U(first_two)) return y;
            if (!opp_many_) {
                const PlayCode cx = classify(x);
                if (all_below7_ && cx < 0x4080) {
                    CardSet both = y;
                    both.append(x);
                    return both;
                }
                if (cx < 0x4080) return x;
                return P(2);
            }
        }
        return P(2);
    }

    CardSet answer() {
        const int m = plan_.m;
        if (m == 1 && BT(P(1))) return P(1);
        if (m == 2) {
            if (UP(2) && BT(P(2))) return P(2);
            if (UP(1) && BT(P(1))) return P(1);
        }
        if (m == 3) {
            if (int k = going_out_three_sets(true)) return P(k);
            if (int k = going_out_same_size(true)) return P(k);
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
        const PlayCode c1 = plan_.c(1);
        const PlayCode c2 = plan_.c(2);
        const CardSet& p1 = P(1);
        const CardSet& p2 = P(2);
        if (plan_.f <= 1) {
            if (p1.size() != 5) return {};
            if (BT(p1) && (opp_one_ || hcgo() || opp_one_play_)) return p1;
            if (BT(p1) && expendable(p1, c1)) return p1;
            return {};
        }
        const bool p1_over_p2 = B(p2, p1);
        const bool p2_over_p1 = B(p1, p2);
        const bool bt1 = BT(p1);
        const bool bt2 = BT(p2);
        if (bt2 && p1_over_p2 && expendable(p2, c2)) return p2;
        if (bt1 && p2_over_p1 && expendable(p1, c1)) return p1;
        if (p1_over_p2 && bt1 && expendable(p1, c1)) return p1;
        if (p2_over_p1 && bt2 && expendable(p2, c2)) return p2;
        if ((opp_one_ || hcgo()) && bt2) return p2;
        const bool urge = opp_one_ || hcgo() || (opp_one_play_ && hsize() >= 10);
        if (bt1 && urge) return p1;
        if (bt2 && urge) return p2;
        if (bt2 && p1_over_p2 && c1 >= 0xA800 && c2 >= 0xA800 && rank_mask(p2) < kTwos) return p2;
        if (bt1 && p1_over_p2 && c1 >= 0xA800 && c2 >= 0xA800 && rank_mask(p1) < kTwos) return p1;
        if (bt2 && hsize() >= 10 && !U(single(p1.back()))) return p2;
        if (bt1 && hsize() >= 10 && !U(single(p1.back()))) return p1;
        return {};
    }

    CardSet answer_three() {
        CardSet w = hand_;
        CardSet x;
        for (;;) {
            x = find_triple(w);
            if (x.empty() || BT(x) || U(x)) break;
            remove_cards(w, x);
        }
        if (x.empty() || !BT(x)) return {};

        // Plan again with that triple first.
        plan_ = Plan{};
        u_cache_ = {};
        plan_.add(x);
        decompose(plan_, without(hand_, x), next_one_);
        const int m = plan_.m;
        if (m == 2) {
            if (UP(2) && BT(P(2))) return P(2);
            if (UP(1) && BT(P(1))) return P(1);
        }
        if (m == 3) {
            if (int k = going_out_same_size(true)) return P(k);
            if (int k = going_out_three_sets(true)) return P(k);
        }
        if (opp_one_ || hcgo()) return P(1);
        const int s = plan_.s;
        if (!U(single(P(1).back())) && s > 1 && BT(P(1))) return P(1);
        auto spare = [&](int k) { return !P(k).empty() && !U(single(P(k).back())) && s > 1 && BT(P(k)); };
        if (plan_.tr > 1 && spare(2)) return P(2);
        if (plan_.tr > 2 && spare(3)) return P(3);
        if (plan_.tr > 4 && spare(4)) return P(4);
        return {};
    }

    CardSet answer_two() {
        CardSet choice;
        if (plan_.pr > 0) {
            for (int k = 1; k <= plan_.m; ++k) {
                if (BT(P(k))) {
                    choice = P(k);
                    break;
                }
            }
        }
        if ((choice.empty() && (power_ || all_below7_ || opp_one_ || (hsize() > 9 && opp_below8_))) ||
            (hsize() > 9 && opp_one_play_)) {
            CardSet w = hand_;
            for (;;) {
                const CardSet x = find_pair(w);
                if (x.empty()) break;
                if (BT(x)) {
                    choice = x;
                    break;
                }
                remove_cards(w, x);
            }
        }
        if (hcgo() && (choice.empty() || !U(choice))) {
            CardSet w = hand_;
            for (;;) {
                const CardSet x = find_pair(w);
                if (x.empty()) break;
                if (BT(x)) {
                    choice = x;
                    break;
                }
                if (U(x)) break;
                remove_cards(w, x);
            }
        }
        return choice;
    }

    CardSet answer_one() {
        const int m = plan_.m;
        const Card high = highest_card(hand_);
        CardSet choice;
        if (m == 1 && BT(single(high)) && U(single(high))) {
            if (plan_.pr > 0 || plan_.tr > 0)
                choice = single(high);
            else if (plan_.f > 0 && (opp_one_ || hcgo()))
                choice = single(high);
        }
        if (plan_.s > 0 && choice.empty()) {
            for (int k = 1; k <= m; ++k) {
                if (BT(P(k))) {
                    choice = P(k);
                    break;
                }
            }
        }
        if (choice.empty() && plan_.pr + plan_.tr > 0) {
            for (int k = 1; k <= m && P(k).size() >= 2 && choice.empty(); ++k) {
                const CardSet& x = P(k);
                if (x.size() != 2 && x.size() != 3) continue;
                const CardSet last = single(x.back());
                if (!BT(last) || !U(last)) continue;
                for (Card c : x) {
                    if (BT(single(c))) {
                        choice = single(c);
                        break;
                    }
                }
            }
        }
        if (choice.empty() && (power_ || all_below7_ || (hsize() > 9 && opp_below8_))) {
            for (int k = 1; k <= plan_.f && choice.empty(); ++k) {
                for (Card c : P(k)) {
                    if (BT(single(c))) {
                        choice = single(c);
                        break;
                    }
                }
            }
        }
        if ((opp_one_ || hcgo() || next_one_ || (opp_one_play_ && hsize() > 9)) && (choice.empty() || !U(choice))) {
            const CardSet x = choice.empty() ? single(high) : choice;
            if (BT(x) && (power_ || find_best_set(without(hand_, x), next_one_).size() > 1)) choice = x;
        }
        if (next_one_) {
            const CardSet h = single(high);
            if (BT(h) && (choice.empty() || !U(choice)) && U(h)) choice = h;
        }
        if (opp_one_ && (hsize() == 13 || hsize() == 10)) {
            fx_.tone(1, 1, 1);
        } else if (!choice.empty() && plan_.s > 1 && !U(choice) && count_beating() == 1 && !next_one_) {
            if (choice.front() == high) choice.clear();
        }
        return choice;
    }

    int count_beating() const {
        int n = 0;
        for (int k = 1; k <= plan_.m; ++k)
            if (BT(P(k))) ++n;
        return n;
    }

    Game& g_;
    Effects& fx_;
    int seat_;
    CardSet hand_;
    CardSet table_;
    Plan plan_;
    std::array<std::uint8_t, 27> u_cache_{};
    int hcgo_cache_ = 0;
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
    if (c < 0xA000) return true;
    if (c < 0xA800 && rank_mask(x) < kTwos) return true;
    if (c > 0xC000 && c < 0xC800) return true;
    return c > 0xE000;
}

CardSet plan_move(Game& game, Effects& fx) {
    Planner planner(game, fx);
    return planner.run();
}

}  // namespace zank
