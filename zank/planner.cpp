/*
 * Chooses the computer player's move for the seat whose turn it is. plan_move builds a Planner,
 * which splits the hand greedily into sets with find_best_set, then picks an opening lead, a lead,
 * or an answer to the table play. The rules read the plan's sets, its counts of fives, triples,
 * pairs and singles, and flags made from the opponents' hand sizes. Unbeatable tests compare a set
 * with the other three hands, and final_check passes the choice through allowed_play. The planner
 * may set the seat's power_hand flag and, on failure, write game.fatal and report through Effects.
 */
#include "zank/planner.hpp"

#include <array>

#include "zank/legal_plays.hpp"

namespace zank {

namespace {

CardSet single(Card c) {
    CardSet s;
    // A zero card yields an empty set, which the answer rules return as a pass.
    if (c != 0) s.push_back(c);
    return s;
}

bool is_full_house(PlayCode c) { return (c & kPlayTypeMask) == kFullHouseType; }

// The hands of the other three players, in ring order from seat's next.
using OtherHands = std::array<CardBits, 3>;

OtherHands other_hands(const Game& game, int seat) {
    OtherHands out;
    // Stepping next_seat from seat three times makes out[0] the hand of the seat that plays next.
    int o = seat;
    for (CardBits& h : out) {
        o = Game::next_seat(o);
        h = CardBits(game.player(o).hand);
    }
    return out;
}

bool unbeatable_by(const OtherHands& others, const CodedSet& x) {
    const int n = x.cards.size();
    // Sizes other than 1, 2, 3 and 5 count as beatable.
    if (n != 1 && n != 2 && n != 3 && n != 5) return false;
    for (const CardBits& h : others) {
        if (n == 1) {
            // For a single, only each opponent's highest card is tried against it.
            if (!h.empty() && beats(x, CodedSet(CardBits::of(h.highest())))) return false;
            continue;
        }
        // The opponent's hand is scanned by taking the finder's set, testing it and removing it,
        // so only the disjoint sets the finder returns in turn are tried.
        CardBits w = h;
        for (;;) {
            const CardBits y = n == 2 ? find_pair(w) : n == 3 ? find_triple(w) : CardBits(find_five(w));
            if (y.empty()) break;
            if (beats(x, CodedSet(y))) return false;
            w -= y;
        }
    }
    return true;
}

// One set of the plan: its cards in the order they would be played, and the
// same cards with their code.
struct PlanSet {
    CardSet cards;
    CodedSet coded;
};

// The decomposition of a hand into sets P1..Pm with their codes C1..Cm,
// and the counts the rules read: five-card sets, triples, pairs, singles.
struct Plan {
    std::array<PlanSet, 26> sets{};
    int count = 0;  // m
    int fives = 0, triples = 0, pairs = 0, singles = 0;

    void add(const CardSet& x) {
        // Sets past the 26 slots are dropped along with their counts.
        if (count >= static_cast<int>(sets.size())) return;
        PlanSet& p = sets[static_cast<std::size_t>(count)];
        p.cards = x;
        p.coded = CodedSet(CardBits(x));
        ++count;
        // Sets of other sizes are stored but counted in none of the four tallies.
        switch (x.size()) {
        case 5: ++fives; break;
        case 3: ++triples; break;
        case 2: ++pairs; break;
        case 1: ++singles; break;
        default: break;
        }
    }
    // Pk, 1-based; empty beyond m.
    const PlanSet& set(int k) const {
        static const PlanSet kEmpty;
        // Any k outside 1..count gets a shared empty set, so rules may ask for P2 or P3 of a
        // shorter plan.
        return k >= 1 && k <= count ? sets[static_cast<std::size_t>(k - 1)] : kEmpty;
    }
    // Ck; 0 beyond m.
    PlayCode code(int k) const { return set(k).coded.code; }
};

// This is a greedy split: the plan order is the order in which find_best_set picks sets. An empty
// pick stops the loop, leaving any cards it could not place out of the plan.
void decompose(Plan& plan, CardBits rest, bool next_one) {
    while (!rest.empty()) {
        const CardSet x = find_best_set(rest, next_one);
        if (x.empty()) break;
        plan.add(x);
        rest -= CardBits(x);
    }
}

class Planner {
public:
    Planner(Game& g, Effects& fx)
        : g_(g), fx_(fx), seat_(g.current), hand_(g.player(seat_).hand), table_(CardBits(g.table)),
          others_(other_hands(g, seat_)) {
        // The three opponents are scanned from the next seat. opp_many_ marks one with 10 or more
        // cards, opp_one_ one with under 2, opp_below8_ one with under 8, and opp_one_play_ a size
        // of 1, 2, 3 or 5. all_below9_ and all_below7_ clear when any opponent reaches 9 or 7
        // cards, and next_one_ is true only when the next seat holds exactly one card.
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
        // Power is set when P1's code lies from the kTwos value of the full-house type up to
        // kFourType, or from the kTwos value of kFourType up to kStraightFlushType.
        if ((c1 >= (kFullHouseType | kTwos) && c1 < kFourType) || (c1 >= (kFourType | kTwos) && c1 < kStraightFlushType)) set_power();

        CardSet result;
        // The opening lead is only ever due with the table empty.
        if (hand_.contains(kThreeOfDiamonds) && table_empty()) {
            result = opening_lead();
        } else if (table_empty()) {
            result = lead();
            // An empty lead means the plan has no set; since a lead may not pass, the planner
            // stops with a fatal error.
            if (result.empty()) {
                fail(kNoLeadError);
                return {};
            }
        } else {
            result = answer();
        }
        // Every branch's result, an empty answer included, goes through final_check.
        return final_check(result);
    }

private:
    bool table_empty() const { return table_.cards.empty(); }
    bool is_unbeatable(CardBits x) const { return unbeatable_by(others_, CodedSet(x)); }
    bool is_unbeatable(const CardSet& x) const { return is_unbeatable(CardBits(x)); }
    bool is_unbeatable(Card c) const { return is_unbeatable(CardBits::of(c)); }
    bool beats_table(const PlanSet& c) const { return beats(table_, c.coded); }
    bool beats_table(CardBits c) const { return beats(table_, CodedSet(c)); }
    bool beats_table(Card c) const { return beats_table(CardBits::of(c)); }
    static bool beats(const PlanSet& t, const PlanSet& c) { return zank::beats(t.coded, c.coded); }
    static bool beats(const CodedSet& t, const CodedSet& c) { return zank::beats(t, c); }
    const CardSet& plan_set(int k) const { return plan_.set(k).cards; }
    const PlanSet& plan_entry(int k) const { return plan_.set(k); }
    // Unbeatable test of plan set k, remembered for the call.
    bool plan_set_unbeatable(int k) {
        auto& slot = unbeatable_cache_[static_cast<std::size_t>(k)];
        // In the cache, 0 means not yet tested, 1 unbeatable and 2 beatable; the entries are
        // indexed by k directly and must be reset whenever plan_ changes.
        if (slot == 0) slot = unbeatable_by(others_, plan_entry(k).coded) ? 1 : 2;
        return slot == 1;
    }
    // holder_can_go_out, remembered for the call.
    bool holder_goes_out() {
        // This uses the same three states as the unbeatable cache; it reads only the game, so
        // replanning leaves it valid.
        if (holder_goes_out_cache_ == 0) holder_goes_out_cache_ = holder_can_go_out(g_) ? 1 : 2;
        return holder_goes_out_cache_ == 1;
    }
    void set_power() { g_.player(seat_).power_hand = true; }
    int hand_size() const { return hand_.size(); }

    void fail(std::string_view message) {
        g_.fatal = std::string(message);
        fx_.fatal(message);
    }

    CardSet final_check(const CardSet& r) {
        // The check uses the game's own table and hand, not the planner's bit copies.
        if (allowed_play(g_.table, g_.player(seat_).hand, r)) return r;
        // A rejected choice sounds a tone and waits for a button before the fatal error, and the
        // move becomes empty.
        fx_.tone(1000, 5, 1000);
        fx_.wait_for_button();
        fail(kInvalidPlayError);
        return {};
    }

    CardSet opening_lead() {
        // The twos of clubs, hearts and spades are held back. Sets are then discarded until
        // find_best_set returns one holding the three of diamonds, or nothing.
        CardBits w = hand_ - (CardBits::of(kTwoOfClubs) | CardBits::of(kTwoOfHearts) | CardBits::of(kTwoOfSpades));
        CardSet x;
        for (;;) {
            x = find_best_set(w, next_one_);
            if (x.empty() || x.contains(kThreeOfDiamonds)) break;
            w -= CardBits(x);
        }
        const CardBits xb(x);
        const PlayCode c = classify(xb);
        // For codes between kFullHouseType and kStraightFlushType with rank_mask above kTens,
        // every card of order above 10 is removed and the search repeats, sounding a tone for each
        // set discarded.
        if (c > kFullHouseType && c < kStraightFlushType && rank_mask(xb) > kTens) {
            for (Card card : x)
                if (order_of(card) > 10) w -= CardBits::of(card);
            for (;;) {
                x = find_best_set(w, next_one_);
                if (x.empty() || x.contains(kThreeOfDiamonds)) break;
                fx_.tone(1000, 1, 10);
                w -= CardBits(x);
            }
        } else if (c > kFlushType && c < kFullHouseType && rank_mask(xb) > kTens) {
            const CardSet y = find_straight(hand_);
            if (y.contains(kThreeOfDiamonds) && rank_mask(CardBits(y)) < rank_mask(xb)) x = y;
        }
        return x;
    }

    // Going out in two or three plays: the usual order of the rules.
    int going_out_three_sets(bool against_table) {
        // When against_table is false, any set counts as playable.
        auto beat_ok = [&](int k) { return !against_table || beats_table(plan_entry(k)); };
        // Returns a set that is unbeatable and playable while at least one of the other two is
        // unbeatable, trying P3, then P2, then P1; it returns 0 when none qualifies.
        if (plan_set_unbeatable(3) && beat_ok(3) && (plan_set_unbeatable(2) || plan_set_unbeatable(1))) return 3;
        if (plan_set_unbeatable(2) && beat_ok(2) && (plan_set_unbeatable(3) || plan_set_unbeatable(1))) return 2;
        if (plan_set_unbeatable(1) && beat_ok(1) && (plan_set_unbeatable(3) || plan_set_unbeatable(2))) return 1;
        return 0;
    }
    int going_out_same_size(bool against_table) {
        auto beat_ok = [&](int k) { return !against_table || beats_table(plan_entry(k)); };
        const PlanSet& p1 = plan_entry(1);
        const PlanSet& p2 = plan_entry(2);
        const PlanSet& p3 = plan_entry(3);
        // beats(a, b) is true when b beats a. So when P3 beats P2 and P3 is unbeatable, the lower
        // P2 is chosen; the same holds for P1 and P2 in the lines below.
        if (p2.cards.size() == p3.cards.size() && beats(p2, p3) && plan_set_unbeatable(3) && beat_ok(2)) return 2;
        if (p2.cards.size() == p3.cards.size() && beats(p3, p2) && plan_set_unbeatable(2) && beat_ok(3)) return 3;
        if (p1.cards.size() == p2.cards.size() && beats(p1, p2) && plan_set_unbeatable(2) && beat_ok(1)) return 1;
        if (p1.cards.size() == p2.cards.size() && beats(p2, p1) && plan_set_unbeatable(1) && beat_ok(2)) return 2;
        return 0;
    }

    CardSet lead() {
        const int m = plan_.count;
        // A single-set plan leads that set and empties the hand.
        if (m == 1) return plan_set(1);
        if (m == 2) {
            // With two sets, the unbeatable one is led, and P2 is tested before P1.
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
            // With two fives, the lower one is led: P2 when P1 beats it, otherwise P1.
            if (plan_.fives >= 2) return beats(plan_entry(2), plan_entry(1)) ? plan_set(2) : plan_set(1);
            if (m >= 3) return lead_five_with_more();
            return lead_five_and_one_more();
        case 3:
            // A triple with code above kTripleType and under its kQueens value, or any triple when
            // the next seat holds one card, is led as P1; otherwise P2 is led.
            if ((c1 > kTripleType && c1 < (kTripleType | kQueens)) || next_one_) return plan_set(1);
            return plan_set(2);
        case 2:
            if (next_one_) return plan_set(1);
            // For example, 9 cards with 2 pairs, or 6 cards with 1 pair, lead the hand's lowest
            // single card and set power, while 9 cards with 3 pairs lead P1.
            if ((hand_size() > 7 && plan_.pairs < 3) || (hand_size() >= 3 && hand_size() <= 7 && plan_.pairs < 2)) {
                set_power();
                return single(hand_.lowest());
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
        const std::uint16_t m1 = rank_mask(plan_entry(1).coded.cards);
        // These rules are tried in order and the first match is led. P1 goes first for low fives
        // or whenever an opponent-size flag warns that a hand is small.
        if (all_below7_ && c1 > kStraightFlushType) return plan_set(1);
        if ((all_below7_ && c1 >= kFourType && c1 <= (kFourType | kTens)) || (is_full_house(c1) && m1 < kTens) ||
            (c1 < kFullHouseType && all_below7_))
            return plan_set(1);
        if ((c1 < kFullHouseType && m1 < kAces) || next_one_ || all_below7_ || all_below9_ || opp_one_play_ || opp_one_)
            return plan_set(1);
        // A full house whose triple ranks under kTens leads that triple alone.
        if (is_full_house(c1)) {
            const CardBits t = find_triple(plan_entry(1).coded.cards);
            if (rank_mask(t) < kTens) return t.cards();
        }
        // P2 is led when it is a triple or a pair under its kQueens value.
        if ((c2 > kTripleType && c2 < (kTripleType | kQueens)) || (c2 > kPairType && c2 < (kPairType | kQueens))) return plan_set(2);
        // P3 is led when its code is under kPairType and the hand's highest card is unbeatable.
        if (c3 < kPairType && is_unbeatable(hand_.highest())) return plan_set(3);
        return plan_set(1);
    }

    CardSet lead_five_and_one_more() {
        // Only a full-house P1 is split; any other P1 is led whole.
        if (!is_full_house(plan_.code(1))) return plan_set(1);
        set_power();
        // The full house split into its triple x and its pair y.
        const CardBits x = find_triple(plan_entry(1).coded.cards);
        CardSet y;
        for (Card c : plan_set(1))
            if (!x.contains(c)) y.push_back(c);
        // When P2 is not a single card, P2 is led.
        if (plan_set(2).size() != 1) return plan_set(2);
        // When both halves of the full house are unbeatable, the triple is led.
        if (is_unbeatable(x) && is_unbeatable(y)) return x.cards();
        if (!is_unbeatable(x.highest()) || opp_one_) {
            // lowest_n(2) takes two of the triple as a pair; if that pair is unbeatable, the full
            // house's own pair is led.
            if (is_unbeatable(x.lowest_n(2))) return y;
            if (!opp_many_) {
                const PlayCode cx = classify(x);
                if (all_below7_ && cx < (kTripleType | kTens)) {
                    // This rebuilds the full house with the pair's cards listed first.
                    CardSet both = y;
                    x.append_to(both);
                    return both;
                }
                if (cx < (kTripleType | kTens)) return x.cards();
                return plan_set(2);
            }
        }
        return plan_set(2);
    }

    CardSet answer() {
        const int m = plan_.count;
        // A one-set plan plays its set only when that set beats the table.
        if (m == 1 && beats_table(plan_entry(1))) return plan_set(1);
        if (m == 2) {
            if (plan_set_unbeatable(2) && beats_table(plan_entry(2))) return plan_set(2);
            if (plan_set_unbeatable(1) && beats_table(plan_entry(1))) return plan_set(1);
        }
        if (m == 3) {
            if (int k = going_out_three_sets(true)) return plan_set(k);
            if (int k = going_out_same_size(true)) return plan_set(k);
        }
        // The answer is chosen by table size; any other size passes.
        switch (table_.cards.size()) {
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
        const PlanSet& p1 = plan_entry(1);
        const PlanSet& p2 = plan_entry(2);
        // With at most one five in the plan, only a five-card P1 can answer. It is played when it
        // beats the table and either an opponent is close to going out or it is expendable.
        if (plan_.fives <= 1) {
            if (p1.cards.size() != 5) return {};
            if (beats_table(p1) && (opp_one_ || holder_goes_out() || opp_one_play_)) return p1.cards;
            if (beats_table(p1) && expendable(p1.cards, c1)) return p1.cards;
            return {};
        }
        // p1_over_p2 is true when P1 beats P2, and p2_over_p1 when P2 beats P1.
        const bool p1_over_p2 = beats(p2, p1);
        const bool p2_over_p1 = beats(p1, p2);
        const bool bt1 = beats_table(p1);
        const bool bt2 = beats_table(p2);
        // The lower expendable five is preferred (P2 under P1, then P1 under P2), then the higher
        // expendable one.
        if (bt2 && p1_over_p2 && expendable(p2.cards, c2)) return p2.cards;
        if (bt1 && p2_over_p1 && expendable(p1.cards, c1)) return p1.cards;
        if (p1_over_p2 && bt1 && expendable(p1.cards, c1)) return p1.cards;
        if (p2_over_p1 && bt2 && expendable(p2.cards, c2)) return p2.cards;
        if ((opp_one_ || holder_goes_out()) && bt2) return p2.cards;
        // urge is true when an opponent holds one card, the control holder can go out, or, with 10
        // or more cards held, an opponent holds 1, 2, 3 or 5 cards.
        const bool urge = opp_one_ || holder_goes_out() || (opp_one_play_ && hand_size() >= 10);
        if (bt1 && urge) return p1.cards;
        if (bt2 && urge) return p2.cards;
        const std::uint16_t m1 = rank_mask(p1.coded.cards);
        const std::uint16_t m2 = rank_mask(p2.coded.cards);
        // When both fives are full houses at or above the kAces value, the one whose rank_mask is
        // under kTwos is played.
        if (bt2 && p1_over_p2 && c1 >= (kFullHouseType | kAces) && c2 >= (kFullHouseType | kAces) && m2 < kTwos) return p2.cards;
        if (bt1 && p1_over_p2 && c1 >= (kFullHouseType | kAces) && c2 >= (kFullHouseType | kAces) && m1 < kTwos) return p1.cards;
        // Both tests read the last card of P1.
        if (bt2 && hand_size() >= 10 && !is_unbeatable(p1.cards.back())) return p2.cards;
        if (bt1 && hand_size() >= 10 && !is_unbeatable(p1.cards.back())) return p1.cards;
        return {};
    }

    CardSet answer_three() {
        CardBits w = hand_;
        CardBits x;
        // Triples are scanned until one beats the table or is unbeatable. An unbeatable triple
        // that does not beat the table ends the scan and leads to a pass below.
        for (;;) {
            x = find_triple(w);
            if (x.empty() || beats_table(x) || is_unbeatable(x)) break;
            w -= x;
        }
        if (x.empty() || !beats_table(x)) return {};

        // Plan again with that triple first.
        plan_ = Plan{};
        unbeatable_cache_ = {};
        plan_.add(x.cards());
        decompose(plan_, hand_ - x, next_one_);
        const int m = plan_.count;
        if (m == 2) {
            if (plan_set_unbeatable(2) && beats_table(plan_entry(2))) return plan_set(2);
            if (plan_set_unbeatable(1) && beats_table(plan_entry(1))) return plan_set(1);
        }
        if (m == 3) {
            if (int k = going_out_same_size(true)) return plan_set(k);
            if (int k = going_out_three_sets(true)) return plan_set(k);
        }
        // When an opponent holds one card or the control holder can go out, the triple is played
        // at once.
        if (opp_one_ || holder_goes_out()) return plan_set(1);
        const int s = plan_.singles;
        // With more than one single in the plan, a beating triple whose last card is beatable is
        // played.
        if (!is_unbeatable(plan_set(1).back()) && s > 1 && beats_table(plan_entry(1))) return plan_set(1);
        auto spare = [&](int k) {
            return !plan_set(k).empty() && !is_unbeatable(plan_set(k).back()) && s > 1 && beats_table(plan_entry(k));
        };
        // Later triples are offered only when the plan holds more triples: more than 1 for P2,
        // more than 2 for P3, and more than 4 for P4.
        if (plan_.triples > 1 && spare(2)) return plan_set(2);
        if (plan_.triples > 2 && spare(3)) return plan_set(3);
        if (plan_.triples > 4 && spare(4)) return plan_set(4);
        return {};
    }

    CardSet answer_two() {
        CardSet choice;
        // The first plan set that beats the table is taken, but only when the plan holds a pair.
        if (plan_.pairs > 0) {
            for (int k = 1; k <= plan_.count; ++k) {
                if (beats_table(plan_entry(k))) {
                    choice = plan_set(k);
                    break;
                }
            }
        }
        // Otherwise, raw pairs from the whole hand are searched, even ones that break other plan
        // sets. The search runs when nothing was chosen and power, small opponent hands or a big
        // hand call for it, and always when the hand exceeds 9 cards and an opponent holds 1, 2, 3
        // or 5 cards.
        if ((choice.empty() && (power_ || all_below7_ || opp_one_ || (hand_size() > 9 && opp_below8_))) ||
            (hand_size() > 9 && opp_one_play_)) {
            CardBits w = hand_;
            for (;;) {
                const CardBits x = find_pair(w);
                if (x.empty()) break;
                if (beats_table(x)) {
                    choice = x.cards();
                    break;
                }
                w -= x;
            }
        }
        // When the control holder can go out and the choice is missing or beatable, the search
        // repeats. It stops at the first unbeatable pair that cannot beat the table, or at the
        // first pair that can.
        if (holder_goes_out() && (choice.empty() || !is_unbeatable(choice))) {
            CardBits w = hand_;
            for (;;) {
                const CardBits x = find_pair(w);
                if (x.empty()) break;
                if (beats_table(x)) {
                    choice = x.cards();
                    break;
                }
                if (is_unbeatable(x)) break;
                w -= x;
            }
        }
        return choice;
    }

    CardSet answer_one() {
        const int m = plan_.count;
        const Card high = hand_.highest();
        CardSet choice;
        // A one-set plan holding pairs or triples plays its highest card when that card beats the
        // table and is unbeatable; a plan holding fives does so only under pressure.
        if (m == 1 && beats_table(high) && is_unbeatable(high)) {
            if (plan_.pairs > 0 || plan_.triples > 0)
                choice = single(high);
            else if (plan_.fives > 0 && (opp_one_ || holder_goes_out()))
                choice = single(high);
        }
        if (plan_.singles > 0 && choice.empty()) {
            // Takes the first plan set in plan order that beats the table, when the plan has
            // singles.
            for (int k = 1; k <= m; ++k) {
                if (beats_table(plan_entry(k))) {
                    choice = plan_set(k);
                    break;
                }
            }
        }
        if (choice.empty() && plan_.pairs + plan_.triples > 0) {
            // The loop ends at the first plan set under two cards. A pair or triple is broken only
            // when its last card beats the table and is unbeatable, and its first card that beats
            // the table is played.
            for (int k = 1; k <= m && plan_set(k).size() >= 2 && choice.empty(); ++k) {
                const CardSet& x = plan_set(k);
                if (x.size() != 2 && x.size() != 3) continue;
                if (!beats_table(x.back()) || !is_unbeatable(x.back())) continue;
                for (Card c : x) {
                    if (beats_table(c)) {
                        choice = single(c);
                        break;
                    }
                }
            }
        }
        if (choice.empty() && (power_ || all_below7_ || (hand_size() > 9 && opp_below8_))) {
            // Scans the first plan_.fives sets for a card that beats the table.
            for (int k = 1; k <= plan_.fives && choice.empty(); ++k) {
                for (Card c : plan_set(k)) {
                    if (beats_table(c)) {
                        choice = single(c);
                        break;
                    }
                }
            }
        }
        if ((opp_one_ || holder_goes_out() || next_one_ || (opp_one_play_ && hand_size() > 9)) && (choice.empty() || !is_unbeatable(choice))) {
            const CardSet x = choice.empty() ? single(high) : choice;
            const CardBits xb(x);
            // Under pressure, the choice, or else the highest card, is played only if it beats the
            // table and either power is set or the rest of the hand still forms a set larger than
            // one card.
            if (beats_table(xb) && (power_ || find_best_set(hand_ - xb, next_one_).size() > 1)) choice = x;
        }
        if (next_one_) {
            if (beats_table(high) && (choice.empty() || !is_unbeatable(choice)) && is_unbeatable(high)) choice = single(high);
        }
        // With an opponent at under two cards and a 13- or 10-card hand, a tone is sounded and the
        // hold-back rule below is skipped.
        if (opp_one_ && (hand_size() == 13 || hand_size() == 10)) {
            fx_.tone(1, 1, 1);
        } else if (!choice.empty() && plan_.singles > 1 && !is_unbeatable(choice) && count_beating() == 1 && !next_one_) {
            // A beatable choice is cleared when it starts with the hand's highest card, the plan
            // has more than one single, only one plan set beats the table, and the next seat does
            // not hold one card.
            if (choice.front() == high) choice.clear();
        }
        return choice;
    }

    int count_beating() const {
        int n = 0;
        for (int k = 1; k <= plan_.count; ++k)
            if (beats_table(plan_entry(k))) ++n;
        return n;
    }

    Game& g_;
    Effects& fx_;
    int seat_;
    CardBits hand_;
    CodedSet table_;
    OtherHands others_;
    Plan plan_;
    // There are 27 slots so that k can run from 0 through 26, one per plan slot.
    std::array<std::uint8_t, 27> unbeatable_cache_{};
    int holder_goes_out_cache_ = 0;
    bool opp_many_ = false, opp_one_ = false, opp_below8_ = false, opp_one_play_ = false;
    bool all_below9_ = true, all_below7_ = true, next_one_ = false, power_ = false;
};

}  // namespace

bool unbeatable(const Game& game, int seat, const CardSet& x) {
    return unbeatable_by(other_hands(game, seat), CodedSet(CardBits(x)));
}

bool holder_can_go_out(const Game& game) {
    // The control holder's hand is read directly from the game, not from any seat's view.
    const CardBits h(game.player(game.control).hand);
    // One card can always be played. Two or three cards need a pair or triple, and five need a
    // five-card set; four cards and all other sizes are false.
    switch (h.size()) {
    case 1: return true;
    case 2:
    case 3: return !find_triple_or_pair(h).empty();
    case 5: return !find_five(h).empty();
    default: return false;
    }
}

bool expendable(const CardSet& x, PlayCode c) {
    // Expendable covers any code under the full-house type, a full house under its kAces value
    // with rank_mask under kTwos, kFourType codes between its base and kAces value, and any code
    // above kStraightFlushType.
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
