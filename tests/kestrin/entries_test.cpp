/*
 * Exercises the two keyboard prompts, the acceptance of a typed game number and the end of a
 * session. The game number prompt keeps an 11-character, right-aligned text that game_number_key
 * edits key by key, and read_game_number and game_number_out_of_range judge it afterwards.
 * name_key edits a plain string and returns Beep, Appended, Removed or Ignored. finish_session is
 * checked for logging once and for saving only when its second argument is true.
 */
#include "kestrin/entries.hpp"

#include <gtest/gtest.h>

#include <string>

#include "kestrin/saved_game.hpp"
#include "recording_effects.hpp"

namespace {

// Copies all 11 characters, leading blanks included, so the comparisons below see the full
// alignment.
std::string text(const kestrin::GameNumberEntry& e) { return {e.text.begin(), e.text.end()}; }

// The literal is 11 characters plus its terminator; only the 11 visible ones are copied into the
// entry.
kestrin::GameNumberEntry entry(const char (&chars)[12]) {
    kestrin::GameNumberEntry e;
    std::copy(chars, chars + 11, e.text.begin());
    return e;
}

TEST(GameNumberEntry, KeysAndReading) {
    // The number is right-aligned in 11 places, so -42 gets eight leading blanks.
    auto e = kestrin::game_number_entry(-42);
    EXPECT_EQ(text(e), "        -42");
    // A digit shifts the text one place left and lands in the rightmost place.
    EXPECT_TRUE(kestrin::game_number_key(e, '7'));
    EXPECT_EQ(text(e), "       -427");
    EXPECT_TRUE(kestrin::game_number_key(e, kestrin::kBackspace));
    EXPECT_EQ(text(e), "        -42");
    // Letters, blanks, Enter (which does not end the entry) and extended
    // keys are refused and leave the text alone.
    for (char key : {'a', ' ', '+', kestrin::kEnter}) EXPECT_FALSE(kestrin::game_number_key(e, key)) << int(key);
    // The third argument marks an extended key, refused even when its code is a digit or
    // Backspace.
    EXPECT_FALSE(kestrin::game_number_key(e, '1', true));
    EXPECT_FALSE(kestrin::game_number_key(e, kestrin::kBackspace, true));
    EXPECT_EQ(text(e), "        -42");

    // -2147483647 fills all 11 places, so a further digit has no room and is refused.
    auto full = kestrin::game_number_entry(-2147483647);
    EXPECT_EQ(text(full), "-2147483647");
    EXPECT_FALSE(kestrin::game_number_key(full, '1'));   // a twelfth character
    EXPECT_EQ(text(full), "-2147483647");

    // Backspace on an all-blank entry has nothing to remove and returns false.
    auto blank = entry("           ");
    EXPECT_FALSE(kestrin::game_number_key(blank, kestrin::kBackspace));

    // Out of range: the prompt refuses the entry rather than dealing game 0.
    struct Case {
        const char* entry;
        std::int32_t value;
        bool out_of_range;
    };
    // A blank entry, a lone sign and a misplaced sign all read as 0 without counting as out of
    // range; leading zeros are kept as digits, so the last case reads 7.
    const Case cases[] = {
        {"        123", 123, false},
        {"       -123", -123, false},
        {"           ", 0, false},
        {"          -", 0, false},
        {"       12-3", 0, false},
        {" 2147483647", 2147483647, false},
        {" 2147483648", 0, true},
        {"99999999999", 0, true},
        {"-2147483648", 0, true},
        {"-2147483647", -2147483647, false},
        {"00000000007", 7, false},
    };
    for (const Case& c : cases) {
        kestrin::GameNumberEntry x;
        std::copy(c.entry, c.entry + 11, x.text.begin());
        EXPECT_EQ(kestrin::read_game_number(x), c.value) << c.entry;
        EXPECT_EQ(kestrin::game_number_out_of_range(x), c.out_of_range) << c.entry;
    }
}

TEST(GameNumberEntry, AcceptDealsOnlyANewNumber) {
    kestrin::Game game;
    vmem::Random random{555};
    game.random = &random;
    // 555 is the generator's current state, so accepting it is refused and no game starts.
    EXPECT_FALSE(kestrin::accept_game_number(game, 555));
    EXPECT_FALSE(game.state.game_started);
    EXPECT_TRUE(kestrin::accept_game_number(game, 0));
    EXPECT_EQ(game.state.game_number, 0);
    // Accepting 0 deals game 0: the generator ends where dealing game 0 leaves it.
    EXPECT_EQ(static_cast<std::int32_t>(random.state), -1863640352);
}

TEST(NameEntry, Keys) {
    std::string name;
    using kestrin::NameKey;
    EXPECT_EQ(kestrin::name_key(name, kestrin::kEnter), NameKey::Beep);
    EXPECT_EQ(kestrin::name_key(name, kestrin::kBackspace), NameKey::Beep);
    // Letters are stored upper case and '.' is kept, giving seven characters.
    for (char c : std::string("ab.cdef")) EXPECT_EQ(kestrin::name_key(name, c), NameKey::Appended);
    EXPECT_EQ(name, "AB.CDEF");
    // At seven characters a further letter beeps.
    EXPECT_EQ(kestrin::name_key(name, 'g'), NameKey::Beep);
    EXPECT_EQ(kestrin::name_key(name, kestrin::kBackspace), NameKey::Removed);
    EXPECT_EQ(kestrin::name_key(name, '1'), NameKey::Beep);
    EXPECT_EQ(kestrin::name_key(name, ' '), NameKey::Beep);
    EXPECT_EQ(kestrin::name_key(name, 'x', true), NameKey::Beep);
    // Enter on a non-empty name is Ignored and leaves the name unchanged.
    EXPECT_EQ(kestrin::name_key(name, kestrin::kEnter), NameKey::Ignored);
    EXPECT_EQ(name, "AB.CDE");
}

TEST(FinishSession, LogsOnceAndAutosavesOnlyAfterBreak) {
    const auto dir = kestrin_test::scratch_dir("finish");
    kestrin::Game game;
    vmem::Random random{8};
    game.random = &random;
    game.directory = dir;
    game.settings.game_logging = 1;
    game.settings.ctrl_break_autosave = 1;
    kestrin::start_game(game);
    const auto c = kestrin::candidate_pairs(game.board);
    // Removing one pair marks the game touched, so there is something to log and to autosave.
    kestrin::remove_pair(game, c[0], c[1]);
    kestrin::finish_session(game, false);
    EXPECT_TRUE(game.state.logged);
    EXPECT_TRUE(std::filesystem::exists(dir / "KESTRIN.LOG"));
    EXPECT_FALSE(std::filesystem::exists(dir / "KESTRIN.SAV"));
    // Only a session ended with true writes KESTRIN.SAV.
    kestrin::finish_session(game, true);
    EXPECT_TRUE(std::filesystem::exists(dir / "KESTRIN.SAV"));
}

}  // namespace
