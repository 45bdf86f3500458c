// Writing hands in tests as short names: cards("3d 4s Th").
#pragma once

#include <algorithm>
#include <sstream>
#include <string>
#include <string_view>

#include "zank/card_sets.hpp"
#include "zank/cards.hpp"

namespace zank::testing {

inline Card card(std::string_view name) {
    for (int c = 1; c <= 52; ++c)
        if (short_name(static_cast<Card>(c)) == name) return static_cast<Card>(c);
    return 0;
}

inline CardSet cards(std::string_view text) {
    CardSet out;
    std::istringstream in{std::string(text)};
    std::string word;
    while (in >> word) out.push_back(card(word));
    return out;
}

inline std::string names(const CardSet& set) {
    std::string out;
    for (Card c : set) {
        if (!out.empty()) out += ' ';
        out += short_name(c);
    }
    return out;
}

// The same cards, whatever the order.
inline std::string sorted_names(CardSet set) {
    sort_by_number(set);
    return names(set);
}

}  // namespace zank::testing
