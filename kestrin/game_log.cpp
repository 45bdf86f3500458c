#include "kestrin/game_log.hpp"

#include <cstdio>
#include <system_error>

#include "platform/whole_files.hpp"

namespace kestrin {

std::string log_date_text(const LogDate& date) {
    char text[48];
    std::snprintf(text, sizeof text, "%2d/%2d/%2d", date.month, date.day, date.year - 1900);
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

void write_log_line(Game& game) {
    GameState& st = game.state;
    // A game gets at most one line: one cleared, undone and cleared again
    // is not written twice.
    if (game.settings.game_logging && !st.untouched && !st.logged) {
        const std::filesystem::path file = game.directory / kLogFileName;
        std::error_code ec;
        std::string entry;
        if (!std::filesystem::exists(file, ec)) {
            entry = std::string(kLogHeader) + "\r\n" + std::string(66, '-') + "\r\n";
        }
        entry += log_line(game.settings, st, game.today()) + "\r\n";
        // Whole or not at all: a full disk leaves no half line behind.
        platform::append_whole(file, entry);
    }
    st.logged = true;
}

}  // namespace kestrin
