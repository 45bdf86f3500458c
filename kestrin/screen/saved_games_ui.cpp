#include "kestrin/screen/saved_games_ui.hpp"

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "graphics/bitmap_fonts.hpp"
#include "kestrin/saved_game.hpp"
#include "kestrin/screen/board_effects.hpp"
#include "kestrin/screen/board_screen.hpp"
#include "kestrin/screen/dialog_panel.hpp"
#include "platform/clock.hpp"
#include "platform/host_events.hpp"
#include "platform/whole_files.hpp"
#include "toolkit/directory_list.hpp"
#include "toolkit/dispatch.hpp"
#include "toolkit/file_window.hpp"
#include "toolkit/input.hpp"
#include "toolkit/tasks.hpp"

namespace kestrin::screen {

namespace {

constexpr std::int16_t kFileWindowX = 120, kFileWindowY = 75;
// How long the confirmation of a save stays.
constexpr std::uint64_t kSavedBoxMs = 1500;

// The file window on the saved games of the current folder; the name
// chosen, or nothing when the player cancelled.
std::optional<std::string> choose_file() {
    std::string path = toolkit::expand_path("*.sav");
    std::string chosen;
    if (!toolkit::file_window(kFileWindowX, kFileWindowY, path, chosen)) return std::nullopt;
    return chosen;
}

// A box of red lines on the dialog panel, until its OK is clicked.
void show_refusal(std::initializer_list<DialogLine> lines) { show_dialog_box(lines, kRed); }

void show_file_error() {
    show_refusal({{105, "THE FILE THAT YOU HAVE SELECTED"},
                  {117, "IS NOT A VALID KESTRIN"},
                  {129, "SAVED GAME FILE."},
                  {145, "PLEASE SELECT ANOTHER FILE NAME"},
                  {157, "FOR SAVING/LOADING."}});
}

// The file could not be created or written (a full or read-only disk, a
// folder that cannot be written); an older file of the name is unchanged.
void show_write_error() {
    show_refusal({{105, "THE GAME COULD NOT BE SAVED."},
                  {117, "THE FILE COULD NOT BE WRITTEN:"},
                  {129, "THE DISK MAY BE FULL OR THE"},
                  {141, "FOLDER WRITE-PROTECTED."},
                  {157, "ANY OLDER FILE OF THAT NAME"},
                  {169, "IS LEFT AS IT WAS."}});
}

// A saved game is confirmed on the dialog panel for a moment; a click or a
// key ends it sooner (and goes no further).  The clock keeps running.
void show_saved(const std::filesystem::path& file) {
    toolkit::hide_pointer();
    toolkit::Frame* panel = open_dialog_panel();
    const std::string name = file.filename().string();
    write_dialog_lines({{129, "THE GAME IS SAVED IN THE FILE"}, {145, name}}, 0);
    toolkit::show_pointer();
    BoardEffects& fx = board_effects();
    fx.clear_button_history();
    const std::uint64_t end = platform::now_us() + kSavedBoxMs * 1000u;
    for (std::uint64_t now = platform::now_us(); now < end && !fx.input_pending(); now = platform::now_us()) {
        toolkit::run_supervisor_pass();
        platform::wait_host_events(std::min<std::uint64_t>(end - now, 55000));
    }
    toolkit::wait_for_buttons_up(1);
    fx.clear_button_history();
    toolkit::flush_keyboard();
    toolkit::hide_pointer();
    toolkit::frame_close(panel);
    toolkit::show_pointer();
}

// "Forward Play?": true for OK.
bool ask_forward_play() {
    toolkit::hide_pointer();
    toolkit::Frame* panel = open_dialog_panel();
    write_dialog_lines({{105, "Forward play allows a game to"},
                        {117, "resume at the moment of save."},
                        {133, "You may interrupt the actions of"},
                        {145, "forward play by pressing any key or"},
                        {157, "clicking a mouse button."}},
                       0);
    write_text(160, 193, 0, "Forward Play?", graphics::StandardFont);
    toolkit::ClickArea* ok = add_dialog_ok(panel);
    add_dialog_cancel(panel);
    const toolkit::ClickArea* answer = wait_for_dialog_button(panel);
    toolkit::hide_pointer();
    toolkit::frame_close(panel);
    return answer == ok;
}

}  // namespace

std::uint16_t save_game_command(toolkit::Frame*, toolkit::ClickArea*) {
    const std::optional<std::string> chosen = choose_file();
    if (!chosen) return 1;
    switch (kestrin::save_game(game(), *chosen)) {
    case SaveResult::Saved:
        show_saved(save_file_name(*chosen));
        break;
    case SaveResult::NotASavedGame:
        show_file_error();
        break;
    case SaveResult::WriteFailed:
        show_write_error();
        break;
    }
    return 1;
}

std::uint16_t load_game_command(toolkit::Frame*, toolkit::ClickArea*) {
    const std::optional<std::string> chosen = choose_file();
    if (!chosen) return 1;
    // A record this program cannot have written (an odd history, a position
    // out of range, a pair that is not free and alike on the board) is
    // refused whole, like a file that is not a saved game.
    const LoadResult read = read_saved_game(*chosen);
    if (read.error != LoadError::None) {
        show_file_error();
        return 1;
    }
    toolkit::hide_pointer();
    Game& g = game();
    start_saved_game(g, read.saved);
    if (!read.saved.history.empty() && ask_forward_play()) {
        forward_play(g, read.saved.history);
        // The press that stopped it is not a click on the board, also when
        // its release came with it.
        toolkit::wait_for_buttons_up(1);
        toolkit::clear_button_history();
    }
    toolkit::flush_keyboard();
    toolkit::show_pointer();
    return 1;
}

std::uint16_t export_game_command(toolkit::Frame*, toolkit::ClickArea*) {
    const std::optional<std::string> chosen = choose_file();
    if (!chosen) return 1;
    // Only what Load would load goes out as a saved game.
    if (read_saved_game(*chosen).error != LoadError::None) {
        show_file_error();
        return 1;
    }
    const std::filesystem::path file(*chosen);
    const std::vector<std::uint8_t> bytes = platform::read_file_start(file, kSaveRecordSize);
    platform::export_file(file.filename().string(), bytes);
    return 1;
}

std::uint16_t export_all_command(toolkit::Frame*, toolkit::ClickArea*) {
    platform::export_site_storage();
    return 1;
}

std::uint16_t import_games_command(toolkit::Frame*, toolkit::ClickArea*) {
    const platform::ImportSummary s = platform::import_files();
    if (!s.chosen) return 1;
    const std::string taken = s.taken == 0   ? std::string("NOTHING WAS BROUGHT IN.")
                              : s.taken == 1 ? std::string("1 FILE BROUGHT IN:")
                                             : std::to_string(s.taken) + " FILES BROUGHT IN, FIRST:";
    const std::string refused = s.refused == 0 ? std::string() : std::to_string(s.refused) + " REFUSED: NOT A VALID";
    const std::string kept = s.kept == 0 ? std::string() : std::to_string(s.kept) + " LEFT AS THEY WERE.";
    show_dialog_box({{105, taken},
                     {117, s.first_taken},
                     {133, refused},
                     {145, s.refused == 0 ? "" : "KESTRIN SAVED GAME FILE."},
                     {161, kept}},
                    s.taken == 0 ? kRed : std::uint16_t{0});
    return 1;
}

platform::ImportVerdict check_imported_file(std::string_view name, std::span<const std::uint8_t> bytes) {
    const std::string_view ext = name.size() >= 4 ? name.substr(name.size() - 4) : std::string_view{};
    const bool named = ext.size() == 4 && ext[0] == '.' && (ext[1] | 0x20) == 's' && (ext[2] | 0x20) == 'a' &&
                       (ext[3] | 0x20) == 'v';
    if (!named && !has_save_signature(bytes)) return platform::ImportVerdict::Unknown;
    // As Load reads it: the first record of the file.
    const LoadResult read = decode_saved_game(bytes.first(std::min(bytes.size(), kSaveRecordSize)));
    return read.error == LoadError::None ? platform::ImportVerdict::Take : platform::ImportVerdict::Refuse;
}

}  // namespace kestrin::screen
