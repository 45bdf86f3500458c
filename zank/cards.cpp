/*
 * Builds, on first use, one table of facts for each of the 52 cards from the arithmetic helpers in
 * cards.hpp, and reads short names from it; entry 0, the back, keeps its zero values.
 */
#include "zank/cards.hpp"

#include <string>

namespace zank {

namespace {

// Worked example: card 14 has suit 2 and rank 1, so it becomes "ACE OF HEART", "Ah", colour 4,
// order 14, strength (14-3)*4+3 = 47, pip value 1 and count value 11.
std::array<CardInfo, 53> build_table() {
    static constexpr std::array<std::string_view, 13> kRankWords = {
        "ACE", "TWO", "THREE", "FOUR", "FIVE", "SIX", "SEVEN",
        "EIGHT", "NINE", "TEN", "JACK", "QUEEN", "KING"};
    static constexpr std::array<std::string_view, 4> kSuitWords = {"SPADE", "HEART", "CLUB", "DIAMOND"};
    static constexpr std::string_view kRankLetters = "A23456789TJQK";
    static constexpr std::string_view kSuitLetters = "shcd";

    std::array<CardInfo, 53> table{};
    for (int n = 1; n <= 52; ++n) {
        const auto c = static_cast<Card>(n);
        CardInfo& info = table[static_cast<std::size_t>(n)];
        const int suit = suit_of(c);
        const int rank = rank_of(c);
        info.suit = static_cast<std::uint8_t>(suit);
        std::string name = std::string(kRankWords[static_cast<std::size_t>(rank - 1)]) + " OF " +
                           std::string(kSuitWords[static_cast<std::size_t>(suit - 1)]);
        // The longest names, such as "QUEEN OF DIAMOND" at 16 characters, lose their last letter
        // here.
        if (name.size() > 15) name.resize(15);
        std::copy(name.begin(), name.end(), info.name.begin());
        info.name_length = static_cast<std::uint8_t>(name.size());
        info.short_name = {kRankLetters[static_cast<std::size_t>(rank - 1)],
                           kSuitLetters[static_cast<std::size_t>(suit - 1)]};
        info.colour = (suit == kHearts || suit == kDiamonds) ? 4 : 0;
        info.rank = static_cast<std::uint8_t>(rank);
        info.pip_value = static_cast<std::uint8_t>(rank >= 10 ? 10 : rank);
        info.strength = static_cast<std::uint8_t>(strength_of(c));
        info.order = static_cast<std::uint8_t>(order_of(c));
        // An ace counts 11, jack to king count 10, and the rest count their rank.
        info.count_value = static_cast<std::uint8_t>(rank == 1 ? 11 : rank >= 10 ? 10 : rank);
    }
    return table;
}

}  // namespace

const std::array<CardInfo, 53>& card_table() {
    // A function-local static, so the table is built once, on the first call, and is shared by
    // every caller after that.
    static const std::array<CardInfo, 53> table = build_table();
    return table;
}

std::string_view short_name(Card c) {
    if (c < 1 || c > 52) return "??";
    return card_table()[c].short_text();
}

}  // namespace zank
