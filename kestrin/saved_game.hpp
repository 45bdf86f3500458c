// The 170-byte saved game (game number and move history), the checks on
// saving over and loading a file, forward play, and the autosave.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "kestrin/game.hpp"

namespace kestrin {

inline constexpr std::size_t kSaveRecordSize = 170;
inline constexpr const char* kAutosaveFileName = "KESTRIN.SAV";

struct SavedGame {
    std::string player_name;
    std::int32_t game_number = 0;
    MoveHistory history;
    std::int32_t elapsed_seconds = 0;
};

using SaveRecord = std::array<std::uint8_t, kSaveRecordSize>;

SavedGame saved_game_of(const Game& game);
SaveRecord encode_saved_game(const SavedGame& saved);
// True when the bytes begin with the length byte 7 and the signature.
bool has_save_signature(std::span<const std::uint8_t> bytes);

enum class LoadError { None, Unreadable, NotASavedGame, BadHistory };

// Reads a record and checks it whole: the signature, a history of even
// length at most 144 with every byte in 1..144, and every pair present,
// free and of equal kind when it is replayed on the deal of the saved game
// number.  A record failing any check is refused.
struct LoadResult {
    LoadError error = LoadError::None;
    SavedGame saved;
};
LoadResult decode_saved_game(std::span<const std::uint8_t> bytes);
LoadResult read_saved_game(const std::filesystem::path& file);

// ".sav" is appended when the file name has no dot.
std::filesystem::path save_file_name(const std::filesystem::path& chosen);

enum class SaveResult { Saved, NotASavedGame, WriteFailed };
// Writes the game under the name (".sav" appended when it has no dot).  An
// existing file is replaced only when it is itself a saved game.
SaveResult save_game(const Game& game, const std::filesystem::path& chosen);

// The load command after the file was read: takes the saved player name,
// deals the saved game number and sets the clock to the saved time less one
// second.  Forward play is the caller's to offer.
void start_saved_game(Game& game, const SavedGame& saved);

// Replays a history from its oldest pair on the board, until it is done or
// input arrives.  A pair that cannot be taken stops the replay.  Returns the
// number of pairs played.
int forward_play(Game& game, const MoveHistory& history);

// Ctrl-Break on quit: writes "KESTRIN.SAV" in the game's directory when a
// game was started, the option is on and a pair was removed.  Nothing when
// no file was due, else the result code of platform/io_codes.hpp (0 when
// written).
std::optional<std::int16_t> autosave(const Game& game);

}  // namespace kestrin
