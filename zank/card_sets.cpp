#include "zank/card_sets.hpp"

#include <utility>
#include <vector>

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

CardSet first_n(const CardSet& set, std::size_t n) {
    CardSet out;
    for (std::size_t i = 0; i < n && i < set.size(); ++i) out.push_back(set[i]);
    return out;
}

CardSet joined(const CardSet& a, const CardSet& b) {
    CardSet out = a;
    out.append(b);
    return out;
}

CardSet with_card(CardSet a, Card c) {
    a.push_back(c);
    return a;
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

CardSet lowest_group(const CardSet& set) {
    const CardSet s = sorted_by_strength(set);
    CardSet result;
    for (std::size_t i = 0; result.size() < 2 && i + 1 < s.size(); ++i) {
        result.clear();
        result.push_back(s[i]);
        for (std::size_t j = i + 1; j < s.size() && order_of(s[j]) == order_of(s[i]); ++j) result.push_back(s[j]);
    }
    if (result.size() < 2) result.clear();
    return result;
}

GroupCount count_groups(const CardSet& set) {
    GroupCount out;
    CardSet rest = set;
    for (;;) {
        const CardSet g = lowest_group(rest);
        if (g.empty()) break;
        ++out.count;
        const std::uint16_t m = rank_mask(g);
        if (m > out.highest_mask) out.highest_mask = m;
        remove_cards(rest, g);
    }
    return out;
}

CardSet find_pair(const CardSet& hand) {
    const CardSet g = lowest_group(hand);
    return g.empty() ? CardSet{} : first_n(g, 2);
}

CardSet find_triple(const CardSet& hand) {
    CardSet rest = hand;
    for (;;) {
        const CardSet g = lowest_group(rest);
        if (g.empty()) return {};
        if (g.size() >= 3) return first_n(g, 3);
        remove_cards(rest, g);
    }
}

CardSet find_straight(const CardSet& hand) {
    const CardSet s = sorted_by_strength(hand);
    // The threes to sixes and the first card of rank seven or more follow
    // again behind the aces and twos, so that runs can turn the corner.
    std::array<Card, 64> seq{};
    std::size_t len = 0;
    for (Card c : s) seq[len++] = c;
    std::size_t first_high = s.size();
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (rank_of(s[i]) >= 7) {
            first_high = i;
            break;
        }
    }
    const std::size_t copies = first_high < s.size() ? first_high + 1 : s.size();
    for (std::size_t i = 0; i < copies; ++i) seq[len++] = s[i];

    CardSet run;
    for (std::size_t start = 0; run.size() < 5 && start + 4 <= len; ++start) {
        run.clear();
        run.push_back(seq[start]);
        int next = rank_of(seq[start]) + 1;
        for (std::size_t j = start + 1; j < len; ++j) {
            const int r = rank_of(seq[j]);
            if (r > next) break;
            if (r != next) continue;
            run.push_back(seq[j]);
            ++next;
            if (next == 14) {
                // Only an ace directly behind the king closes the run.
                if (j + 1 < len && rank_of(seq[j + 1]) == 1) run.push_back(seq[j + 1]);
                break;
            }
        }
    }
    if (run.size() < 5) return {};
    if (run.size() == 5) return run;

    // A longer run: keep in hand the run cards that pair up with others.
    CardSet rest = without(hand, run);
    for (;;) {
        const CardSet g = lowest_group(rest);
        if (g.empty()) break;
        remove_cards(rest, g);
    }
    rest.append(run);
    std::size_t best = 0;
    GroupCount best_count;
    for (std::size_t w = 0; w + 5 <= run.size(); ++w) {
        CardSet window;
        for (std::size_t k = w; k < w + 5; ++k) window.push_back(run[k]);
        const GroupCount gc = count_groups(without(rest, window));
        if (w == 0 || gc.count > best_count.count || gc.highest_mask > best_count.highest_mask) {
            best = w;
            best_count = gc;
        }
    }
    CardSet out;
    for (std::size_t k = best; k < best + 5; ++k) out.push_back(run[k]);
    return out;
}

CardSet find_straight_flush(const CardSet& hand) {
    const auto suits = split_by_suit(hand);
    for (int s = 3; s >= 0; --s) {  // diamonds, clubs, hearts, spades
        CardSet r = find_straight(suits[static_cast<std::size_t>(s)]);
        if (!r.empty()) return r;
    }
    return {};
}

CardSet find_flush(const CardSet& hand) {
    const auto suits = split_by_suit(hand);
    for (int s = 3; s >= 0; --s) {  // diamonds, clubs, hearts, spades
        const CardSet& sorted = suits[static_cast<std::size_t>(s)];
        const std::size_t c = sorted.size();
        if (c < 5) continue;
        if (c == 5) return sorted;
        if (hand.size() < 9) return first_n(sorted, 5);
        // Try to keep the extra cards of the suit for a straight with the
        // rest of the hand.
        const std::size_t e = c - 5;
        const CardSet rest = without(hand, sorted);
        CardSet suit = sorted;
        for (std::size_t rep = 0; rep < e; ++rep) {
            for (std::size_t j = 0; j < 5; ++j) {
                std::swap(suit[j], suit[j + 1]);
                for (std::size_t w = 5; w >= 1; --w) {
                    CardSet extra;
                    for (std::size_t k = w - 1; k < w - 1 + e; ++k) extra.push_back(suit[k]);
                    if (!find_straight(joined(rest, extra)).empty()) return without(suit, extra);
                }
            }
        }
        return first_n(sorted, 5);
    }
    return {};
}

int best_completing_card(const CardSet& a, const CardSet& b) {
    int best = 0;
    std::uint16_t best_mask = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const CardSet x = with_card(a, b[i]);
        CardSet r = find_flush(x);
        if (r.empty()) r = find_straight(x);
        if (r.empty()) continue;
        const std::uint16_t m = rank_mask(r);
        if (m != 0 && (best == 0 || m < best_mask)) {
            best = static_cast<int>(i) + 1;
            best_mask = m;
        }
    }
    return best;
}

CardSet find_full_house(const CardSet& hand) {
    const CardSet h = sorted_by_strength(hand);
    CardSet rest = h;
    std::vector<CardSet> triples;
    std::vector<CardSet> pairs;
    for (;;) {
        const CardSet t = find_triple(rest);
        if (t.empty()) break;
        triples.push_back(t);
        remove_cards(rest, t);
    }
    for (;;) {
        const CardSet p = find_pair(rest);
        if (p.empty()) break;
        pairs.push_back(p);
        remove_cards(rest, p);
    }
    const std::size_t i = triples.size();
    const std::size_t j = pairs.size();
    if (i == 0) return {};
    if (i == 1 && j <= 1) return j == 0 ? CardSet{} : joined(triples[0], pairs[0]);

    if (h.size() > 9) {
        for (std::size_t k = 0; k < i; ++k) {
            // A pair whose removal still leaves a five-card hand.
            for (std::size_t l = 0; l < j; ++l) {
                const CardSet a = without(without(h, triples[k]), pairs[l]);
                if (!find_full_house(a).empty() || !find_flush(a).empty() || !find_straight(a).empty())
                    return joined(triples[k], pairs[l]);
            }
            // Break one triple into the pair, giving its odd card to a
            // flush or straight.
            for (std::size_t l = 0; l < i; ++l) {
                if (l == k) continue;
                const CardSet a = without(without(h, triples[k]), triples[l]);
                int hidx = best_completing_card(a, triples[k]);
                if (hidx != 0) {
                    triples[k].erase_at(static_cast<std::size_t>(hidx - 1));
                    return joined(triples[l], triples[k]);
                }
                hidx = best_completing_card(a, triples[l]);
                if (hidx != 0) {
                    triples[l].erase_at(static_cast<std::size_t>(hidx - 1));
                    return joined(triples[k], triples[l]);
                }
            }
        }
    }
    if (j > 0) return joined(triples[0], pairs[0]);
    return joined(triples[1], first_n(triples[0], 2));
}

CardSet find_four(const CardSet& hand) {
    CardSet rest = sorted_by_strength(hand);
    CardSet quad;
    for (;;) {
        const CardSet g = lowest_group(rest);
        if (g.empty()) return {};
        remove_cards(rest, g);
        if (g.size() == 4) {
            quad = g;
            break;
        }
    }
    CardSet w = without(hand, quad);
    // Keep another five-card hand whole; the odd card comes from the rest.
    CardSet other = find_four(w);
    if (other.empty()) other = find_full_house(w);
    if (other.empty()) other = find_flush(w);
    if (other.empty()) other = find_straight(w);
    if (!other.empty()) remove_cards(w, other);
    sort_by_strength(w);
    const CardSet v = w;
    for (;;) {
        const CardSet p = find_pair(w);
        if (p.empty()) break;
        remove_cards(w, p);
    }
    Card odd = 0;
    if (!w.empty())
        odd = w[0];
    else if (!v.empty())
        odd = v[0];
    else
        return {};
    quad.push_back(odd);
    sort_by_strength(quad);
    return quad;
}

CardSet find_five(const CardSet& hand) {
    CardSet r = find_straight_flush(hand);
    if (r.empty()) r = find_four(hand);
    if (r.empty()) r = find_full_house(hand);
    if (r.empty()) r = find_flush(hand);
    if (r.empty()) r = find_straight(hand);
    return r;
}

CardSet find_triple_or_pair(const CardSet& hand) {
    CardSet r = find_triple(hand);
    if (r.empty()) r = find_pair(hand);
    return r;
}

CardSet find_small_set(const CardSet& hand, bool next_has_one) {
    CardSet r = find_triple_or_pair(hand);
    if (!r.empty() || hand.empty()) return r;
    r.push_back(next_has_one ? highest_card(hand) : lowest_card(hand));
    return r;
}

CardSet find_best_set(const CardSet& hand, bool next_has_one) {
    CardSet r = find_five(hand);
    if (r.empty()) r = find_small_set(hand, next_has_one);
    return r;
}

void sort_into_sets(CardSet& hand, bool next_has_one) {
    CardSet result;
    CardSet rest = hand;
    while (!rest.empty()) {
        const CardSet x = find_best_set(rest, next_has_one);
        if (x.empty()) break;
        result.append(x);
        remove_cards(rest, x);
    }
    result.append(rest);
    hand = result;
}

PlayCode classify(const CardSet& set) {
    switch (set.size()) {
    case 0:
        return 0;
    case 1:
        return rank_mask(set);
    case 2:
    case 3:
        if (lowest_group(set).size() != set.size()) return 0;
        return static_cast<PlayCode>((set.size() == 2 ? kPairType : kTripleType) | rank_mask(set));
    case 5:
        if (find_straight_flush(set).size() == 5) return static_cast<PlayCode>(kStraightFlushType | rank_mask(set));
        if (find_four(set).size() == 5) return static_cast<PlayCode>(kFourType | rank_mask(find_triple(set)));
        if (find_full_house(set).size() == 5)
            return static_cast<PlayCode>(kFullHouseType | rank_mask(find_triple(set)));
        if (find_flush(set).size() == 5) return static_cast<PlayCode>(kFlushType | rank_mask(set));
        if (find_straight(set).size() == 5) return static_cast<PlayCode>(kStraightType | rank_mask(set));
        return 0;
    default:
        return 0;
    }
}

bool beats(const CardSet& t, const CardSet& c) {
    if (t.empty() || t.size() == c.size()) {
        const PlayCode cc = classify(c);
        const PlayCode tc = classify(t);
        if (cc == 0) return false;
        if (cc != tc) return cc > tc;
        return strength_of(highest_card(c)) > strength_of(highest_card(t));
    }
    return c.empty();
}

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
