/*
 * Shows a box of letter cells over the board for the player's name, growing out of the menu it was
 * chosen from, and takes keys into a string until the box's OK button is clicked. The current
 * name, cut to kPlayerNameMax, is drawn in the cells first. take_key checks each key and draws or
 * rubs out one cell through draw_letter, so the string and the cells stay in step. On OK the box
 * shrinks back into the menu, the name goes into the game settings, the name box is redrawn and
 * the options file is written.
 */
#include "kestrin/screen/name_entry.hpp"

#include <string>

#include "graphics/bitmap_fonts.hpp"
#include "graphics/graph.hpp"
#include "graphics/stroked_font.hpp"
#include "graphics/text_settings.hpp"
#include "kestrin/options.hpp"
#include "kestrin/screen/board_effects.hpp"
#include "kestrin/screen/board_screen.hpp"
#include "kestrin/screen/main_screen.hpp"
#include "platform/int16.hpp"
#include "platform/text_entry.hpp"
#include "toolkit/buttons.hpp"
#include "toolkit/dispatch.hpp"
#include "toolkit/drawing_state.hpp"
#include "toolkit/input.hpp"
#include "toolkit/panels_labels.hpp"
#include "toolkit/popups.hpp"

namespace kestrin::screen {

namespace {

using platform::s16;
using platform::u16;

constexpr ScreenRect kNameDialogRect{160, 80, 500, 205};
// Seven letter cells 41 pixels square, 42 apart; the letters are centred
// 5 pixels above the middle of their cells.
constexpr int kFirstCellX = 180, kCellY = 110, kCellSize = 41, kCellStep = 42;
constexpr int kLetterY = 125;
constexpr std::uint16_t kTitleSize = 2, kLetterSize = 4;
constexpr std::uint16_t kTitleColour = 1;

constexpr char kBackspace = 8, kEnter = 13;

// The letter at place i (from 0) in its cell, in the colour.
void draw_letter(toolkit::Frame* box, std::size_t i, char letter, std::uint16_t colour) {
    // The saved state is restored when it goes out of scope, after end_frame_drawing, so the text
    // style, justification and colour set below do not leak out.
    const toolkit::SavedDrawingState saved;
    toolkit::begin_frame_drawing_all(box);
    graphics::SetTextStyle(kTripFont, 0, kLetterSize);
    graphics::SetTextJustify(graphics::kJustifyCentre, graphics::kJustifyCentre);
    graphics::SetDrawColour(colour);
    const char text[1] = {letter};
    // The letter is centred kCellSize / 2 = 20 pixels into cell i, which starts kCellStep * i
    // after the first: for i = 2 that is 180 + 20 + 84 = 284.
    graphics::OutText(s16(kFirstCellX + kCellSize / 2 + kCellStep * static_cast<int>(i)), kLetterY,
                      std::string_view(text, 1));
    toolkit::end_frame_drawing();
}

void beep() { board_effects().tone(4000, 1, 50); }

// One key of the entry: letters and "." are added while there is room,
// Backspace rubs out the last one; Enter closes nothing; the rest beep.
void take_key(toolkit::Frame* box, std::string& entry, std::uint16_t key) {
    // Only the low byte of the key is looked at; a low byte of 0 or 0xE0 marks a function or
    // cursor key, which beeps.
    const auto ch = static_cast<char>(key & 0xFF);
    const bool extended = ch == 0 || static_cast<std::uint8_t>(ch) == 0xE0;
    if (extended) {
        beep();
        return;
    }
    // Lower-case letters are taken as capitals, so the name is stored and drawn in capitals only.
    const char upper = ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
    if ((upper >= 'A' && upper <= 'Z') || upper == '.') {
        if (entry.size() >= kPlayerNameMax) {
            beep();
            return;
        }
        // The letter is drawn in the cell at the current length before it joins the string, so the
        // cell index and the string index agree.
        draw_letter(box, entry.size(), upper, 0);
        entry.push_back(upper);
    } else if (ch == kBackspace) {
        if (entry.empty()) {
            beep();
            return;
        }
        // The last letter is drawn again in colour 15 in its own cell, at size() - 1 while it is
        // still in the string, and then removed.
        draw_letter(box, entry.size() - 1, entry.back(), 15);
        entry.pop_back();
    } else if (ch == kEnter) {
        // Enter never ends the entry; it only beeps on an empty name.
        if (entry.empty()) beep();
    } else {
        beep();
    }
}

}  // namespace

std::uint16_t enter_player_name(toolkit::Frame* frame, toolkit::ClickArea*) {
    toolkit::hide_pointer();
    const ScreenRect& r = kNameDialogRect;
    // The menu the command came from (its pull-down, hidden by now).
    const ScreenRect from = frame != nullptr ? toolkit::frame_rect(frame) : r;
    toolkit::explode_effect(from, r);
    toolkit::Frame* box = toolkit::frame_open(u16(r.x1), u16(r.y1), u16(r.x2), u16(r.y2));
    draw_box_over(box);
    for (int i = 0; i < static_cast<int>(kPlayerNameMax); ++i) {
        const int x = kFirstCellX + kCellStep * i;
        toolkit::draw_box(s16(x), kCellY, s16(x + kCellSize - 1), kCellY + kCellSize - 1);
    }
    stroked_label(330, 85, kTitleSize, kTitleColour, "Please Enter Your Name:");
    write_text(330, 155, 0, "(Maximum of 7 Characters)", graphics::StandardFont, Align::CentreTop);
    toolkit::ClickArea* ok = toolkit::add_label_button(box, 440, 180, "OK", &toolkit::none_procedure);
    // The pointer starts over the OK button, which was placed at 440, 180.
    toolkit::set_pointer_position(450, 190);

    // Keys pressed before the box opened are dropped, so they do not land in the name.
    toolkit::flush_keyboard();
    Game& g = game();
    std::string entry = g.settings.player_name.substr(0, kPlayerNameMax);
    for (std::size_t i = 0; i < entry.size(); ++i) draw_letter(box, i, entry[i], 0);
    PointerShownOnMove pointer;
    {
        // Text entry is asked for only while this scope lasts, that is, while the loop runs.
        const platform::TextEntryWanted typing(platform::TextEntry::Text);
        // The OK button has the none procedure, so its click only ends this loop; at most one
        // buffered key is read per pass.
        while (toolkit::poll_click(box) != ok) {
            pointer.poll();
            if (key_in_buffer()) take_key(box, entry, read_buffered_key());
        }
    }

    toolkit::hide_pointer();
    toolkit::frame_close(box);
    toolkit::implode_effect(from, r);
    // Whatever the cells show is kept, an empty name too, since only OK ends the loop.
    g.settings.player_name = entry;
    draw_name_box();
    toolkit::show_pointer();
    // The name stays in force even if writing the file fails; the failure is only reported in a
    // box.
    write_player_options_or_say_so("THE PLAYER NAME WAS NOT SAVED");
    return 1;
}

}  // namespace kestrin::screen
