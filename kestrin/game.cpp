/*
 * Implements the game's rules and their screen effects: dealing from the generator, free tiles and
 * candidate pairs, taking pairs off and putting them back, undo, redo, hints, tile clicks and the
 * clock. Every board change goes through take_pair or restore_pair, which keep board.present, the
 * history, the counters and the displays in step. The history holds the newest pair in bytes 0 and
 * 1. Redo keeps its own list in the same form, and a pair taken by play empties that list.
 */
#include "kestrin/game.hpp"

#include <cstdio>
#include <cstring>
#include <ctime>

#include "kestrin/game_log.hpp"
#include "kestrin/statistics.hpp"

namespace kestrin {

namespace {

constexpr std::uint16_t kClickHz = 10000;
constexpr std::uint16_t kBeepHz = 500;

// Place 0 is not a tile; places run from 1 to kPositions.
bool in_range(int p) { return p >= 1 && p <= kPositions; }

// The redo list is emptied, and the screen told that redo has nothing left.
void end_redo(Game& game) {
    // The screen is told only when the list goes from holding pairs to empty.
    if (game.state.redo.empty()) {
        return;
    }
    game.state.redo.clear();
    game.effects->redo_changed(false);
}

}  // namespace

bool MoveHistory::push_front(std::uint8_t a, std::uint8_t b) {
    // Two bytes per pair, so kPositions bytes hold at most 72 pairs. The older bytes move up by
    // two to free the front, with memmove because the ranges overlap.
    if (length + 2 > bytes.size()) {
        return false;
    }
    std::memmove(&bytes[2], &bytes[0], length);
    bytes[0] = a;
    bytes[1] = b;
    length += 2;
    return true;
}

void report_fault(Game& game, std::string_view message) {
    game.fatal = std::string(message);
    game.effects->fatal(message);
}

void MoveHistory::pop_front() {
    // With fewer than two bytes there is no pair to drop. Otherwise the rest shifts down, so bytes
    // 0 and 1 become the next newest pair.
    if (length < 2) {
        return;
    }
    length -= 2;
    std::memmove(&bytes[0], &bytes[2], length);
}

LogDate system_today() {
    const std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    // localtime gives null when the time cannot be converted, and the date then falls back to the
    // LogDate defaults. tm_year counts from 1900 and tm_mon from 0.
    if (local == nullptr) {
        return {};
    }
    return {local->tm_year + 1900, local->tm_mon + 1, local->tm_mday};
}

// ---- deal ----

std::array<std::uint8_t, kPositions> shuffle_tiles(vmem::Random& random) {
    std::array<std::uint8_t, kPositions> deck{};
    std::size_t n = 0;
    // Kinds 1 to 34 four times each (136 tiles) and kinds 35 to 42 once each (8 tiles) make the
    // 144.
    for (int kind = 1; kind <= 34; ++kind) {
        for (int i = 0; i < 4; ++i) deck[n++] = static_cast<std::uint8_t>(kind);
    }
    for (int kind = 35; kind <= 42; ++kind) deck[n++] = static_cast<std::uint8_t>(kind);

    // Two passes: each takes the k-th remaining byte into the other text.
    std::array<std::uint8_t, kPositions> other{};
    for (int pass = 0; pass < 2; ++pass) {
        std::array<std::uint8_t, kPositions>& from = pass == 0 ? deck : other;
        std::array<std::uint8_t, kPositions>& to = pass == 0 ? other : deck;
        std::size_t remaining = kPositions;
        for (std::size_t out = 0; out < kPositions; ++out) {
            // Each draw picks one of the remaining bytes, moves it to the next output place and
            // closes the gap. Pass 0 moves deck into other and pass 1 moves it back, so the result
            // ends in deck after 288 draws.
            const std::size_t k = vmem::random_below(random, static_cast<std::uint16_t>(remaining));
            to[out] = from[k];
            std::memmove(&from[k], &from[k + 1], remaining - k - 1);
            --remaining;
        }
    }
    return deck;
}

namespace {

// Places the shuffled kinds on positions 1..144; with effects, each tile is
// opened with its dealt face and a click.
void place_tiles(Game& game, const std::array<std::uint8_t, kPositions>& shuffled, bool with_effects) {
    game.state.deal.fill(0);
    game.board.present[0] = false;
    game.board.kind[0] = 0;
    for (int p = 1; p <= kPositions; ++p) {
        const std::uint8_t dealt = shuffled[static_cast<std::size_t>(p - 1)];
        game.state.deal[static_cast<std::size_t>(p)] = dealt;
        game.board.kind[static_cast<std::size_t>(p)] = dealt;
        game.board.present[static_cast<std::size_t>(p)] = true;
        if (with_effects) {
            game.effects->open_tile(p, dealt);
            game.effects->tone(kClickHz, 1, 2);
        }
        // The face opened is the dealt kind. Only after that are the board and the deal rewritten
        // with stored_kind's value, which is what matching compares.
        const std::uint8_t stored = static_cast<std::uint8_t>(stored_kind(dealt));
        game.board.kind[static_cast<std::size_t>(p)] = stored;
        game.state.deal[static_cast<std::size_t>(p)] = stored;
    }
}

}  // namespace

void deal_layout(Game& game) {
    place_tiles(game, shuffle_tiles(*game.random), false);
}

Board dealt_board(std::int32_t n) {
    Game game;
    // The game's generator pointer is set to this local one, which lives only for the call; the
    // board is returned by value.
    vmem::Random random{static_cast<std::uint32_t>(n)};
    game.random = &random;
    deal_layout(game);
    return game.board;
}

void start_game(Game& game) {
    Effects& fx = *game.effects;
    GameState& st = game.state;
    fx.hide_pointer();
    fx.play_new_game_animation();
    // A previous game that was started but never logged is counted and logged before its state is
    // cleared.
    if (st.game_started && !st.logged) {
        count_game(game);
        log_game(game);
    }
    if (!st.game_started) {
        fx.enable_game_commands();
        st.game_started = true;
    }
    fx.close_game_frames();
    // The number is the generator state before shuffle_tiles draws from it.
    st.game_number = static_cast<std::int32_t>(game.random->state);
    fx.show_game_number(st.game_number);
    st.history.clear();
    end_redo(game);
    const auto shuffled = shuffle_tiles(*game.random);
    st.moves_count = 0;
    st.hint_count = 0;
    st.undo_count = 0;
    place_tiles(game, shuffled, true);
    st.elapsed_seconds = 0;
    st.not_completed = true;
    st.congratulation_open = false;
    st.logged = false;
    st.untouched = true;
    fx.update_displays(game);
    fx.show_pointer();
}

// ---- board rules ----

PositionText free_tiles(const Board& board) {
    PositionText list;
    for (int p = 1; p <= kPositions; ++p) {
        if (board.present[static_cast<std::size_t>(p)] && is_free(board, p)) {
            static_cast<void>(list.push_back(static_cast<std::uint8_t>(p)));  // 144 fit
        }
    }
    return list;
}

PositionText candidate_pairs(const Board& board) {
    const PositionText free = free_tiles(board);
    PositionText pairs;
    // free is in ascending order, so i walking down takes the highest free tile first and pairs it
    // with each lower tile of its kind. Example: free 3, 7 and 9, all of one kind, give (9,3),
    // (9,7) and (7,3).
    for (std::size_t i = free.size(); i >= 2; --i) {
        const std::uint8_t hi = free[i - 1];
        const std::uint16_t kind = board.kind[hi];
        for (std::size_t j = 0; j + 1 < i; ++j) {
            if (board.kind[free[j]] == kind) {
                // 127 pairs are 254 bytes, within PositionText's 255.
                if (pairs.size() >= 2 * kMaxCandidatePairs) {
                    return pairs;
                }
                static_cast<void>(pairs.push_back(hi));  // 254 fit
                static_cast<void>(pairs.push_back(free[j]));
            }
        }
    }
    return pairs;
}

int tiles_left(const GameState& state) {
    // Each history byte is one removed tile, so kPositions minus the byte count is the number of
    // tiles still on the board.
    return kPositions - static_cast<int>(state.history.size());
}

int candidate_pair_count(const Board& board) {
    return static_cast<int>(candidate_pairs(board).size() / 2);
}

namespace {

// Takes the pair off the board; a pair of play ends the redo list, a pair
// of redo keeps the rest of it.
void take_pair(Game& game, int a, int b, bool ends_redo) {
    GameState& st = game.state;
    // Callers pass a present, free pair; the range is checked so that
    // nothing outside the board is touched.  A full history cannot take
    // another pair: a fault, never a pair dropped.
    if (!in_range(a) || !in_range(b) || a == b) {
        return;
    }
    // push_front would refuse the pair, so the check comes before anything is changed.
    if (st.history.size() + 2 > kPositions) {
        report_fault(game, "Move history is full.");
        return;
    }
    if (ends_redo) {
        end_redo(game);
    }
    Effects& fx = *game.effects;
    fx.hide_tile(a);
    fx.tone(kClickHz, 1, 2);
    fx.hide_tile(b);
    fx.tone(kClickHz, 1, 2);
    game.board.present[static_cast<std::size_t>(a)] = false;
    game.board.present[static_cast<std::size_t>(b)] = false;
    static_cast<void>(st.history.push_front(static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b)));
    st.moves_count = static_cast<std::uint16_t>(st.moves_count + 1);
    st.untouched = false;
    fx.update_displays(game);
    // A full history means the board is empty. The game is completed, counted and logged (log_game
    // marks it logged) before the congratulation opens.
    if (st.history.size() == kPositions) {
        st.not_completed = false;
        count_game(game);
        log_game(game);
        fx.play_new_game_animation();
        fx.open_congratulation();
        st.congratulation_open = true;
    }
}

}  // namespace

void remove_pair(Game& game, int a, int b) { take_pair(game, a, b, true); }

void restore_pair(Game& game, int a, int b) {
    GameState& st = game.state;
    Effects& fx = *game.effects;
    if (!in_range(a) || !in_range(b)) {
        report_fault(game, "Undo is out of sync.");
        return;
    }
    fx.show_tile(a);
    fx.tone(kClickHz, 1, 2);
    fx.show_tile(b);
    fx.tone(kClickHz, 1, 2);
    game.board.present[static_cast<std::size_t>(a)] = true;
    game.board.present[static_cast<std::size_t>(b)] = true;
    if (st.history.size() < 2 || st.history.bytes[0] != a || st.history.bytes[1] != b) {
        report_fault(game, "Undo is out of sync.");
        return;
    }
    st.history.pop_front();
    // Putting a pair back counts as a move too.
    st.moves_count = static_cast<std::uint16_t>(st.moves_count + 1);
    fx.update_displays(game);
}

void undo(Game& game) {
    GameState& st = game.state;
    if (st.history.empty()) {
        return;
    }
    st.undo_count = static_cast<std::uint16_t>(st.undo_count + 1);
    if (st.congratulation_open) {
        st.congratulation_open = false;
        game.effects->close_congratulation();
    }
    // The pair must be read before restore_pair pops it.
    const std::uint8_t a = st.history.bytes[0];
    const std::uint8_t b = st.history.bytes[1];
    const std::size_t before = st.history.size();
    restore_pair(game, a, b);
    // A shorter history shows that the restore succeeded. On a fault restore_pair returns without
    // popping, and nothing goes on the redo list.
    if (st.history.size() < before) {
        // Undo and redo together never hold more than the 72 pairs.
        static_cast<void>(st.redo.push_front(a, b));
        // Two bytes means the list has just gone from empty to one pair, the only time the screen
        // is told that redo is available.
        if (st.redo.size() == 2) {
            game.effects->redo_changed(true);
        }
    }
}

bool redo(Game& game) {
    GameState& st = game.state;
    if (st.redo.empty()) {
        game.effects->tone(kBeepHz, 1, 50);
        return false;
    }
    const int a = st.redo.bytes[0];
    const int b = st.redo.bytes[1];
    // Nothing but undo puts pairs back on the list, and every other pair
    // taken empties it: the pair is on the board, free, as it was taken.
    const auto present_and_free = [&](int p) {
        return in_range(p) && game.board.present[static_cast<std::size_t>(p)] && is_free(game.board, p);
    };
    // pair_matches checks b's presence, freedom and kind.
    if (!present_and_free(a) || !pair_matches(game.board, a, b)) {
        report_fault(game, "Redo is out of sync.");
        return false;
    }
    // The pair is popped before take_pair, and take_pair is told not to end the redo list, so the
    // remaining undone pairs stay available.
    st.redo.pop_front();
    if (st.redo.empty()) {
        game.effects->redo_changed(false);
    }
    take_pair(game, a, b, false);
    return true;
}

// ---- hint ----

std::optional<Hint> begin_hint(Game& game) {
    Hint hint;
    // The list is made once; later clicks step through this copy.
    hint.pairs = candidate_pairs(game.board);
    if (hint.pairs.empty()) {
        game.effects->tone(kBeepHz, 1, 50);
        return std::nullopt;
    }
    game.state.hint_count = static_cast<std::uint16_t>(game.state.hint_count + 1);
    return hint;
}

void next_hint(Game& game, Hint& hint) {
    // k counts bytes, two per pair, and wraps to the first pair. Example: three pairs are six
    // bytes, so k goes 0, 2, 4 and then back to 0.
    hint.k += 2;
    if (hint.k >= hint.pairs.size()) {
        hint.k = 0;
    }
    game.state.hint_count = static_cast<std::uint16_t>(game.state.hint_count + 1);
}

void take_hint(Game& game, const Hint& hint) {
    // remove_pair ends the redo list, as any pair taken in play does.
    remove_pair(game, hint.first(), hint.second());
}

// ---- tile clicks ----

bool select_tile(Game& game, int p) {
    if (!in_range(p) || !is_free(game.board, p)) {
        game.effects->show_message(p, kTileBlocked);
        return false;
    }
    return true;
}

bool pair_matches(const Board& board, int p, int q) {
    if (!in_range(p) || !in_range(q) || p == q) return false;
    return board.present[static_cast<std::size_t>(q)] && is_free(board, q) &&
           board.kind[static_cast<std::size_t>(q)] == board.kind[static_cast<std::size_t>(p)];
}

SecondClick second_click(Game& game, int p, ClickTarget target, int q) {
    // A click on the selected tile itself ends the selection, like a click on nothing.
    if (target == ClickTarget::Tile && q == p) {
        target = ClickTarget::SelectedTile;
    }
    switch (target) {
    case ClickTarget::Nothing:
    case ClickTarget::SelectedTile:
        return SecondClick::Ended;
    case ClickTarget::OtherFrame:
        game.effects->tone(kBeepHz, 1, 50);
        return SecondClick::Beeped;
    case ClickTarget::Tile:
        break;
    }
    if (!in_range(q) || !in_range(p)) {
        game.effects->tone(kBeepHz, 1, 50);
        return SecondClick::Beeped;
    }
    if (!pair_matches(game.board, p, q)) {
        game.effects->show_message(p, kTilesDoNotMatch);
        return SecondClick::Mismatch;
    }
    remove_pair(game, p, q);
    return SecondClick::Removed;
}

// ---- the clock ----

std::array<char, 6> clock_text(std::int32_t elapsed) {
    // Negative time shows as 00:00.
    if (elapsed < 0) {
        elapsed = 0;
    }
    std::int32_t m = elapsed / 60;
    const std::int32_t s = elapsed - 60 * m;
    // Minutes above 99 fold into 40..99 so the text keeps two digits. Example: 6125 seconds are
    // 102 minutes and 5 seconds; 40 + 62 % 60 = 42, shown as 42:05.
    if (m > 99) {
        m = 40 + (m - 40) % 60;   // the same as taking 60 off until m <= 99
    }
    return {static_cast<char>('0' + m / 10), static_cast<char>('0' + m % 10), ':',
            static_cast<char>('0' + s / 10), static_cast<char>('0' + s % 10), '\0'};
}

std::array<char, 6> clock_tick(GameState& state) {
    // The count stops at INT32_MAX instead of overflowing.
    if (state.elapsed_seconds < INT32_MAX) {
        ++state.elapsed_seconds;
    }
    return clock_text(state.elapsed_seconds);
}

}  // namespace kestrin
