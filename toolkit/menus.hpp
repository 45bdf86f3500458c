// The menu bar and its pull-down menus.  A bar frame across the top of the
// screen holds titles; each title's click area opens a pull-down menu of
// entries, and an entry runs a routine of the program.  Entries can carry a
// check mark, be disabled (drawn blurred, not selectable) and get a new text
// at run time.  Menus are built once at start-up, numbered from 1 in the
// order they are made, and addressed afterwards by their number and the
// entry's number (from 1, separators included).
//
// Layout, with H the line height of the font and D the width of "-":
//   bar         (x1, y1)-(x2, y1 + H + 1); titles written at y1 + 2, each
//               with the click area (x, 1)-(x + width, H)
//   pull-down   W = max width + 2 D margin dashes + 2 wide, E = (H - 1)
//               count + 2 high; entry i's row starts at r = (H - 1)(i - 1),
//               its click area is (1, r + 1)-(W - 1, r + H), its text is at
//               (2 + D margin dashes, 2 + r), a separator is a dotted line
//               at 2 + r + (H - 2) div 2 from x 2 to W - 2
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "graphics/font_record.hpp"
#include "toolkit/click_areas.hpp"
#include "toolkit/frames.hpp"

namespace toolkit {

// An entry's text holds at most this many characters.
inline constexpr std::size_t kMenuTextCapacity = 40;
// The first character of an entry is its check position: the check-mark
// glyph of the bitmap fonts when set, a blank when clear.
inline constexpr char kCheckMark = 30;
// Esc: bound for the time a pull-down is open, so that it closes it.
inline constexpr std::uint16_t kEscKey = 1;
// The message of the fatal end when a title's record is missing.
inline constexpr std::string_view kMenuEventMissing = "Error...Option Menu Event not found.";

// A text of at most 40 characters (longer ones are cut).
struct MenuText {
    std::uint8_t length = 0;
    std::array<char, kMenuTextCapacity> chars{};

    void assign(std::string_view s);
    std::string_view view() const { return {chars.data(), length}; }
};

struct MenuEntry {
    MenuEntry* next = nullptr;
    MenuText text;
    std::uint8_t enabled = 1;
    std::uint16_t colour = 0;  // the style's enabled or disabled colour
    AreaProcedure routine = &none_procedure;
};

struct Menu {
    Menu* next = nullptr;
    std::uint16_t count = 0;
    std::uint16_t max_width = 0;      // widest entry text in pixels
    std::uint16_t margin_dashes = 0;  // length of the last separator added
    const graphics::FontRecord* font = nullptr;
    MenuEntry* first_entry = nullptr;
    MenuEntry* last_entry = nullptr;
};

// One per bar title: the title's click area, its bar, the menu it opens and
// where the menu prefers to open (0..3, see place_pull_down).
struct MenuEvent {
    MenuEvent* next = nullptr;
    ClickArea* title = nullptr;
    Frame* bar = nullptr;
    Menu* menu = nullptr;
    std::uint8_t placement = 1;
};

// --- building ---------------------------------------------------------------

// Appends an empty menu drawn in the font (null: the current font).
Menu* new_menu(const graphics::FontRecord* font);
// Appends an entry (text cut to 40).  The menu's max width grows to the
// text's width in the menu's font; a text beginning with "-" is a separator
// and sets the margin dashes to its length.
void add_menu_entry(Menu* menu, std::string_view text, bool enabled, AreaProcedure routine);

// Setters by menu and entry number; numbers that do not exist are ignored.
void set_menu_check(int menu, int entry, bool on);
void set_menu_enabled(int menu, int entry, bool on);
// Replaces the text and recomputes the max width over all entries
// (separators count 0).
void set_menu_text(int menu, int entry, std::string_view text);

// Opens and draws the bar frame in the current font; titles go on the bar
// opened last.
Frame* open_menu_bar(std::uint16_t x1, std::uint16_t y1, std::uint16_t x2);
// Writes the title after the previous one, with its click area (hover set)
// running pull_down_menu, and registers its menu event.
ClickArea* add_bar_title(std::string_view text, Menu* menu);

// The procedure of every title's click area: opens the title's menu, lets
// the user choose (hovering highlights, the left button chooses, the right
// button drags the pull-down, Esc and the other hot keys close it), runs the
// chosen entry's routine and closes the menu.  A title without a menu event
// ends the program with kMenuEventMissing.
std::uint16_t pull_down_menu(Frame* bar, ClickArea* title);

// Frees every menu, entry and title record (the program closes its menus;
// the bar frame is closed as any frame).
void close_menus();

// --- lookups and layout -------------------------------------------------------

const Menu* menu_list();
// Menu by number (from 1), null when there is none.
Menu* menu_by_number(int number);
// Entry by menu and entry number, null when there is none.
MenuEntry* menu_entry(int menu, int entry);
// The record of a title's click area, null when there is none.
MenuEvent* find_menu_event(const ClickArea* title);
// The bar that titles are added to.
Frame* current_menu_bar();

struct PullDownSize {
    int width = 0;   // W: the frame is W + 1 pixels wide
    int height = 0;  // E
};
PullDownSize pull_down_size(const Menu& menu);

struct PullDownPlace {
    int x = 0, y = 0;
};
// Where a pull-down of the size opens from the title: preference 0 right
// edges aligned below the title, 1 left edges aligned below, 2 right edges
// aligned above, 3 left edges aligned above.  The first of five tries from
// the preference onwards (3 is followed by 0) that lies on the screen is
// taken; otherwise the last one is pushed inside.
PullDownPlace place_pull_down(const Frame& bar, const ClickArea& title, PullDownSize size, int preference);

// The two halves of pull_down_menu without the choosing between them (the
// menu's font current, Esc bound, the title inverted, the pull-down open and
// drawn), for benchmarks and pictures.
struct OpenPullDown {
    MenuEvent* event = nullptr;
    Frame* frame = nullptr;  // the pull-down
    ClickArea* highlighted = nullptr;
    const graphics::FontRecord* saved_font = nullptr;
    bool title_inverted = false;
};
OpenPullDown open_pull_down(Frame* bar, ClickArea* title);
// Closes the pull-down if it is still open, un-inverts the title, withdraws
// Esc and restores the font.
void close_pull_down(OpenPullDown& open);

// Tests: drops every list without freeing (the allocator was restarted).
void forget_menus();

}  // namespace toolkit
