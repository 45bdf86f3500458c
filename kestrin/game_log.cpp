#include "kestrin/game_log.hpp"

#include <cstdio>
#include <system_error>

#include "platform/whole_files.hpp"

namespace kestrin {

std::string log_date_text(const LogDate& date) {
    char text[48];
    // Two digits of the year, so that the date keeps to its columns in any
    // century.
    const int year = ((date.year % 100) + 100) % 100;
    std::snprintf(text, sizeof text, "%2d/%2d/%02d", date.month, date.day, year);
    std::string s(text);
    if (s.size() > 9) {
        s.resize(9);
    }
    return s;
}

std::string log_line(const Settings& settings, const GameState& st, const LogDate& date) {
    const auto time = clock_text(st.elapsed_seconds);
    char line[160];
    std::string name = settings.player_name.substr(0, kPlayerNameMax);
    name.insert(0, kPlayerNameMax - name.size(), ' ');
    std::snprintf(line, sizeof line, "%9s%12d %s %7u%7u%7u%s", log_date_text(date).c_str(), static_cast<int>(st.game_number), time.data(),
                  static_cast<unsigned>(st.hint_count), static_cast<unsigned>(st.undo_count),
                  static_cast<unsigned>(st.moves_count), st.not_completed ? "    N/A" : " COMPLETED");
    return name + line;
}

std::int16_t write_log_line(Game& game) {
    GameState& st = game.state;
    std::int16_t rc = 0;
    // A game gets at most one line: one cleared, undone and cleared again
    // is not written twice.
    if (game.settings.game_logging && !st.untouched && !st.logged) {
        const std::filesystem::path file = game.directory / kLogFileName;
        std::error_code ec;
        std::string entry;
        // A new log, or one left empty, starts with its header.
        const std::uintmax_t size = std::filesystem::file_size(file, ec);
        if (ec || size == 0) {
            entry = std::string(kLogHeader) + "\r\n" + std::string(66, '-') + "\r\n";
        }
        entry += log_line(game.settings, st, game.today()) + "\r\n";
        // Whole or not at all: a full disk leaves no half line behind.
        rc = platform::append_whole(file, entry);
    }
    st.logged = true;
    return rc;
}

void log_game(Game& game) {
    const std::int16_t rc = write_log_line(game);
    if (rc != 0 && !game.log_failure_told) game.effects->log_not_written(rc);
    game.log_failure_told = rc != 0;
}

}  // namespace kestrin
