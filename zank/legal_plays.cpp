/*
 * Lists a hand's candidate plays by size: singles from its bits, pairs and triples from each
 * four-bit order group, and fives from every five-card combination. Each candidate is kept only if
 * beats accepts it against the table and it holds must_hold. allowed_play checks one given play
 * against the table and the hand.
 */
#include "zank/legal_plays.hpp"

#include <array>

namespace zank {

namespace {

// The cards of a set, lowest first, as single bits.
int card_bits_of(CardBits set, std::array<std::uint64_t, 52>& bits) {
    int n = 0;
    // rest & (~rest + 1) is the lowest card left, and rest &= rest - 1 removes it.
    for (std::uint64_t rest = set.bits(); rest != 0; rest &= rest - 1) bits[static_cast<std::size_t>(n++)] = rest & (~rest + 1);
    return n;
}

void add_if_allowed(CardBits set, const CodedSet& table, Card must_hold, std::vector<CodedSet>& out) {
    // With must_hold 0 every set goes on to the beats test; otherwise a set lacking that card is
    // dropped before beats is asked.
    if (must_hold != 0 && !set.contains(must_hold)) return;
    const CodedSet c(set);
    if (beats(table, c)) out.push_back(c);
}

// Every pair (size 2) or triple (size 3) of one order value.
void add_groups(CardBits hand, int size, const CodedSet& table, Card must_hold, std::vector<CodedSet>& out) {
    for (int nibble = 0; nibble < 13; ++nibble) {
        // Each order value owns four bits starting at 4 * nibble; for example, group 0b1011 with
        // size 2 yields the subsets 0b0011, 0b1001 and 0b1010.
        const std::uint64_t group = (hand.bits() >> (4 * nibble)) & 0xF;
        if (count_bits(group) < size) continue;
        for (std::uint64_t sub = 1; sub <= 0xF; ++sub) {
            if ((sub & group) == sub && count_bits(sub) == size)
                add_if_allowed(CardBits{sub << (4 * nibble)}, table, must_hold, out);
        }
    }
}

void add_fives(CardBits hand, const CodedSet& table, Card must_hold, std::vector<CodedSet>& out) {
    std::array<std::uint64_t, 52> b{};
    const int n = card_bits_of(hand, b);
    // The strictly rising indices give each five-card subset once, C(n,5) in all: 1287 for a
    // 13-card hand.
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            for (int k = j + 1; k < n; ++k)
                for (int l = k + 1; l < n; ++l)
                    for (int m = l + 1; m < n; ++m) {
                        const auto at = [&](int x) { return b[static_cast<std::size_t>(x)]; };
                        add_if_allowed(CardBits{at(i) | at(j) | at(k) | at(l) | at(m)}, table, must_hold, out);
                    }
}

}  // namespace

void legal_plays(CardBits hand, const CodedSet& table, Card must_hold, std::vector<CodedSet>& out) {
    out.clear();
    const int t = table.cards.size();
    // On an empty table every kind is tried; otherwise only the kind matching the table's size is
    // tried.
    if (t == 0 || t == 1) {
        std::array<std::uint64_t, 52> b{};
        const int n = card_bits_of(hand, b);
        for (int i = 0; i < n; ++i) add_if_allowed(CardBits{b[static_cast<std::size_t>(i)]}, table, must_hold, out);
    }
    if (t == 0 || t == 2) add_groups(hand, 2, table, must_hold, out);
    if (t == 0 || t == 3) add_groups(hand, 3, table, must_hold, out);
    if (t == 0 || t == 5) add_fives(hand, table, must_hold, out);
    if (t != 0) out.push_back(CodedSet{});
}

bool allowed_play(const CardSet& table, const CardSet& hand, const CardSet& x) {
    // beats answers a pass too: allowed on a table play, never on a lead.
    const CardBits cards(x);
    // Turning x into bits merges repeated cards, so a size mismatch rejects a set that lists a
    // card twice.
    if (cards.size() != static_cast<int>(x.size()) || !beats(CardBits(table), cards)) return false;
    for (Card c : x)
        if (!hand.contains(c)) return false;
    return true;
}

}  // namespace zank
