/*
 * Turns a game into what one seat knows (seen_by) and then deals the cards it cannot see at random
 * to the other seats (sample_hands); the two share a SeenDeal. When the holder of the unseen three
 * of diamonds is known, that card goes to the holder before the shuffle, and the rest are dealt in
 * seat order.
 */
#include "zank/hidden_hands.hpp"

namespace zank {

SeenDeal seen_by(const Game& game, int seat) {
    SeenDeal seen;
    seen.seat = seat;
    seen.own = CardBits(game.player(seat).hand);
    CardBits played;
    for (const Player& p : game.players) {
        for (const CardSet& entry : p.plays) played |= CardBits(entry);
    }
    // This is all 52 card bits, so unseen is the whole deck minus the seat's own hand and every
    // card played.
    const CardBits all{(std::uint64_t{1} << 52) - 1};
    seen.unseen = all - seen.own - played;
    for (int s = 1; s <= 4; ++s) seen.counts[static_cast<std::size_t>(s - 1)] = static_cast<int>(game.player(s).hand.size());
    // Only the starter is recorded as a holder, and never when the asking seat is itself the
    // starter.
    if (seen.unseen.contains(kThreeOfDiamonds) && game.starter != seat) seen.diamond_three_holder = game.starter;
    return seen;
}

std::array<CardBits, 4> sample_hands(const SeenDeal& seen, SearchRandom& random) {
    std::array<CardBits, 4> hands{};
    std::array<int, 4> wanted = seen.counts;
    hands[static_cast<std::size_t>(seen.seat - 1)] = seen.own;
    wanted[static_cast<std::size_t>(seen.seat - 1)] = 0;
    CardBits rest = seen.unseen;
    if (seen.diamond_three_holder >= 1 && seen.diamond_three_holder <= 4) {
        const auto h = static_cast<std::size_t>(seen.diamond_three_holder - 1);
        if (wanted[h] > 0) {
            hands[h] |= CardBits::of(kThreeOfDiamonds);
            --wanted[h];
            rest -= CardBits::of(kThreeOfDiamonds);
        }
    }
    std::array<std::uint64_t, 52> cards{};
    int n = 0;
    // r & (~r + 1) isolates the lowest set bit, so cards gets one single-bit entry per remaining
    // card, n in all.
    for (std::uint64_t r = rest.bits(); r != 0; r &= r - 1) cards[static_cast<std::size_t>(n++)] = r & (~r + 1);
    // Shuffled, then dealt out in seat order.
    for (int i = n - 1; i > 0; --i) std::swap(cards[static_cast<std::size_t>(i)], cards[static_cast<std::size_t>(random.below(i + 1))]);
    int next = 0;
    for (std::size_t s = 0; s < 4; ++s) {
        // Seats are filled in index order and stop when the cards run out, so if counts exceed the
        // cards left, the later seats get fewer.
        for (int k = 0; k < wanted[s] && next < n; ++k) hands[s] |= CardBits{cards[static_cast<std::size_t>(next++)]};
    }
    return hands;
}

}  // namespace zank
