/*
 * Writes a game as a 170-byte record and reads it back with a full check of its move history. The
 * record holds the length byte 7 and a signature at 0..7, the name length and name at 8..15, the
 * game number at 16..19, the history length at 20 and up to 144 history bytes from 21, and the
 * elapsed seconds at 166..169, all numbers low byte first. Loading replays the history on a fresh
 * deal of the saved number, and starting a saved game deals that same number on the live game.
 * Saving refuses to replace a file without the save signature, forward play removes the pairs on
 * the live board, and the autosave writes a fixed file name in the game's directory.
 */
#include "kestrin/saved_game.hpp"

#include <algorithm>
#include <cstring>
#include <system_error>

#include "platform/whole_files.hpp"

namespace kestrin {

namespace {

constexpr char kSignature[] = "Garrett";

void put32(SaveRecord& r, std::size_t at, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    // Byte i holds bits 8 * i upward, low byte first; negative numbers go out as their two's
    // complement bits.
    for (int i = 0; i < 4; ++i) r[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(u >> (8 * i));
}

std::int32_t get32(std::span<const std::uint8_t> b, std::size_t at) {
    std::uint32_t u = 0;
    // Runs from the top byte down, shifting each in below the ones before, so it undoes put32
    // exactly.
    for (int i = 3; i >= 0; --i) u = (u << 8) | b[at + static_cast<std::size_t>(i)];
    return static_cast<std::int32_t>(u);
}

// Whether the history can be played forward on a fresh deal of its number.
bool history_replays(std::int32_t game_number, const MoveHistory& history) {
    Game scratch;
    // Seeding a scratch generator with the game number reproduces the deal that start_saved_game
    // makes by setting the live generator to the same number.
    vmem::Random random{static_cast<std::uint32_t>(game_number)};
    scratch.random = &random;
    deal_layout(scratch);
    Board& board = scratch.board;
    // The oldest pair sits at the end of the bytes, so replay starts from the last pair and walks
    // back; an empty history replays at once.
    for (std::size_t i = history.size(); i >= 2; i -= 2) {
        const std::uint8_t a = history.bytes[i - 2];
        const std::uint8_t b = history.bytes[i - 1];
        // Both tiles are tested before either is removed, so a pair whose tiles hold each other's
        // side is judged on the board as it stood.
        if (a == b || !board.present[a] || !board.present[b] || !is_free(board, a) || !is_free(board, b) ||
            board.kind[a] != board.kind[b]) {
            return false;
        }
        board.present[a] = false;
        board.present[b] = false;
    }
    return true;
}

}  // namespace

SavedGame saved_game_of(const Game& game) {
    SavedGame s;
    s.player_name = game.settings.player_name;
    s.game_number = game.state.game_number;
    s.history = game.state.history;
    s.elapsed_seconds = game.state.elapsed_seconds;
    return s;
}

SaveRecord encode_saved_game(const SavedGame& saved) {
    SaveRecord r{};
    r[0] = 7;
    std::memcpy(&r[1], kSignature, 7);
    const std::size_t n = std::min(saved.player_name.size(), kPlayerNameMax);
    r[8] = static_cast<std::uint8_t>(n);
    std::memcpy(&r[9], saved.player_name.data(), n);
    put32(r, 16, saved.game_number);
    // At most 144 history bytes fit between offset 21 and offset 165.
    const std::size_t h = std::min(saved.history.size(), static_cast<std::size_t>(kPositions));
    r[20] = static_cast<std::uint8_t>(h);
    std::memcpy(&r[21], saved.history.bytes.data(), h);
    put32(r, 166, saved.elapsed_seconds);
    return r;
}

bool has_save_signature(std::span<const std::uint8_t> b) {
    return b.size() >= 8 && b[0] == 7 && std::memcmp(&b[1], kSignature, 7) == 0;
}

LoadResult decode_saved_game(std::span<const std::uint8_t> b) {
    LoadResult result;
    // A short or empty span, such as a file cut short, is Unreadable before the signature is
    // looked at.
    if (b.size() < kSaveRecordSize) {
        result.error = LoadError::Unreadable;
        return result;
    }
    if (!has_save_signature(b)) {
        result.error = LoadError::NotASavedGame;
        return result;
    }
    SavedGame& s = result.saved;
    // An overlong name length is cut to seven here rather than refused.
    s.player_name.assign(reinterpret_cast<const char*>(&b[9]), std::min<std::size_t>(b[8], kPlayerNameMax));
    // The number and time are filled before the history checks, so a BadHistory result still
    // carries them.
    s.game_number = get32(b, 16);
    s.elapsed_seconds = get32(b, 166);
    const std::size_t h = b[20];
    // An odd length would leave half a pair, and more than 144 bytes would run past the history
    // area.
    if (h > static_cast<std::size_t>(kPositions) || h % 2 != 0) {
        result.error = LoadError::BadHistory;
        return result;
    }
    for (std::size_t i = 0; i < h; ++i) {
        const std::uint8_t p = b[21 + i];
        if (p < 1 || p > kPositions) {
            result.error = LoadError::BadHistory;
            return result;
        }
        s.history.bytes[i] = p;
    }
    // The length is set only after every byte has passed its range check.
    s.history.length = h;
    // A history that fails replay keeps its bytes and length in the result but is marked
    // BadHistory.
    if (!history_replays(s.game_number, s.history)) {
        result.error = LoadError::BadHistory;
    }
    return result;
}

LoadResult read_saved_game(const std::filesystem::path& file) {
    return decode_saved_game(platform::read_file_start(file, kSaveRecordSize));
}

std::filesystem::path save_file_name(const std::filesystem::path& chosen) {
    // Only a dot in the last name part counts: "dir.x/game" becomes "dir.x/game.sav", while
    // "game.x" stays as it is.
    if (chosen.filename().string().find('.') != std::string::npos) {
        return chosen;
    }
    std::filesystem::path name = chosen;
    name += ".sav";
    return name;
}

SaveResult save_game(const Game& game, const std::filesystem::path& chosen) {
    const std::filesystem::path file = save_file_name(chosen);
    std::error_code ec;
    // A failed existence check leaves ec set and is taken as no file, so the write goes ahead.
    if (std::filesystem::exists(file, ec)) {
        // Only the first eight bytes of the existing file decide, not a full decode.
        if (!has_save_signature(platform::read_file_start(file, kSaveRecordSize))) {
            return SaveResult::NotASavedGame;
        }
    }
    const SaveRecord r = encode_saved_game(saved_game_of(game));
    return platform::replace_file(file, r) == 0 ? SaveResult::Saved : SaveResult::WriteFailed;
}

void start_saved_game(Game& game, const SavedGame& saved) {
    // The name is stored before the effect is told, so the redrawn name box shows the saved name.
    game.settings.player_name = saved.player_name;
    game.effects->player_name_changed();
    game.random->state = static_cast<std::uint32_t>(saved.game_number);
    start_game(game);
    // The next clock tick brings the clock back to the saved time.
    game.state.elapsed_seconds = saved.elapsed_seconds == INT32_MIN ? saved.elapsed_seconds : saved.elapsed_seconds - 1;
}

int forward_play(Game& game, const MoveHistory& history) {
    Effects& fx = *game.effects;
    // Old keys and clicks are cleared first so that input_pending does not stop the replay before
    // its first pair.
    fx.flush_keyboard();
    fx.clear_button_history();
    int played = 0;
    // The length is cut to 144 and rounded down to even: a size of 7 replays the three pairs in
    // bytes 0..5.
    std::size_t left = std::min(history.size(), static_cast<std::size_t>(kPositions)) & ~std::size_t{1};
    while (left >= 2) {
        const int a = history.bytes[left - 2];
        const int b = history.bytes[left - 1];
        const Board& board = game.board;
        if (a < 1 || a > kPositions || b < 1 || b > kPositions || a == b ||
            !board.present[static_cast<std::size_t>(a)] || !board.present[static_cast<std::size_t>(b)] ||
            !is_free(board, a) || !is_free(board, b) ||
            board.kind[static_cast<std::size_t>(a)] != board.kind[static_cast<std::size_t>(b)]) {
            break;
        }
        remove_pair(game, a, b);
        left -= 2;
        ++played;
        // Input is looked at only after a pair is removed, so a valid first pair is always played.
        if (fx.input_pending()) {
            break;
        }
    }
    return played;
}

std::optional<std::int16_t> autosave(const Game& game) {
    const GameState& st = game.state;
    // A game never started, the option off, or a game still untouched writes nothing.
    if (!st.game_started || !game.settings.ctrl_break_autosave || st.untouched) {
        return std::nullopt;
    }
    const SaveRecord r = encode_saved_game(saved_game_of(game));
    return platform::replace_file(game.directory / kAutosaveFileName, r);
}

}  // namespace kestrin
