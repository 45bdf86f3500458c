#include "zank/card_sets.hpp"

#include <bit>
#include <utility>

namespace zank {

namespace {

// Adjacent-exchange passes; the sets are small and the comparison is a total
// order, so the result is the same as any sort.
template <typename Less>
void exchange_sort(CardSet& set, Less less) {
    for (std::size_t i = 1; i < set.size(); ++i) {
        const Card c = set[i];
        std::size_t j = i;
        while (j > 0 && less(c, set[j - 1])) {
            set[j] = set[j - 1];
            --j;
        }
        set[j] = c;
    }
}

}  // namespace

void sort_by_number(CardSet& set) {
    exchange_sort(set, [](Card a, Card b) { return a < b; });
}

void sort_by_strength(CardSet& set) {
    exchange_sort(set, [](Card a, Card b) { return strength_of(a) < strength_of(b); });
}

CardSet sorted_by_strength(CardSet set) {
    sort_by_strength(set);
    return set;
}

std::array<CardSet, 4> split_by_suit(const CardSet& set) {
    std::array<CardSet, 4> suits;
    const CardSet sorted = sorted_by_strength(set);
    for (Card c : sorted) suits[static_cast<std::size_t>(suit_of(c) - 1)].push_back(c);
    return suits;
}

void remove_cards(CardSet& a, const CardSet& b) {
    for (Card c : b) a.remove(c);
}

CardSet without(CardSet a, const CardSet& b) {
    remove_cards(a, b);
    return a;
}

std::uint16_t rank_mask(const CardSet& set) {
    std::uint16_t mask = 0;
    for (Card c : set) mask = static_cast<std::uint16_t>(mask | (1u << (order_of(c) - 3)));
    return mask;
}

Card lowest_card(const CardSet& set) {
    Card best = 0;
    for (Card c : set)
        if (best == 0 || strength_of(c) < strength_of(best)) best = c;
    return best;
}

Card highest_card(const CardSet& set) {
    Card best = 0;
    for (Card c : set)
        if (best == 0 || strength_of(c) > strength_of(best)) best = c;
    return best;
}

namespace {

constexpr std::uint64_t kNibbleOnes = 0x1111111111111111ull;
constexpr std::uint64_t kNibbleTops = 0x8888888888888888ull;

// The number of cards of each order value, one count per nibble.
constexpr std::uint64_t nibble_counts(std::uint64_t bits) {
    bits = bits - ((bits >> 1) & 0x5555555555555555ull);
    return (bits & 0x3333333333333333ull) + ((bits >> 2) & 0x3333333333333333ull);
}

// Bit 3 of every nibble whose count is at least n (1..4).  A count is at
// most 4, so adding 8 - n never carries into the next nibble.
constexpr std::uint64_t counts_at_least(std::uint64_t counts, int n) {
    return (counts + kNibbleOnes * static_cast<std::uint64_t>(8 - n)) & kNibbleTops;
}

// The whole nibble of the lowest flagged order value.
constexpr std::uint64_t lowest_flagged_nibble(std::uint64_t flags) {
    return std::uint64_t{0xF} << (std::countr_zero(flags) & ~3);
}

// Bit k set for every nibble k that holds a card, from bits 4k.
constexpr std::uint16_t gather_nibbles(std::uint64_t low_bits) {
    std::uint64_t x = low_bits & card_bits_detail::kNibbleLowBits;
    x = (x | (x >> 3)) & 0x0303030303030303ull;
    x = (x | (x >> 6)) & 0x000F000F000F000Full;
    x = (x | (x >> 12)) & 0x000000FF000000FFull;
    x = (x | (x >> 24)) & 0xFFFFull;
    return static_cast<std::uint16_t>(x);
}

// Rank 1 (ace) .. 13 (king) of every card.
constexpr std::array<std::uint8_t, 53> kRankOf = [] {
    std::array<std::uint8_t, 53> t{};
    for (int c = 1; c <= 52; ++c) t[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(rank_of(static_cast<Card>(c)));
    return t;
}();

// Whether the order values present hold five in a row of ace, two, three ..
// king, ace; without that the straight finder's run cannot reach five cards.
bool has_five_ranks_in_row(CardBits hand) {
    const std::uint64_t b = hand.bits();
    // Bit 4k: order value k + 3 is held.
    const std::uint64_t held = (b | (b >> 1) | (b >> 2) | (b >> 3)) & card_bits_detail::kNibbleLowBits;
    const std::uint64_t aces = (held >> 44) & 1u;
    const std::uint64_t twos = (held >> 48) & 1u;
    // The same, one nibble per rank in run order: ace, two, three .. king, ace.
    const std::uint64_t line = aces | (twos << 4) | ((held & 0x11111111111ull) << 8) | (aces << 52);
    return (line & (line >> 4) & (line >> 8) & (line >> 12) & (line >> 16)) != 0;
}

// Steps 1 and 2 of the straight finder: the first run of five or more cards
// in the sequence that turns the corner, in run order.  Shorter runs are
// given as they end; only a size of five or more means a straight.
CardSet straight_run(CardBits hand) {
    CardSet run;
    if (!has_five_ranks_in_row(hand)) return run;
    // The threes to sixes and the first card of rank seven or more follow
    // again behind the aces and twos, so that runs can turn the corner.
    std::array<Card, 104> seq;
    std::size_t len = 0;
    for (std::uint64_t rest = hand.bits(); rest != 0; rest &= rest - 1)
        seq[len++] = card_bits_detail::kCardOfBit[static_cast<std::size_t>(std::countr_zero(rest))];
    const std::size_t n = len;
    // Ranks seven to king are the order values 7..13, bits 16..43.
    const bool any_high = (hand.bits() & 0x00000FFFFFFF0000ull) != 0;
    const std::size_t copies = any_high ? static_cast<std::size_t>(count_bits(hand.bits() & 0xFFFFull)) + 1 : n;
    for (std::size_t i = 0; i < copies; ++i) seq[len++] = seq[i];

    for (std::size_t start = 0; run.size() < 5 && start + 4 <= len; ++start) {
        run.clear();
        run.push_back(seq[start]);
        int next = kRankOf[seq[start]] + 1;
        for (std::size_t j = start + 1; j < len; ++j) {
            const int r = kRankOf[seq[j]];
            if (r > next) break;
            if (r != next) continue;
            run.push_back(seq[j]);
            ++next;
            if (next == 14) {
                // Only an ace directly behind the king closes the run.
                if (j + 1 < len && kRankOf[seq[j + 1]] == 1) run.push_back(seq[j + 1]);
                break;
            }
        }
    }
    return run;
}

bool has_straight(CardBits hand) { return straight_run(hand).size() >= 5; }

bool has_flush(CardBits hand) {
    for (int s = 1; s <= 4; ++s)
        if ((hand & CardBits::suit(s)).size() >= 5) return true;
    return false;
}

// Whether find_full_house gives anything: a triple, and a second triple or a
// pair besides.
bool has_full_house(CardBits hand) {
    const std::uint64_t counts = nibble_counts(hand.bits());
    const int triples = count_bits(counts_at_least(counts, 3));
    // Taking a triple out of four cards leaves a single, so only groups of
    // exactly two are pairs.
    const int pairs = count_bits(counts_at_least(counts, 2)) - triples;
    return triples >= 2 || (triples == 1 && pairs >= 1);
}

// The set without its index-th card (1-based, strength order).
CardBits without_card_at(CardBits set, int index) { return set - (set.lowest_n(index) - set.lowest_n(index - 1)); }

CardSet joined(CardBits a, CardBits b) {
    CardSet out = a.cards();
    b.append_to(out);
    return out;
}

}  // namespace

std::uint16_t rank_mask(CardBits set) {
    const std::uint64_t b = set.bits();
    return gather_nibbles(b | (b >> 1) | (b >> 2) | (b >> 3));
}

CardBits lowest_group(CardBits set) {
    const std::uint64_t groups = counts_at_least(nibble_counts(set.bits()), 2);
    if (groups == 0) return {};
    return CardBits{set.bits() & lowest_flagged_nibble(groups)};
}

CardSet lowest_group(const CardSet& set) { return lowest_group(CardBits(set)).cards(); }

GroupCount count_groups(CardBits set) {
    const std::uint64_t groups = counts_at_least(nibble_counts(set.bits()), 2);
    GroupCount out;
    out.count = count_bits(groups);
    if (groups != 0) out.highest_mask = static_cast<std::uint16_t>(1u << ((63 - std::countl_zero(groups)) / 4));
    return out;
}

GroupCount count_groups(const CardSet& set) { return count_groups(CardBits(set)); }

CardBits find_pair(CardBits hand) { return lowest_group(hand).lowest_n(2); }

CardSet find_pair(const CardSet& hand) { return find_pair(CardBits(hand)).cards(); }

CardBits find_triple(CardBits hand) {
    const std::uint64_t triples = counts_at_least(nibble_counts(hand.bits()), 3);
    if (triples == 0) return {};
    return CardBits{hand.bits() & lowest_flagged_nibble(triples)}.lowest_n(3);
}

CardSet find_triple(const CardSet& hand) { return find_triple(CardBits(hand)).cards(); }

CardSet find_straight(CardBits hand) {
    const CardSet run = straight_run(hand);
    if (run.size() < 5) return {};
    if (run.size() == 5) return run;

    // A longer run: keep in hand the run cards that pair up with others.
    const CardBits run_bits(run);
    CardBits rest = hand - run_bits;
    for (;;) {
        const CardBits g = lowest_group(rest);
        if (g.empty()) break;
        rest -= g;
    }
    rest |= run_bits;
    std::size_t best = 0;
    GroupCount best_count;
    for (std::size_t w = 0; w + 5 <= run.size(); ++w) {
        CardBits window;
        for (std::size_t k = w; k < w + 5; ++k) window |= CardBits::of(run[k]);
        const GroupCount gc = count_groups(rest - window);
        if (w == 0 || gc.count > best_count.count || gc.highest_mask > best_count.highest_mask) {
            best = w;
            best_count = gc;
        }
    }
    CardSet out;
    for (std::size_t k = best; k < best + 5; ++k) out.push_back(run[k]);
    return out;
}

CardSet find_straight(const CardSet& hand) { return find_straight(CardBits(hand)); }

CardSet find_straight_flush(CardBits hand) {
    for (int s = 4; s >= 1; --s) {  // diamonds, clubs, hearts, spades
        const CardBits suit = hand & CardBits::suit(s);
        if (suit.size() < 5) continue;
        CardSet r = find_straight(suit);
        if (!r.empty()) return r;
    }
    return {};
}

CardSet find_straight_flush(const CardSet& hand) { return find_straight_flush(CardBits(hand)); }

CardSet find_flush(CardBits hand) {
    for (int s = 4; s >= 1; --s) {  // diamonds, clubs, hearts, spades
        const CardBits sorted = hand & CardBits::suit(s);
        const int c = sorted.size();
        if (c < 5) continue;
        if (c == 5 || hand.size() < 9) return sorted.lowest_n(5).cards();
        // Try to keep the extra cards of the suit for a straight with the
        // rest of the hand.
        const std::size_t e = static_cast<std::size_t>(c - 5);
        const CardBits rest = hand - sorted;
        CardSet suit = sorted.cards();
        for (std::size_t rep = 0; rep < e; ++rep) {
            for (std::size_t j = 0; j < 5; ++j) {
                std::swap(suit[j], suit[j + 1]);
                for (std::size_t w = 5; w >= 1; --w) {
                    CardBits extra;
                    for (std::size_t k = w - 1; k < w - 1 + e; ++k) extra |= CardBits::of(suit[k]);
                    if (has_straight(rest | extra)) {
                        CardSet out;
                        for (Card card : suit)
                            if (!extra.contains(card)) out.push_back(card);
                        return out;
                    }
                }
            }
        }
        return sorted.lowest_n(5).cards();
    }
    return {};
}

CardSet find_flush(const CardSet& hand) { return find_flush(CardBits(hand)); }

int best_completing_card(const CardSet& a, const CardSet& b) {
    const CardBits base(a);
    int best = 0;
    std::uint16_t best_mask = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const CardBits x = base | CardBits::of(b[i]);
        CardSet r = find_flush(x);
        if (r.empty()) r = find_straight(x);
        if (r.empty()) continue;
        const std::uint16_t m = rank_mask(CardBits(r));
        if (m != 0 && (best == 0 || m < best_mask)) {
            best = static_cast<int>(i) + 1;
            best_mask = m;
        }
    }
    return best;
}

CardSet find_full_house(CardBits hand) {
    if (counts_at_least(nibble_counts(hand.bits()), 3) == 0) return {};
    // Triples lowest first (the first three cards of each group of three or
    // more), then the pairs of what is left.
    std::array<CardBits, 13> triples;
    std::array<CardBits, 13> pairs;
    std::size_t i = 0;
    std::size_t j = 0;
    CardBits rest = hand;
    for (;;) {
        const CardBits t = find_triple(rest);
        if (t.empty()) break;
        triples[i++] = t;
        rest -= t;
    }
    for (;;) {
        const CardBits p = find_pair(rest);
        if (p.empty()) break;
        pairs[j++] = p;
        rest -= p;
    }
    if (i == 0) return {};
    if (i == 1 && j <= 1) return j == 0 ? CardSet{} : joined(triples[0], pairs[0]);

    if (hand.size() > 9) {
        for (std::size_t k = 0; k < i; ++k) {
            // A pair whose removal still leaves a five-card hand.
            for (std::size_t l = 0; l < j; ++l) {
                const CardBits a = hand - triples[k] - pairs[l];
                if (has_full_house(a) || has_flush(a) || has_straight(a)) return joined(triples[k], pairs[l]);
            }
            // Break one triple into the pair, giving its odd card to a
            // flush or straight.
            for (std::size_t l = 0; l < i; ++l) {
                if (l == k) continue;
                const CardBits a = hand - triples[k] - triples[l];
                int h = best_completing_card(a.cards(), triples[k].cards());
                if (h != 0) return joined(triples[l], without_card_at(triples[k], h));
                h = best_completing_card(a.cards(), triples[l].cards());
                if (h != 0) return joined(triples[k], without_card_at(triples[l], h));
            }
        }
    }
    if (j > 0) return joined(triples[0], pairs[0]);
    return joined(triples[1], triples[0].lowest_n(2));
}

CardSet find_full_house(const CardSet& hand) { return find_full_house(CardBits(hand)); }

CardBits find_four(CardBits hand) {
    const std::uint64_t fours = nibble_counts(hand.bits()) & 0x4444444444444444ull;
    if (fours == 0) return {};
    const CardBits quad{hand.bits() & lowest_flagged_nibble(fours)};
    CardBits w = hand - quad;
    // Keep another five-card hand whole; the odd card comes from the rest.
    CardBits other = find_four(w);
    if (other.empty()) other = CardBits(find_full_house(w));
    if (other.empty()) other = CardBits(find_flush(w));
    if (other.empty()) other = CardBits(find_straight(w));
    w -= other;
    const CardBits v = w;
    for (;;) {
        const CardBits p = find_pair(w);
        if (p.empty()) break;
        w -= p;
    }
    Card odd = 0;
    if (!w.empty())
        odd = w.lowest();
    else if (!v.empty())
        odd = v.lowest();
    else
        return {};
    return quad | CardBits::of(odd);
}

CardSet find_four(const CardSet& hand) { return find_four(CardBits(hand)).cards(); }

CardSet find_five(CardBits hand) {
    CardSet r = find_straight_flush(hand);
    if (r.empty()) r = find_four(hand).cards();
    if (r.empty()) r = find_full_house(hand);
    if (r.empty()) r = find_flush(hand);
    if (r.empty()) r = find_straight(hand);
    return r;
}

CardSet find_five(const CardSet& hand) { return find_five(CardBits(hand)); }

CardBits find_triple_or_pair(CardBits hand) {
    const CardBits r = find_triple(hand);
    return r.empty() ? find_pair(hand) : r;
}

CardSet find_triple_or_pair(const CardSet& hand) { return find_triple_or_pair(CardBits(hand)).cards(); }

CardBits find_small_set(CardBits hand, bool next_has_one) {
    const CardBits r = find_triple_or_pair(hand);
    if (!r.empty() || hand.empty()) return r;
    return CardBits::of(next_has_one ? hand.highest() : hand.lowest());
}

CardSet find_small_set(const CardSet& hand, bool next_has_one) {
    return find_small_set(CardBits(hand), next_has_one).cards();
}

CardSet find_best_set(CardBits hand, bool next_has_one) {
    CardSet r = find_five(hand);
    if (r.empty()) r = find_small_set(hand, next_has_one).cards();
    return r;
}

CardSet find_best_set(const CardSet& hand, bool next_has_one) { return find_best_set(CardBits(hand), next_has_one); }

void sort_into_sets(CardSet& hand, bool next_has_one) {
    CardSet result;
    CardBits rest(hand);
    while (!rest.empty()) {
        const CardSet x = find_best_set(rest, next_has_one);
        if (x.empty()) break;
        result.append(x);
        rest -= CardBits(x);
    }
    for (Card c : hand)
        if (rest.contains(c)) result.push_back(c);
    hand = result;
}

PlayCode classify(CardBits set) {
    switch (set.size()) {
    case 0:
        return 0;
    case 1:
        return rank_mask(set);
    case 2:
    case 3:
        if (lowest_group(set) != set) return 0;
        return static_cast<PlayCode>((set.size() == 2 ? kPairType : kTripleType) | rank_mask(set));
    case 5: {
        // Five cards make one kind at most, apart from a straight flush,
        // so the finders' answers reduce to the shape of the five.
        const std::uint16_t mask = rank_mask(set);
        bool one_suit = false;
        for (int s = 1; s <= 4; ++s) one_suit = one_suit || (set & CardBits::suit(s)) == set;
        const bool straight = count_bits(mask) == 5 && has_five_ranks_in_row(set);
        if (one_suit && straight) return static_cast<PlayCode>(kStraightFlushType | mask);
        const std::uint64_t counts = nibble_counts(set.bits());
        const std::uint64_t triples = counts_at_least(counts, 3);
        // The four or the triple: its own rank alone.
        const auto rank_of_group = [&] { return rank_mask(CardBits{set.bits() & lowest_flagged_nibble(triples)}); };
        if ((counts & 0x4444444444444444ull) != 0) return static_cast<PlayCode>(kFourType | rank_of_group());
        if (triples != 0 && count_bits(mask) == 2) return static_cast<PlayCode>(kFullHouseType | rank_of_group());
        if (one_suit) return static_cast<PlayCode>(kFlushType | mask);
        if (straight) return static_cast<PlayCode>(kStraightType | mask);
        return 0;
    }
    default:
        return 0;
    }
}

PlayCode classify(const CardSet& set) { return classify(CardBits(set)); }

bool beats(const CodedSet& t, const CodedSet& c) {
    if (t.cards.empty() || t.cards.size() == c.cards.size()) {
        if (c.code == 0) return false;
        if (c.code != t.code) return c.code > t.code;
        // Bits count up in strength, so the higher top bit is the stronger card.
        return std::countl_zero(c.cards.bits()) < std::countl_zero(t.cards.bits());
    }
    return c.cards.empty();
}

bool beats(CardBits t, CardBits c) {
    if (t.empty() || t.size() == c.size()) return beats(CodedSet(t), CodedSet(c));
    return c.empty();
}

bool beats(const CardSet& t, const CardSet& c) { return beats(CardBits(t), CardBits(c)); }

UserPlayCheck check_user_play(const CardSet& table, const CardSet& selected, int passes_left, bool first_play) {
    using Outcome = UserPlayCheck::Outcome;
    if (selected.empty()) {
        if (passes_left == 0) return {Outcome::Refused, first_play ? 3 : 2};
        return {Outcome::Pass, 0};
    }
    if (beats(table, selected)) return {Outcome::Play, 0};
    const std::size_t n = selected.size();
    if (table.empty() && (n == 1 || n == 2 || n == 3 || n == 5)) return {Outcome::Refused, 7};
    if (table.size() != n) return {Outcome::Refused, 6};
    return {Outcome::Refused, 5};
}

std::array<std::string_view, 5> message_lines(int number, std::size_t table_size) {
    switch (number) {
    case 1:
        return {"Select Cards to play with left", "mouse button and click on Play.",
                "To manually sort cards, move card", "within the hand to insert.", ""};
    case 2:
        return {"You cannot pass on a round on", "which you have control.", "Please select cards with left",
                "mouse button and click on Play.", ""};
    case 3:
        return {"Please lead with a set of cards", "containing the Three of Diamond.",
                "Please select cards with left", "mouse button and click on Play.", ""};
    case 5:
        return {"The rank of your cards are less", "then the rank of the cards", "currently on the table", "", ""};
    case 6:
        switch (table_size) {
        case 0:
            return {"You can only lead in singleton's,", "pairs, triplets, or 5 cards.",
                    "Select the appropriate number of", "cards and click on Play.", ""};
        case 1:
            return {"The current play is a singleton.", "Select one card from your hand that",
                    "is higher in card value then the", "card on the table and click on Play.", ""};
        case 2:
            return {"The current play is a pair.", "Select a pair from your hand that",
                    "is higher in value then the pair", "on the table and click on Play.", ""};
        case 3:
            return {"The current play is triplets.", "If you have three of a kind and",
                    "they are higher in value then the", "triplet on the table, select them",
                    "and click on Play."};
        default:
            return {"The current play is a 5 cards.", "If you have a straight, flush, full",
                    "house, or straight flush and they", "are higher in (poker) value, select",
                    "them and click on Play."};
        }
    case 7:
        return {"The cards that you selected to", "lead with, are invalid. Select",
                "the appropriate cards by refering", "to \"INFO\" and click on Play.", ""};
    case 8:
        return {"An error has occured in printing", "the documentation file. Check",
                "if the files are in the same direc-", "tory and if your printer is on.", ""};
    default:
        return {};
    }
}

}  // namespace zank
