/*
 * Reads and writes the seat kinds as one line of four words. Reading takes at most 128 bytes,
 * splits the text on blanks and maps each word through the same table that writing uses, so a
 * written file reads back to the same kinds. An unknown word, fewer or more than four words, or a
 * file that fills the read limit gives Damaged and leaves `out` as it was.
 */
#include "zank/player_kinds_file.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <system_error>
#include <vector>

#include "platform/whole_files.hpp"

namespace zank {

namespace {

// A word's index is the numeric value of its PlayerKind (classic 0, strong 1); both conversions
// depend on this order.
constexpr std::array<std::string_view, 2> kKindWords = {"classic", "strong"};

}  // namespace

std::string_view player_kind_word(PlayerKind kind) { return kKindWords[static_cast<std::size_t>(kind)]; }

std::optional<PlayerKind> player_kind_from_word(std::string_view word) {
    for (std::size_t i = 0; i < kKindWords.size(); ++i)
        if (word == kKindWords[i]) return static_cast<PlayerKind>(i);
    return std::nullopt;
}

PlayerKindsFile read_player_kinds_file(const std::filesystem::path& file, SeatKinds& out) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return PlayerKindsFile::Missing;
    // Four words and their blanks are far shorter than this.
    constexpr std::size_t kLongest = 128;
    const std::vector<std::uint8_t> bytes = platform::read_file_start(file, kLongest);
    // A result that fills the limit may be cut short, so even a file of exactly 128 bytes counts
    // as Damaged.
    if (bytes.size() >= kLongest) return PlayerKindsFile::Damaged;
    const std::string text(bytes.begin(), bytes.end());
    constexpr std::string_view kBlanks = " \t\r\n";
    // Built in a local copy so that `out` is written only when all four words are good.
    SeatKinds kinds = kAllClassic;
    std::size_t seats = 0;
    for (std::size_t at = text.find_first_not_of(kBlanks); at != std::string::npos;
         at = text.find_first_not_of(kBlanks, at)) {
        // std::min turns npos (the last word runs to the end of the text) into the text size. For
        // "classic strong": the first word spans 0..7, the second 8..14.
        const std::size_t end = std::min(text.find_first_of(kBlanks, at), text.size());
        const std::optional<PlayerKind> kind = player_kind_from_word(std::string_view(text).substr(at, end - at));
        // A fifth word is refused here, before it could be stored past the fourth seat.
        if (!kind || seats == kinds.size()) return PlayerKindsFile::Damaged;
        kinds[seats++] = *kind;
        at = end;
    }
    if (seats != kinds.size()) return PlayerKindsFile::Damaged;
    out = kinds;
    return PlayerKindsFile::Read;
}

std::int16_t write_player_kinds_file(const std::filesystem::path& file, const SeatKinds& kinds) {
    std::string text;
    for (const PlayerKind kind : kinds) {
        if (!text.empty()) text += ' ';
        text += player_kind_word(kind);
    }
    // For example "classic classic strong classic\r\n".
    return platform::replace_file(file, text + "\r\n");
}

}  // namespace zank
