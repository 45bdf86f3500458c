/*
 * Runs one shared help window, whose frame and page live in a function-local HelpWindow.
 * open_page_window stops the ticks, disables the frame on top, zooms a fixed popup out of the
 * clicked area and opens its text area. begin_page wipes the window white, draws the centred title
 * and sets the cursor, font and colour. show_help_page writes a page's text and adds tile pictures
 * on page 2, then add_page_buttons installs LAST and NEXT, which call show_help_page with the page
 * one lower or higher, and CANCEL. close_help resets the state only once the window has really
 * left the stack.
 */
#include "kestrin/screen/help_pages.hpp"

#include <array>
#include <string_view>

#include "graphics/bitmap_font.hpp"
#include "graphics/bitmap_fonts.hpp"
#include "graphics/graph.hpp"
#include "graphics/modes.hpp"
#include "kestrin/layout.hpp"
#include "kestrin/screen/board_screen.hpp"
#include "kestrin/screen/tile_faces.hpp"
#include "platform/int16.hpp"
#include "toolkit/buttons.hpp"
#include "toolkit/buttons_data.hpp"
#include "toolkit/dispatch.hpp"
#include "toolkit/drawing_state.hpp"
#include "toolkit/input.hpp"
#include "toolkit/panels_labels.hpp"
#include "toolkit/popups.hpp"
#include "toolkit/text_output.hpp"
#include "toolkit/widget_style.hpp"

namespace kestrin::screen {

namespace {

using toolkit::ClickArea;
using toolkit::Frame;

using platform::s16;
using platform::u16;

struct HelpPage {
    std::string_view title;
    std::string_view text;   // "\r" starts a new line
};

// Page n is kPages[n-1]. Page 2's text ends in "\r\r", so the cursor stops below it, where the
// tile pictures begin.
constexpr std::array<HelpPage, kHelpPageCount> kPages = {{
    {"Kestrin",
     "Kestrin is a game of solitaire played with the 144 tiles of an old oriental game. The tiles "
     "are shown with their oriental pictures; if you would rather not learn them, the Option menu "
     "offers a set of letters, digits and signs in their place (Alphabet Tiles).\r\r"
     "The 144 tiles, 72 pairs, are stacked in a three-dimensional pyramid of five layers called a "
     "dragon. The object of the game is to take as many pairs of matching tiles off the dragon as "
     "you can, and at best every one of them.\r\r"
     "Only a free tile can be taken. A tile is blocked while another tile lies on top of it, or "
     "while it is held lengthwise between a tile on its left and a tile on its right. A tile with "
     "nothing on top of it and nothing on one of its two sides is free."},
    {"Matching Tiles",
     "It helps to know how often each tile occurs. Most kinds come four times, so when three of a "
     "kind are free you may choose which two to take. The eight single picture tiles match within "
     "their groups: each tile of the first group of four pairs with one tile of the second.\r\r"
     "The (144) tiles are matched as follows:\r\r"},
    {"Playing the Game",
     "Click a free tile with the left mouse button: it starts to blink. Then click the tile that "
     "matches it, and both are taken off the dragon. Clicking the blinking tile again, or an empty "
     "part of the screen, lets it go.\r\r"
     "Go on taking pairs until the dragon is cleared or no matching pair of free tiles is left. "
     "Below the dragon, TILES counts the tiles still on it and MOVES the matching pairs that can be "
     "taken now.\r\r"
     "A board is completed when all of its tiles have been removed."},
    {"Perseverance",
     "Many dragons end with tiles left over, and a few cannot be completed at all; but with "
     "perseverance a great many can. The [!] key takes back the last pair removed, and each further "
     "click backs up one more move; Redo Pair in the Option menu, or Ctrl+Y, takes those pairs once "
     "more, one at a time, until you take another pair. The [?] key finds a matching pair of free "
     "tiles: click it again for the next pair, or click the button beside it to take the pair shown.\r\r"
     "\"Run Tile Completion\" in the Option menu lets the computer try all combinations from the "
     "board as it stands; press any key or click a mouse button to stop it. \"Can This Board Be "
     "Cleared?\" tells whether the dragon can still be completed and how hard the game is, and "
     "\"Back to the Last Clearable Board\" takes pairs back until it can be completed again.\r\r"
     "Every dragon has a game number, shown at the bottom right of the screen. Click the game "
     "number box to enter a known game number and play that dragon again. With Winnable Games Only "
     "in the Option menu, only dragons that can be completed are dealt."},
    {"Options",
     "The settings of the Option menu, the tile set and the player name are saved when you enter "
     "your name with Enter PCUSER Player Name in the File menu, and they are read again the next "
     "time Kestrin starts. Winnable Games Only is remembered as soon as it is switched.\r\r"
     "With Game Logging On, every game is written as one line of the text file KESTRIN.LOG: the "
     "player, the date, the game number, the time taken, the hints (?), the moves taken back (!), "
     "the moves and whether the board was completed. The log can be read in any text editor, or "
     "printed for tournament play.\r\r"
     "Save current Game and Load Game in the File menu keep a game in a file and bring it back. With "
     "Ctrl-Break AutoSave On, stopping Kestrin with Ctrl-Break saves the game on the board in "
     "KESTRIN.SAV. Statistics in the Kestrin menu shows the games you started and cleared, your "
     "times and your runs of cleared games, for each player name."},
}};

// Where the buttons stand, from the window's bottom right corner.
constexpr int kButtonsAbove = 20;
// Each button's left edge is this many pixels left of the window's right edge, all at y2-20. From
// left to right they are CANCEL, LAST and NEXT.
constexpr int kCancelLeft = 160, kLastLeft = 110, kNextLeft = 60;

// Tiles of the picture page: stacks of four 30 pixels apart, the single
// tiles 25 apart.
constexpr int kStackStep = 30, kSingleStep = 25;

// frame is null and page is 0 while the window is closed; begin_page sets page, and close_help
// resets both fields together.
struct HelpWindow {
    Frame* frame = nullptr;
    int page = 0;
};

HelpWindow& help() {
    static HelpWindow window;
    return window;
}

// Text is colour 0 in monochrome modes and colour 9 otherwise.
std::uint16_t text_colour() { return graphics::monochrome_mode() ? 0 : 9; }

// Kinds 1..34 as stacks of four, then the single tiles in their pairs, the
// text cursor taken as a screen point.
void draw_tile_pictures(int cx, int cy) {
    // The pictures always use the Oriental set, whichever tile set the player chose.
    auto face = [](int x, int y, int kind) { draw_tile_face(s16(x), s16(y), kind, TileSet::Oriental); };
    // A stack draws two columns offset by 5 pixels with rows 19 pixels apart, at (x,y), (x,y+19),
    // (x+5,y+5) and (x+5,y+24).
    auto stack = [&](int x, int y, int kind) {
        face(x, y, kind);
        face(x, y + 19, kind);
        face(x + 5, y + 5, kind);
        face(x + 5, y + 24, kind);
    };
    int x = cx;
    for (int kind = 1; kind <= 18; ++kind, x += kStackStep) stack(x, cy + 20, kind);
    x = cx;
    // Sixteen stacks leave x at cx+480, so the singles carry on along the second row at cx+480,
    // +505, +530 and +555. Kinds 35..38 sit at cy+75 and their partners 39..42 below at cy+94.
    for (int kind = 19; kind <= 34; ++kind, x += kStackStep) stack(x, cy + 75, kind);
    for (int kind = 35; kind <= 38; ++kind, x += kSingleStep) {
        face(x, cy + 75, kind);
        face(x, cy + 94, kind + 4);
    }
}

std::uint16_t last_page_click(Frame* f, ClickArea* a) {
    // The page turns only when press_feedback_on_area returns true. LAST exists only from page 2
    // on, so page - 1 stays at least 1.
    if (toolkit::press_feedback_on_area(f, a)) show_help_page(help().page - 1);
    return 1;
}

std::uint16_t next_page_click(Frame* f, ClickArea* a) {
    if (toolkit::press_feedback_on_area(f, a)) show_help_page(help().page + 1);
    return 1;
}

// CANCEL: the window zooms back (the pop-up's close procedure, which asks
// for the press itself), the frames below react again and the clock goes on.
std::uint16_t close_help(Frame* f, ClickArea* a) {
    toolkit::close_popup_to_area(f, a);
    if (toolkit::frame_on_stack(f)) return 1;   // the press ended elsewhere
    toolkit::close_text_area(f);
    // After the reset, help_page_shown returns 0 and open_page_window may open the window again.
    help() = HelpWindow{};
    // This turns the ticks back on; open_page_window turned them off.
    toolkit::set_ticks_enabled(true);
    return 1;
}

}  // namespace

int help_page_shown() { return help().page; }

Frame* open_page_window(Frame* frame, ClickArea* area) {
    // A second open is refused while the window exists, and open_help then shows nothing.
    if (help().frame != nullptr) return nullptr;
    toolkit::set_ticks_enabled(false);
    // This runs before the popup opens, so stack_top is still the frame under the new window.
    toolkit::frames_disable(toolkit::stack_top());
    const ScreenRect& r = kHelpRect;
    Frame* window = toolkit::open_popup_from_area(frame, area, u16(r.x1), u16(r.y1), u16(r.x2), u16(r.y2));
    // The tile pictures stand at fixed points of the screen.
    toolkit::frame_set_movable(window, false);
    help().frame = window;
    // The text area's start at 20,30 is the same point begin_page moves the cursor to for each
    // page.
    toolkit::open_text_area(window, 20, 30, s16(r.x2 - r.x1 - 30), s16(r.y2 - r.y1 - 5));
    return window;
}

Frame* begin_page(int n, std::string_view title) {
    Frame* f = help().frame;
    help().page = n;
    toolkit::begin_frame_drawing_all(f);
    // The style's box colours are saved so the white wipe leaves the style as it was.
    const std::uint16_t box = toolkit::widget_style().box_colour, border = toolkit::widget_style().box_border_colour;
    toolkit::set_box_colour(15);
    toolkit::set_box_border_colour(0);
    draw_box_over(f);
    toolkit::set_box_colour(box);
    toolkit::set_box_border_colour(border);
    // The title is centred on x1 + (x2-x1+1)/2. For example, x1 100 and x2 499 give x 300, placed
    // 5 pixels below the top.
    stroked_label(f->x1 + (f->x2 - f->x1 + 1) / 2, f->y1 + 5, 2, 2, title);
    toolkit::end_frame_drawing();

    toolkit::set_text_cursor(f, 20, 30);
    graphics::SetBitmapFont(&graphics::ItalicFont);
    graphics::SetDrawColour(text_colour());
    return f;
}

void add_page_buttons(bool last, bool next) {
    Frame* f = help().frame;
    toolkit::begin_frame_drawing_all(f);
    // This runs on every page turn, clearing the earlier page's buttons before this set is added.
    toolkit::remove_click_areas(f, nullptr);
    graphics::SetBitmapFont(&graphics::SmallFont);
    const int y = f->y2 - kButtonsAbove;
    if (last) toolkit::add_label_button(f, s16(f->x2 - kLastLeft), s16(y), "LAST", &last_page_click);
    toolkit::add_image_button(f, s16(f->x2 - kCancelLeft), s16(y), toolkit::pictures::button_cancel, &close_help);
    if (next) toolkit::add_label_button(f, s16(f->x2 - kNextLeft), s16(y), "NEXT", &next_page_click);
    toolkit::end_frame_drawing();
}

std::uint16_t open_help(Frame* frame, ClickArea* area) {
    // A page is drawn only when the window was newly opened here.
    if (open_page_window(frame, area) != nullptr) show_help_page(1);
    return 1;
}

void show_help_page(int n) {
    // Nothing happens without an open window or for a page outside 1..kHelpPageCount.
    if (help().frame == nullptr || n < 1 || n > kHelpPageCount) return;
    const HelpPage& page = kPages[static_cast<std::size_t>(n - 1)];
    // The saved state covers the font and colour that begin_page sets, as well as the small font
    // of the buttons.
    const toolkit::SavedDrawingState saved;
    Frame* f = begin_page(n, page.title);
    toolkit::write_text(f, page.text);
    if (n == 2) {
        toolkit::begin_frame_drawing_all(f);
        // The pictures start where the page text left the cursor.
        draw_tile_pictures(toolkit::text_cursor_x(f), toolkit::text_cursor_y(f));
        toolkit::end_frame_drawing();
    }
    // For example, page 1 gets NEXT only, page 5 gets LAST only, and pages 2..4 get both; CANCEL
    // comes every time.
    add_page_buttons(n > 1, n < kHelpPageCount);
}

}  // namespace kestrin::screen
