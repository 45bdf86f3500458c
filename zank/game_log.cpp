/*
 * Builds the text of one finished deal for the log file and appends it to the file through the
 * platform's whole-file append. format_game_log writes the header lines, then one row per trick
 * built from format_log_cell, with every column padded by right_aligned.
 */
#include "zank/game_log.hpp"

#include "platform/whole_files.hpp"

namespace zank {

namespace {

std::string right_aligned(std::string_view text, std::size_t width) {
    std::string out;
    // Text at or over the width is kept whole rather than cut, so a long name widens its column.
    if (text.size() < width) out.assign(width - text.size(), ' ');
    out += text;
    return out;
}

}  // namespace

std::string format_log_cell(const CardSet& play) {
    // There are five dash groups of three characters each. With k cards played, the first 15 - 3k
    // characters are kept: for example, two cards keep "-- -- -- " and then the two short names
    // follow.
    static constexpr std::string_view kDashes = "-- -- -- -- -- ";
    const std::size_t k = play.size() > 5 ? 5 : play.size();
    std::string cell(kDashes.substr(0, 15 - 3 * k));
    for (std::size_t i = 0; i < k; ++i) {
        cell += short_name(play[i]);
        cell += ' ';
    }
    return cell;
}

std::string format_game_log(const Game& game, std::string_view eol) {
    std::string out = "Game Number [" + right_aligned(std::to_string(game.game_number), 12) + "]";
    out += eol;
    for (int seat = 1; seat <= 4; ++seat) out += right_aligned(game.player(seat).name, 18);
    out += eol;
    // The row count is clamped to 0..kMaxTricks, while the closing line still prints the raw
    // game.trick.
    const int tricks = game.trick < 0 ? 0 : game.trick > kMaxTricks ? kMaxTricks : game.trick;
    for (int t = 1; t <= tricks; ++t) {
        for (int seat = 1; seat <= 4; ++seat)
            out += right_aligned(format_log_cell(game.player(seat).plays[static_cast<std::size_t>(t)]), 18);
        out += eol;
    }
    out += "Game completed in " + std::to_string(game.trick) + " plays.";
    out += eol;
    return out;
}

std::int16_t append_game_log(const std::string& path, std::string_view entry) {
    return platform::append_whole(path, entry);
}

}  // namespace zank
