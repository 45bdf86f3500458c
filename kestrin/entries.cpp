/*
 * Turns keys into edits of the game number prompt and the player name, reads the prompt back as a
 * number, and ends a session. The prompt is an 11-character right-aligned buffer that keys shift
 * left or right; one parser serves both read_game_number and game_number_out_of_range.
 * finish_session writes the statistics, then the log line, then the autosave, gathering one line
 * per failure.
 */
#include "kestrin/entries.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string_view>

#include "kestrin/game_log.hpp"
#include "kestrin/saved_game.hpp"
#include "kestrin/statistics.hpp"
#include "platform/whole_files.hpp"

namespace kestrin {

GameNumberEntry game_number_entry(std::int32_t state) {
    GameNumberEntry e;
    char text[16];
    // %11d fills exactly 11 places right-aligned, e.g. 42 gives nine blanks then "42"; memcpy
    // leaves out the terminator the 16-byte buffer holds.
    std::snprintf(text, sizeof text, "%11d", static_cast<int>(state));
    std::memcpy(e.text.data(), text, e.text.size());
    return e;
}

bool game_number_key(GameNumberEntry& e, char key, bool extended) {
    auto& t = e.text;
    if (!extended && ((key >= '0' && key <= '9') || key == '-')) {
        // A non-blank first place means all 11 places are used, so the key is refused.
        if (t.front() != ' ') {
            return false;
        }
        // Shift left by one and put the key last: "        42" then 7 gives "       427".
        std::copy(t.begin() + 1, t.end(), t.begin());
        t.back() = key;
        return true;
    }
    if (!extended && key == kBackspace) {
        if (t.back() == ' ') {
            return false;
        }
        // copy_backward is needed because the ranges overlap with the destination to the right;
        // the freed first place becomes a blank.
        std::copy_backward(t.begin(), t.end() - 1, t.end());
        t.front() = ' ';
        return true;
    }
    return false;
}

namespace {

// Leading blanks, an optional "-", then digits to the end: the value (11
// places always fit 64 bits); nothing for any other text.
std::optional<std::int64_t> entry_number(const GameNumberEntry& e) {
    std::size_t i = 0;
    const std::size_t n = e.text.size();
    while (i < n && e.text[i] == ' ') ++i;
    bool negative = false;
    if (i < n && e.text[i] == '-') {
        negative = true;
        ++i;
    }
    // Nothing after the blanks and sign, as with all blanks or a lone "-", is no number.
    if (i == n) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (; i < n; ++i) {
        const char c = e.text[i];
        // A blank or "-" after the first digit, e.g. "5-", makes the whole text unreadable.
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

constexpr std::int64_t kLargestGameNumber = 2147483647;

}  // namespace

std::int32_t read_game_number(const GameNumberEntry& e) {
    const std::optional<std::int64_t> v = entry_number(e);
    // The bound is symmetric, so -2147483648 and 99999999999 both read as 0.
    if (!v || *v > kLargestGameNumber || *v < -kLargestGameNumber) {
        return 0;
    }
    return static_cast<std::int32_t>(*v);
}

bool game_number_out_of_range(const GameNumberEntry& e) {
    const std::optional<std::int64_t> v = entry_number(e);
    return v && (*v > kLargestGameNumber || *v < -kLargestGameNumber);
}

bool accept_game_number(Game& game, std::int32_t number) {
    // The same number as the current state deals nothing and reports no new game.
    if (number == static_cast<std::int32_t>(game.random->state)) {
        return false;
    }
    // The number becomes the generator state, from which start_game deals.
    game.random->state = static_cast<std::uint32_t>(number);
    start_game(game);
    return true;
}

NameKey name_key(std::string& entry, char key, bool extended) {
    if (extended) {
        return NameKey::Beep;
    }
    if (key >= 'a' && key <= 'z') {
        key = static_cast<char>(key - 'a' + 'A');
    }
    if ((key >= 'A' && key <= 'Z') || key == '.') {
        // A name of kPlayerNameMax characters refuses further letters with a beep.
        if (entry.size() >= kPlayerNameMax) {
            return NameKey::Beep;
        }
        entry.push_back(key);
        return NameKey::Appended;
    }
    if (key == kBackspace) {
        if (entry.empty()) {
            return NameKey::Beep;
        }
        entry.pop_back();
        return NameKey::Removed;
    }
    if (key == kEnter) {
        // Only an empty name beeps on Enter; Ignored leaves acting on the name to the caller.
        return entry.empty() ? NameKey::Beep : NameKey::Ignored;
    }
    return NameKey::Beep;
}

std::string finish_session(Game& game, bool through_break) {
    std::string failures;
    auto failed = [&](std::string_view what, std::int16_t code) {
        failures += "kestrin: " + std::string(what) + ": " + std::string(platform::write_failure_text(code)) + "\n";
    };
    if (game.state.game_started && !game.state.logged) {
        // Counted before the log line, which marks the game as done.
        if (const StatisticsWrite stats = write_game_statistics(game); stats.code != 0) {
            failed(std::string("the game was not counted in ") + kStatisticsFileName, stats.code);
        }
        if (const std::int16_t rc = write_log_line(game); rc != 0) {
            failed(std::string("the game was not logged in ") + kLogFileName, rc);
        }
    }
    if (through_break) {
        // No result from autosave counts as no failure, as does a zero code.
        if (const std::optional<std::int16_t> rc = autosave(game); rc && *rc != 0) {
            failed(std::string("the game was not saved to ") + kAutosaveFileName, *rc);
        }
    }
    return failures;
}

}  // namespace kestrin
