// The main screen of the tile solitaire: the one record that holds the game
// and every frame of the screen, the rectangles of the table's frames, and
// the small drawing and waiting helpers the screen's commands share.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "graphics/font_record.hpp"
#include "graphics/graph.hpp"
#include "graphics/text_settings.hpp"
#include "kestrin/game.hpp"
#include "kestrin/layout.hpp"
#include "toolkit/frames.hpp"
#include "toolkit/zoom_effects.hpp"

namespace kestrin::screen {

using toolkit::ScreenRect;

// The frames of the table, in the order the start-up opens them.
inline constexpr ScreenRect kBoardRect{134, 40, 483, 297};
inline constexpr ScreenRect kHintRect{450, 270, 474, 290};
inline constexpr ScreenRect kUndoRect{420, 270, 444, 290};
inline constexpr ScreenRect kTilesRect{140, 270, 240, 290};
inline constexpr ScreenRect kMovesRect{250, 270, 350, 290};
inline constexpr ScreenRect kClockRect{5, 25, 60, 45};
inline constexpr ScreenRect kNumberRect{520, 320, 624, 347};
inline constexpr ScreenRect kNameRect{445, 320, 515, 340};
inline constexpr ScreenRect kNewGameRect{15, 285, 52, 340};
inline constexpr ScreenRect kTitleRect{100, 60, 440, 210};
// Boxes opened later.
inline constexpr ScreenRect kHelpRect{15, 25, 624, 334};
inline constexpr ScreenRect kCongratulationRect{100, 80, 490, 225};
inline constexpr ScreenRect kRemoveButtonRect{375, 270, 411, 290};
inline constexpr ScreenRect kPromptRect{400, 250, 560, 332};
inline constexpr ScreenRect kProgressRect{5, 58, 119, 78};

// Levels of the completion search: at most one per pair on the board.
inline constexpr int kMaxLevels = kPairs + 1;

// The stroked font built into the program.
inline constexpr std::uint16_t kTripFont = 1;

struct BoardScreen {
    Game game;
    bool options_loaded = false;
    // The options file was damaged; it was kept aside as "KESTRIN.USR.bad"
    // (when it could not be, it is left as it is and not written over).
    bool options_damaged = false;
    bool options_kept_aside = false;
    bool autostart = false;
    // "  Winnable Games Only" (kept in a file of its own).
    bool winnable_only = false;

    toolkit::Frame* board = nullptr;
    toolkit::Frame* menu_bar = nullptr;
    toolkit::Frame* hint_button = nullptr;
    toolkit::Frame* undo_button = nullptr;
    toolkit::Frame* tiles_box = nullptr;
    toolkit::Frame* moves_box = nullptr;
    toolkit::Frame* clock_box = nullptr;
    toolkit::Frame* number_box = nullptr;
    toolkit::Frame* name_box = nullptr;
    toolkit::Frame* new_game_button = nullptr;
    toolkit::Frame* title_box = nullptr;

    // Frames of the game on the board (above the new-game button).
    std::array<toolkit::Frame*, kPositions + 1> tiles{};
    toolkit::Frame* congratulation = nullptr;
    toolkit::Frame* progress_box = nullptr;
    std::array<toolkit::Frame*, kMaxLevels> level_boxes{};
};

BoardScreen& board_screen();
inline Game& game() { return board_screen().game; }

// The position whose tile frame is f, searching 1 upwards; 0 for none.
int position_of_frame(const toolkit::Frame* f);

// ---- drawing ----

enum class Align : std::uint8_t { LeftTop, CentreTop, CentreCentre };

// Bitmap text in the font and colour; the font, colour and justification in
// force are put back afterwards.
void write_text(int x, int y, std::uint16_t colour, std::string_view text, const graphics::FontRecord& font,
                Align align = Align::LeftTop);
// An embossed label in the built-in stroked font at the size, centred on x
// and hanging from y; the text style goes back to the bitmap font.
void stroked_label(int x, int y, std::uint16_t size, std::uint16_t colour, std::string_view text);
// A shadowed panel over the frame's whole rectangle.
void draw_box_over(const toolkit::Frame* f);

// ---- waiting for the mouse ----

// Each turn is a safe point; between turns the program sleeps until input
// or the next timer tick.  The task supervisor does not run.  A headless
// run whose script is over ends in the wait, as by "Quit"
// (toolkit::wait_for_input; toolkit::wait_for_buttons_up waits for no
// button in the same way).
// Returns the buttons that were down.
std::uint16_t wait_until_button();

// A dialog that hides the pointer while it waits (the game number prompt,
// the name entry) shows it again once the mouse moves, so that the player
// can find the OK button.  Made where the wait begins; poll() on every turn.
class PointerShownOnMove {
public:
    PointerShownOnMove();
    void poll();

private:
    std::int16_t x_, y_;
};

// ---- keys in the keyboard buffer ----

// A key word (scan code high, character low) if one is waiting.
bool key_in_buffer();
std::uint16_t read_buffered_key();

}  // namespace kestrin::screen
