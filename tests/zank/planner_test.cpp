#include "zank/planner.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "card_fixtures.hpp"
#include "zank/deal.hpp"
#include "zank/game_log.hpp"

namespace zank {
namespace {

using testing::cards;
using testing::sorted_names;

struct Position {
    std::array<const char*, 4> hands;  // seats 1..4
    int current;
    const char* table;
    int control;
};

Game make_game(const Position& p) {
    Game g;
    for (int seat = 1; seat <= 4; ++seat) g.player(seat).hand = cards(p.hands[static_cast<std::size_t>(seat - 1)]);
    g.current = p.current;
    g.table = cards(p.table);
    g.control = p.control;
    g.passes_left = g.table.empty() ? 0 : 3;
    return g;
}

// Ten cards each, no twos among them except where a case needs them.
constexpr const char* kHeartsTen = "3h 5h 7h 8h Th Jh Qh Ah As Ac";
constexpr const char* kSpadesTen = "2s 2h 3c 5c 7c 8c Tc Jc Qc Kc";
constexpr const char* kClubsTen = "2c 2d 3s 5s 7s 8s Ts Js Qs Ks";

TEST(Planner, ChoosesThePlayOfEachSituation) {
    struct Case {
        const char* what;
        Position position;
        const char* expected;
    };
    const Case cases[] = {
        // The opening lead is sought without the twos of clubs and hearts:
        // with them it would be the full house of threes over twos.
        {"opening lead without twos",
         {{"4s 5s 6c 8c 9s", "Th Jh Qh", "7d 8d 9d", "3d 3h 3s 2c 2h 4d 6s 8h 9c Jd Qs Kh Ac"}, 4, "", 4},
         "3s 3h 3d"},
        // A full house holding kings gives up the kings; what is left leads
        // with the straight from the two of diamonds.
        {"opening lead keeps high cards",
         {{"4s 5s 6c 8c 9s", "Th Jh Qh", "7d 8d 9d", "3d 3h 3s Kh Ks 5c 6d 8s 9h Jc Qd 2d 4c"}, 4, "", 4},
         "5c 4c 3d 6d 2d"},
        {"two singles: the unbeatable one first",
         {{"5c 2s", "3d 4d 6h 7h 8h 9s", "Tc Jc Qc", "4s 5s 6s 7s 8s 9c"}, 1, "", 1},
         "2s"},
        {"all singles, next player holds one card: the highest",
         {{"4c 9d Jh Ks", "2s", "3d 5d 7h 8c Tc", "6s 6h Qd Ah 3c 4h"}, 1, "", 1},
         "Ks"},
        {"all singles otherwise: the lowest",
         {{"4c 9d Jh Ks", "2s 2h", "3d 5d 7h 8c Tc", "6s 6h Qd Ah 3c 4h"}, 1, "", 1},
         "4c"},
        {"single answered by breaking a pair with an unbeatable top",
         {{"3s 4s 6s 7s 8s Ts Js Qs", "5d 5c Ad As", "3h 4h 6h 7h 8h Th Jh Qh", "3c 4c 6c 7c 8c Tc Jc Qc Kc"},
          2, "9h", 1},
         "Ad"},
        {"pair answered by the first plan pair that beats it",
         {{kClubsTen, kHeartsTen, "4d 4c 9d 9s Kh", kSpadesTen}, 3, "6s 6h", 2},
         "9d 9s"},
        {"triple answered by the lowest beating triple",
         {{kClubsTen, kHeartsTen, "7d 7c 7h Qd Qc Qs 3c 4h 9s", kSpadesTen}, 3, "5s 5h 5c", 2},
         "7d 7c 7h"},
        {"five answered by the expendable flush, keeping the full house",
         {{"4h 6h 8h Th Qh 9s 9c 9d Jd Jc 3c 5s", "2s 2h Ks Kh Kd Ac Ad 8s 8d 7h",
           "2c 2d Qs Qc Qd Kc Ah As 6s 6d", "3h 3s 4s 4d 5h 5c 7c 7d 8c Tc"},
          1, "3d 4c 5d 6c 7s", 4},
         "4h 6h 8h Th Qh"},
        // A full house and a single, the full house beatable: its triple and
        // pair are weighed one by one.  With every other hand below seven
        // cards the whole full house goes; otherwise only the low triple.
        {"full house led whole near the end",
         {{"9s 9h 9c 4d 4c 6h", "Ts Th Tc 5s 5h Ks", "3d 7c 8d Jd Qd", "3s 7s 8s Js Qs As"}, 1, "", 1},
         "9s 9h 9c 4d 4c"},
        {"triple of a full house led first",
         {{"9s 9h 9c 4d 4c 6h", "Ts Th Tc 5s 5h Ks", "3d 7c 8d Jd Qd 3h 4h 6c", "3s 7s 8s Js Qs As"}, 1, "", 1},
         "9s 9h 9c"},
        {"going out: the unbeatable single of two sets",
         {{"3s 4s 6s 7s 8s", "Ks Kh 2s", "3h 4h 6h 7h", "3c 4c 6c 7c 8c"}, 2, "9c", 1},
         "2s"},
        {"nothing beats a pair of twos: pass",
         {{kClubsTen, "3h 5h 7h 8h Th Jh Qh Ah As Ac", "4d 4c 9d 9s Kh", "3c 5c 7c 8c Tc Jc Qc Kc"},
          3, "2s 2h", 2},
         ""},
    };
    for (const Case& c : cases) {
        Game g = make_game(c.position);
        const CardSet r = plan_move(g, no_effects());
        EXPECT_TRUE(g.fatal.empty()) << c.what;
        EXPECT_EQ(sorted_names(r), sorted_names(cards(c.expected))) << c.what;
    }
}

TEST(Planner, FullHouseOfTwosSetsPowerHand) {
    Game g = make_game({{"2s 2h 2c 4d 4s 7c", kHeartsTen, "3d 4h 5d 6h 7d 8d 9d Td Jd", kClubsTen}, 1, "", 1});
    const CardSet r = plan_move(g, no_effects());
    EXPECT_TRUE(g.player(1).power_hand);
    EXPECT_TRUE(g.fatal.empty());
    EXPECT_TRUE(beats(CardSet{}, r));
}

TEST(Planner, Predicates) {
    // Seat 1 holds the two of spades, so only that card is safe as a single
    // for seat 2; seat 3's pair of kings beats seat 2's queens.
    const Game g = make_game({{"2s 3c", "Qs Qh 9d", "Kd Kc 4h", "5c 6c"}, 2, "", 3});
    struct Case {
        const char* set;
        bool unbeatable;
    };
    const Case cases[] = {{"2h", false}, {"2s", true}, {"Ah", false}, {"Qs Qh", false}, {"Ah As", true},
                          {"9d 9h 9c", true}, {"Qs Qh 9d 9h", false}};
    for (const Case& c : cases) EXPECT_EQ(unbeatable(g, 2, cards(c.set)), c.unbeatable) << c.set;
    EXPECT_TRUE(unbeatable(g, 1, cards("2h")));  // seen from the holder of the two of spades

    Game h = g;
    for (auto [hand, out] : {std::pair{"Kd", true}, {"Kd Kc", true}, {"Kd Kc 4h", true}, {"Kd Qc 4h", false},
                             {"Kd Qc", false}, {"3d 4c 5h 6s 7d", true}, {"3d 4c 5h 6s 8d", false}}) {
        h.player(3).hand = cards(hand);
        EXPECT_EQ(holder_can_go_out(h), out) << hand;
    }

    struct Five {
        const char* set;
        bool expendable;
    };
    const Five fives[] = {{"3d 4c 5h 6s 7d", true},  {"3h 7h 9h Jh Kh", true},  {"9d 9c 9s Jd Jc", true},
                          {"9d 9c 9s 2d 2c", false}, {"Ad Ac As Jd Jc", false}, {"9s 9h 9c 9d 3h", true},
                          {"As Ah Ac Ad 3h", false}, {"9d Td Jd Qd Kd", true}};
    for (const Five& f : fives) {
        const CardSet x = cards(f.set);
        EXPECT_EQ(expendable(x, classify(x)), f.expendable) << f.set;
    }
}

// FNV-1a of a deal as the planner plays it from the shuffle: every planned
// set in the order the planner gives it, then the log entry and the earnings.
std::uint64_t deal_digest(std::int32_t number, bool show_hands) {
    vmem::Random random;
    Game g;
    g.random = &random;
    g.music_on = false;
    g.show_hands = show_hands;  // hands kept in set order: plays logged in that order
    set_up_game(g, number);
    start_deal(g, no_effects());
    std::string text;
    while (!g.deal_over && g.fatal.empty()) {
        Game asked = g;
        for (Card c : plan_move(asked, no_effects())) text += short_name(c);
        text += '|';
        computer_turn(g, no_effects());
    }
    text += format_game_log(g, "\n");
    for (const Player& p : g.players) text += std::to_string(p.earnings) + ' ';
    std::uint64_t h = 14695981039346656037ull;
    for (char ch : text) h = (h ^ static_cast<std::uint8_t>(ch)) * 1099511628211ull;
    return h;
}

// Whole deals as an earlier build of the planner played them; any change to
// a planned set, its order, the log or the earnings changes a digest.
TEST(Planner, WholeDealsPlayAsRecorded) {
    struct Recorded {
        std::int32_t number;
        bool show_hands;
        std::uint64_t digest;
    };
    const Recorded deals[] = {
        {1, false, 0x1a35de399c3a631aull},
        {2, true, 0x8ef6025b8db35d8aull},
        {3, false, 0xb6841a77a1600603ull},
        {4, true, 0xb992cc5152c7d23bull},
        {4242, false, 0xdadd56299e99d302ull},
        {1234, true, 0x93ddb37e29e73616ull},
        {12344, false, 0x8a526ea3ad7ba57eull},
        {2022, true, 0x6a1a584713d44bfeull},
        {99999, false, 0x08a3282f312228b0ull},
        {-31, true, 0x5b51bff6de0e918full},
        {2147483647, false, 0xe19052b7d50c933eull},
        {-2147483647, true, 0x85c9e70b5fed6afcull},
        {65537, false, 0x023940db5756790full},
        {777777, true, 0xd3dcde9074cadfa7ull},
        {31415926, false, 0xa5ef43fd4c7099cfull},
        {100003, true, 0xcd4256717d935908ull},
    };
    for (const Recorded& d : deals)
        EXPECT_EQ(deal_digest(d.number, d.show_hands), d.digest) << d.number << (d.show_hands ? " shown" : "");
}

}  // namespace
}  // namespace zank
