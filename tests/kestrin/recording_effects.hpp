// Test helpers: an effects log and small constructed boards.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "kestrin/game.hpp"
#include "kestrin/statistics.hpp"

namespace kestrin_test {

// Records every effect as a short text; input_pending answers from a
// callback; fatal throws so that a test can see it.
class RecordingEffects : public kestrin::Effects {
public:
    // Each effect is appended as a short text, such as "hide 3" or "tone 500 1 50", that the tests
    // compare literally.
    std::vector<std::string> log;
    std::function<bool()> pending = [] { return false; };
    // When false, the per-tile open, hide and show entries are dropped, along with tones at 10000,
    // the tone played with each tile removal.
    bool record_tiles = true;

    // Deriving from runtime_error lets EXPECT_THROW name this type, and it carries the message
    // passed to fatal.
    struct Fatal : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    void hide_pointer() override { log.push_back("hide_pointer"); }
    void show_pointer() override { log.push_back("show_pointer"); }
    void tone(std::uint16_t hz, std::uint16_t times, std::uint16_t ms) override {
        if (record_tiles || hz != 10000)
            log.push_back("tone " + std::to_string(hz) + " " + std::to_string(times) + " " + std::to_string(ms));
    }
    void clear_button_history() override { log.push_back("clear_buttons"); }
    void flush_keyboard() override { log.push_back("flush_keyboard"); }
    bool input_pending() override { return pending(); }
    void play_new_game_animation() override { log.push_back("animation"); }
    void enable_game_commands() override { log.push_back("enable_commands"); }
    void close_game_frames() override { log.push_back("close_frames"); }
    void show_game_number(std::int32_t n) override { log.push_back("game_number " + std::to_string(n)); }
    void player_name_changed() override { log.push_back("player_name"); }
    void open_tile(int p, std::uint16_t kind) override {
        if (record_tiles) log.push_back("open " + std::to_string(p) + " " + std::to_string(kind));
    }
    void hide_tile(int p) override {
        if (record_tiles) log.push_back("hide " + std::to_string(p));
    }
    void show_tile(int p) override {
        if (record_tiles) log.push_back("show " + std::to_string(p));
    }
    // The two counts are worked out from the game at call time, so "displays 4 2" records the
    // state the display was asked to show.
    void update_displays(const kestrin::Game& g) override {
        log.push_back("displays " + std::to_string(kestrin::tiles_left(g.state)) + " " +
                      std::to_string(kestrin::candidate_pair_count(g.board)));
    }
    void show_message(int p, std::string_view text) override {
        log.push_back("message " + std::to_string(p) + " " + std::string(text));
    }
    void open_congratulation() override { log.push_back("congratulation"); }
    void close_congratulation() override { log.push_back("close_congratulation"); }
    void redo_changed(bool on) override { log.push_back(on ? "redo on" : "redo off"); }
    // The damage flags are added only when the write was damaged, for example "statistics 3 kept
    // aside".
    void statistics_not_saved(const kestrin::StatisticsWrite& w) override {
        log.push_back("statistics " + std::to_string(w.code) +
                      (w.damaged ? (w.kept_aside ? " kept aside" : " damaged") : ""));
    }
    void open_progress_box() override { log.push_back("open_progress"); }
    void close_progress_box() override { log.push_back("close_progress"); }
    void open_level_box(std::uint16_t d) override { log.push_back("open_level " + std::to_string(d)); }
    void show_level_count(std::uint16_t d, int n) override {
        log.push_back("level " + std::to_string(d) + " " + std::to_string(n));
    }
    void close_level_box(std::uint16_t d) override { log.push_back("close_level " + std::to_string(d)); }
    // Throwing here unwinds out of the game call that failed, so the test can inspect the game
    // after the fault.
    [[noreturn]] void fatal(std::string_view message) override { throw Fatal(std::string(message)); }
};

// A board holding only the given (position, kind) tiles.
inline kestrin::Board board_of(std::initializer_list<std::pair<int, int>> tiles) {
    kestrin::Board b;
    // A position given twice keeps the last kind given, narrowed to uint16.
    for (auto [p, kind] : tiles) {
        b.present[static_cast<std::size_t>(p)] = true;
        b.kind[static_cast<std::size_t>(p)] = static_cast<std::uint16_t>(kind);
    }
    return b;
}

// A game on a constructed board whose history lists every absent position,
// so that completion is reached when the given tiles are gone.
inline void set_board(kestrin::Game& game, const kestrin::Board& board) {
    game.board = board;
    game.state.history.clear();
    std::vector<std::uint8_t> absent;
    for (int p = 1; p <= kestrin::kPositions; ++p)
        if (!board.present[static_cast<std::size_t>(p)]) absent.push_back(static_cast<std::uint8_t>(p));
    // Absent positions are paired two at a time in ascending order; with an odd count the last one
    // is left out. A two-tile board has 142 absent positions, which make 71 pairs.
    for (std::size_t i = 0; i + 1 < absent.size(); i += 2)
        EXPECT_TRUE(game.state.history.push_front(absent[i], absent[i + 1]));
    // Marks a started, incomplete, untouched game, so the first removal counts as the first move
    // and the last one completes the game.
    game.state.game_started = true;
    game.state.not_completed = true;
    game.state.untouched = true;
}

// The whole contents of a file ("" when it cannot be read).
inline std::string read_text(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A fresh directory under the build tree for file tests.
inline std::filesystem::path scratch_dir(const std::string& name) {
    auto dir = std::filesystem::path(ZK_BINARY_DIR) / "kestrin_scratch" / name;
    // Anything left from an earlier run is removed, so each test starts with an empty directory.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace kestrin_test
