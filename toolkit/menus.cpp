/*
 * Builds menus and a menu bar, and runs the pull-down menus opened from the bar's titles. new_menu
 * and add_menu_entry keep a list of menus, each with a linked list of entries, and track the
 * widest label and the dash margin that size the pull-down. open_menu_bar draws the bar, and
 * add_bar_title places titles left to right, each with a click area whose procedure is
 * pull_down_menu and a MenuEvent record tying the title to its bar and menu. pull_down_menu opens
 * the pull-down (menu font, Escape binding, inverted title, frame) and reads pointer and keys
 * until a choice, a close or a bound key ends it; close_pull_down then puts everything back. The
 * four globals below are shared by all of these: close_menus frees the records, while forget_menus
 * only drops them.
 */
#include "toolkit/menus.hpp"

#include <algorithm>

#include "graphics/bitmap_font.hpp"
#include "graphics/driver.hpp"
#include "graphics/graph.hpp"
#include "graphics/modes.hpp"
#include "graphics/text_settings.hpp"
#include "platform/clock.hpp"
#include "platform/keyboard_map.hpp"
#include "platform/int16.hpp"
#include "toolkit/dispatch.hpp"
#include "toolkit/hot_keys.hpp"
#include "toolkit/input.hpp"
#include "toolkit/panels_labels.hpp"
#include "toolkit/records.hpp"
#include "toolkit/tasks.hpp"
#include "toolkit/widget_style.hpp"

namespace toolkit {
namespace {

// Menus in creation order; menu_by_number counts along this list from 1.
Menu* g_menus = nullptr;
// MenuEvent records in the order titles were added; add_bar_title scans them to put the next title
// after the last one on the same bar.
MenuEvent* g_events = nullptr;
// The bar opened last; add_bar_title adds titles only to it, and only while it is still on the
// frame stack.
Frame* g_bar = nullptr;
// The title whose menu Escape closed while the pointer was on it: resting
// there does not open it again.
const ClickArea* g_escaped_title = nullptr;

using platform::s16;
using platform::u16;

// The draw colour and the justification as they were, and text placed by
// its top-left corner meanwhile.
class TextDrawing {
public:
    // Colour and text settings are saved before the justification changes, so the destructor
    // restores both; the class cannot be copied, so the restore happens exactly once.
    TextDrawing() : colour_(graphics::GetDrawColour()), settings_(graphics::GetTextSettings()) {
        graphics::SetTextJustify(graphics::kJustifyLeft, graphics::kJustifyTop);
    }
    ~TextDrawing() {
        graphics::SetTextJustify(settings_.horizontal, settings_.vertical);
        graphics::SetDrawColour(colour_);
    }
    TextDrawing(const TextDrawing&) = delete;
    TextDrawing& operator=(const TextDrawing&) = delete;

private:
    std::uint16_t colour_;
    graphics::TextSettings settings_;
};

// A font made current for a measurement and put back afterwards.
class FontInUse {
public:
    // The previous font is saved before the switch and restored by the destructor, even on an
    // early return.
    explicit FontInUse(const graphics::FontRecord* font) : saved_(graphics::current_bitmap_font()) {
        graphics::SetBitmapFont(font);
    }
    ~FontInUse() { graphics::SetBitmapFont(saved_); }
    FontInUse(const FontInUse&) = delete;
    FontInUse& operator=(const FontInUse&) = delete;

private:
    const graphics::FontRecord* saved_;
};

// Any label beginning with '-' is a separator; an empty label is not.
bool is_separator(std::string_view text) { return !text.empty() && text.front() == '-'; }

std::uint16_t width_in(const graphics::FontRecord* font, std::string_view text) {
    FontInUse use(font);
    return graphics::TextWidth(text);
}

std::uint16_t entry_colour(bool enabled) {
    return enabled ? menu_style().enabled_colour : menu_style().disabled_colour;
}

// Titles and entries: embossed when the style says so.
void write_menu_text(int x, int y, std::uint16_t colour, std::string_view text) {
    if (menu_style().embossed != 0) {
        draw_label(s16(x), s16(y), colour, text);
    } else {
        graphics::SetDrawColour(colour);
        graphics::OutTextBitmap(s16(x), s16(y), text);
    }
}

// A frame with a nonzero disabled_count counts as no frame, so hot-key lookups and the
// escaped-title check treat it as empty screen.
Frame* enabled_frame_at(std::int16_t x, std::int16_t y) {
    Frame* f = frame_at(x, y);
    return f != nullptr && f->disabled_count != 0 ? nullptr : f;
}

// Opens the pull-down at the place and draws its entries, each row with
// its click area (active only for enabled entries).  The menu's font is
// current.
Frame* draw_pull_down(const Menu& menu, PullDownPlace at, Frame* bar) {
    const MenuStyle& style = menu_style();
    // These are measured in the current font, which the caller has already made the menu's font.
    const int h = graphics::FontHeight(), dash = graphics::CharWidth('-');
    const PullDownSize size = pull_down_size(menu);
    // The frame's size comes from pull_down_size. For example, with a line height of 14 and three
    // entries, the height is 13*3+2 = 41 and the rows begin at 0, 13 and 26.
    const int x1 = at.x, y1 = at.y, x2 = at.x + size.width, y2 = at.y + size.height;
    Frame* f = frame_open(u16(x1), u16(y1), u16(x2), u16(y2));
    f->parent = bar;
    begin_frame_drawing_all(f);
    {
        TextDrawing text;
        graphics::SetFillStyle(style.fill_style, style.fill_colour);
        graphics::FillBar(s16(x1), s16(y1), s16(x2), s16(y2));
        graphics::SetDrawColour(style.line_colour);
        graphics::Rectangle(s16(x1), s16(y1), s16(x2), s16(y2));
        // Separators are dotted: three pixels on, one off.
        graphics::SetLinePattern(0xEE);
        int row = 0;
        // Rows step by h-1, so neighbouring rows share one border line.
        for (const MenuEntry* e = menu.first_entry; e != nullptr; e = e->next, row += h - 1) {
            // Every entry gets a click area, separators included, so area_at finds rows by
            // position; a disabled entry's area is inactive.
            define_click_area(f, 1, u16(row + 1), u16(size.width - 1), u16(row + h), e->enabled != 0, e->routine,
                              false);
            const std::string_view label = e->text.view();
            if (is_separator(label)) {
                // The line is centred in the row. With h 14 and row 13, it is drawn at y1+2+13+6.
                const int y = y1 + 2 + row + (h - 2) / 2;
                graphics::DrawLine(s16(x1 + 2), s16(y), s16(x2 - 2), s16(y), e->colour);
            } else {
                // A disabled entry is blurred: every other glyph row moved right.
                graphics::set_shifted_row_seed(e->enabled != 0 ? 0 : 1);
                // The text is indented by margin_dashes dash widths, where margin_dashes is the
                // length of the last separator label added.
                write_menu_text(x1 + 2 + dash * menu.margin_dashes, y1 + 2 + row, e->colour, label);
                // The seed goes back to 0 so that later text is not blurred.
                graphics::set_shifted_row_seed(0);
            }
        }
        // The solid line pattern is restored before the text settings are restored.
        graphics::SetLinePattern(0xFF);
    }
    end_frame_drawing();
    return f;
}

// Moves the entry highlight to the area (null: none).
void highlight(OpenPullDown& open, ClickArea* area) {
    // Only a change inverts anything: repeated readings over the same entry do nothing, and a move
    // inverts the new area and the old one in a single call.
    if (area != open.highlighted) {
        invert_click_areas(open.frame, area, open.highlighted);
        open.highlighted = area;
    }
}

void close_frame(OpenPullDown& open) {
    // An entry's routine may already have closed this frame, so it is closed only while it is
    // still on the stack.
    if (open.frame != nullptr && frame_on_stack(open.frame)) {
        frame_close(open.frame);
    }
    open.frame = nullptr;
    open.highlighted = nullptr;
}

void restore_title(OpenPullDown& open) {
    // The flag keeps the toggle-style inversion from being undone twice, which would invert the
    // title again.
    if (open.title_inverted) {
        invert_click_areas(open.event->bar, open.event->title, nullptr);
        open.title_inverted = false;
    }
}

// A press on the pull-down is used up: what lies under it once it is gone
// does not see it as a click of its own.
void wait_for_release() {
    // Each pass reads the pointer, runs the supervisor and waits for input, until no button is
    // down.
    for (;;) {
        if (read_pointer().buttons == 0) {
            return;
        }
        run_supervisor_pass();
        wait_for_input();
    }
}

// A hot key closes the menu and then runs as in the event step.
void close_for_key(OpenPullDown& open, const HotKeyBinding& binding, std::uint16_t key) {
    // The menu and the title are restored first, so the hot key acts on the screen as it looks
    // without the menu, with the frame and area taken from the pointer as in the event step.
    close_frame(open);
    restore_title(open);
    const PointerReading pr = read_pointer();
    Frame* f = enabled_frame_at(pr.x, pr.y);
    dispatch_settings().last_key = key;
    call_hot_key(binding, f, f != nullptr ? area_at(f, pr.x, pr.y) : nullptr);
    // The key and any clicks already taken are dropped, so the event step does not see them a
    // second time.
    flush_key_queue();
    clear_button_history();
}

// The left button over the pull-down: the entry under the pointer (if it is
// enabled) runs.  The stamp tells afterwards whether the pull-down and the
// bar are still the ones of this menu.
void choose(OpenPullDown& open, ClickArea* entry) {
    Frame* bar = open.event->bar;
    Frame* pull_down = open.frame;
    if (menu_style().hide_before_run != 0) {
        frame_hide(pull_down);
    }
    // The stamp is the BIOS tick count, truncated to 32 bits. If the routine closes the bar or
    // gives it a new stamp, the title is left as it is; the pull-down is closed only while it
    // still carries this stamp.
    const auto stamp = static_cast<std::uint32_t>(platform::bios_ticks());
    pull_down->stamp = stamp;
    bar->stamp = stamp;
    wait_for_release();
    // The entry is null when the pointer is on no row, such as the border; none_procedure marks an
    // entry that does nothing.
    if (entry != nullptr && entry->procedure != &none_procedure) {
        entry->procedure(pull_down, entry);
    }
    if (!frame_on_stack(bar) || bar->stamp != stamp) {
        open.title_inverted = false;  // leave the title alone
    }
    if (frame_on_stack(pull_down) && pull_down->stamp == stamp) {
        frame_close(pull_down);
    }
    open.frame = nullptr;
    open.highlighted = nullptr;
}

}  // namespace

void MenuText::assign(std::string_view s) {
    // Text is cut to kMenuTextCapacity characters, and the length fits the 8-bit field.
    length = static_cast<std::uint8_t>(std::min(s.size(), kMenuTextCapacity));
    std::copy_n(s.begin(), length, chars.begin());
}

// --- building ---------------------------------------------------------------

Menu* new_menu(const graphics::FontRecord* font) {
    auto* m = make_record<Menu>();
    // A null font means the font that is current now, kept for every later measurement of this
    // menu.
    m->font = font != nullptr ? font : graphics::current_bitmap_font();
    // Menus are appended at the tail, so menu numbers follow creation order.
    Menu** at = &g_menus;
    while (*at != nullptr) at = &(*at)->next;
    *at = m;
    return m;
}

void add_menu_entry(Menu* menu, std::string_view text, bool enabled, AreaProcedure routine) {
    if (menu == nullptr) {
        return;
    }
    auto* e = make_record<MenuEntry>();
    e->text.assign(text);
    e->enabled = enabled ? 1 : 0;
    e->colour = entry_colour(enabled);
    // A null routine becomes none_procedure, which choose compares against before calling.
    e->routine = routine != nullptr ? routine : &none_procedure;
    if (menu->last_entry != nullptr) {
        menu->last_entry->next = e;
    } else {
        menu->first_entry = e;
    }
    menu->last_entry = e;
    ++menu->count;
    const std::string_view label = e->text.view();
    // The width is measured in the menu's own font, whatever font is current.
    menu->max_width = std::max(menu->max_width, width_in(menu->font, label));
    if (is_separator(label)) {
        // For example, a "---" separator sets the margin to 3, which indents every label by three
        // dash widths and widens the pull-down by six.
        menu->margin_dashes = e->text.length;
    }
}

void set_menu_check(int menu, int entry, bool on) {
    MenuEntry* e = menu_entry(menu, entry);
    if (e != nullptr && e->text.length > 0) {
        // The check mark replaces the first character, so labels need a leading placeholder; empty
        // labels stay as they are.
        e->text.chars[0] = on ? kCheckMark : ' ';
    }
}

void set_menu_enabled(int menu, int entry, bool on) {
    if (MenuEntry* e = menu_entry(menu, entry)) {
        e->enabled = on ? 1 : 0;
        e->colour = entry_colour(on);
    }
}

void set_menu_text(int menu, int entry, std::string_view text) {
    MenuEntry* e = menu_entry(menu, entry);
    if (e == nullptr) {
        return;
    }
    e->text.assign(text);
    // m cannot be null here, because menu_entry found an entry in it. The width is recomputed in
    // the menu's font, separators skipped.
    Menu* m = menu_by_number(menu);
    FontInUse use(m->font);
    m->max_width = 0;
    for (const MenuEntry* x = m->first_entry; x != nullptr; x = x->next) {
        if (!is_separator(x->text.view())) {
            m->max_width = std::max(m->max_width, graphics::TextWidth(x->text.view()));
        }
    }
}

Frame* open_menu_bar(std::uint16_t x1, std::uint16_t y1, std::uint16_t x2) {
    const MenuStyle& style = menu_style();
    const int h = graphics::FontHeight();
    // The bar is h+2 pixels tall: the fill reaches y1+h and the line below it sits at y1+h+1.
    Frame* bar = frame_open(x1, y1, x2, u16(y1 + h + 1));
    begin_frame_drawing_all(bar);
    {
        TextDrawing text;
        graphics::SetFillStyle(style.fill_style, style.fill_colour);
        graphics::FillBar(s16(x1), s16(y1), s16(x2), s16(y1 + h));
        if (style.draw_bar_outline != 0) {
            graphics::SetDrawColour(style.bar_outline_colour);
            graphics::Rectangle(s16(x1), s16(y1), s16(x2), s16(y1 + h));
        }
        graphics::DrawLine(s16(x1), s16(y1 + h + 1), s16(x2), s16(y1 + h + 1), style.line_colour);
    }
    end_frame_drawing();
    g_bar = bar;
    return bar;
}

ClickArea* add_bar_title(std::string_view text, Menu* menu) {
    Frame* bar = g_bar;
    if (bar == nullptr || !frame_on_stack(bar)) {
        return nullptr;
    }
    // The title starts at the style's first_title_x, or one pixel past the right edge of the last
    // title on this bar.
    int x = menu_style().first_title_x;
    for (const MenuEvent* e = g_events; e != nullptr; e = e->next) {
        if (e->bar == bar) x = e->title->ax2 + 1;
    }
    const int h = graphics::FontHeight();
    const int w = graphics::TextWidth(text);
    begin_frame_drawing_all(bar);
    {
        TextDrawing drawing;
        write_menu_text(bar->x1 + x, bar->y1 + 2, menu_style().title_colour, text);
    }
    end_frame_drawing();
    // The area is relative to the bar and as wide as the text, and pressing on it runs
    // pull_down_menu.
    ClickArea* area = define_click_area(bar, u16(x), 1, u16(x + w), u16(h), true, &pull_down_menu, true);
    auto* ev = make_record<MenuEvent>();
    ev->title = area;
    ev->bar = bar;
    ev->menu = menu;
    // Placement 1 puts the pull-down below the title, with its left edge two pixels left of the
    // title (see place_pull_down).
    ev->placement = 1;
    MenuEvent** at = &g_events;
    while (*at != nullptr) at = &(*at)->next;
    *at = ev;
    return area;
}

// --- the pull-down --------------------------------------------------------------

OpenPullDown open_pull_down(Frame* bar, ClickArea* title) {
    OpenPullDown open;
    open.event = find_menu_event(title);
    if (open.event == nullptr || open.event->menu == nullptr) {
        // A title without a record or without a menu is a fatal graphics error.
        graphics::FatalGraphicsError(kMenuEventMissing);
    }
    (void)bar;  // the title's record names its bar
    const Menu& menu = *open.event->menu;
    // The menu font stays current while the pull-down is open, so drawing and sizing agree;
    // close_pull_down restores the saved font.
    open.saved_font = graphics::current_bitmap_font();
    graphics::SetBitmapFont(menu.font);
    const PullDownPlace at = place_pull_down(*open.event->bar, *title, pull_down_size(menu), open.event->placement);
    // Escape gets a do-nothing binding, so find_hot_key finds it and it closes the menu;
    // close_pull_down removes the binding.
    bind_hot_key(nullptr, nullptr, kEscKey, false, &none_procedure);
    invert_click_areas(open.event->bar, title, nullptr);
    open.title_inverted = true;
    open.frame = draw_pull_down(menu, at, open.event->bar);
    return open;
}

void close_pull_down(OpenPullDown& open) {
    close_frame(open);
    restore_title(open);
    unbind_hot_key(nullptr, kEscKey, &none_procedure);
    graphics::SetBitmapFont(open.saved_font);
}

// After Escape the pointer may still rest on the title: with the bar's
// popdown the menu would open again at once.  It stays closed until the
// pointer leaves the title (false) or the left button goes down on it
// (true); a key, or a script that is over, hands back to the event loop
// (false) and the wait goes on at the next pass.
bool pressed_on_escaped_title(Frame* bar, const ClickArea* title) {
    for (;;) {
        const PointerReading pr = read_pointer();
        run_supervisor_pass();
        // Leaving the bar or the title ends the wait and clears the mark.
        if (enabled_frame_at(pr.x, pr.y) != bar || area_at(bar, pr.x, pr.y) != title) {
            g_escaped_title = nullptr;
            return false;
        }
        // Only the left button alone counts as a press on the title.
        if (pr.buttons == kLeftButton) {
            g_escaped_title = nullptr;
            return true;
        }
        // The function returns without blocking, so the event loop can take the key or end the
        // run.
        if (key_waiting() || platform::bios_key_available() || input_script_over()) return false;
        wait_for_input();
    }
}

std::uint16_t pull_down_menu(Frame* bar, ClickArea* title) {
    // If the wait ends without a press, the menu stays closed and 1 is returned as usual.
    if (title == g_escaped_title && !pressed_on_escaped_title(bar, title)) return 1;
    OpenPullDown open = open_pull_down(bar, title);
    // The bar is taken from the title's record rather than from the argument.
    bar = open.event->bar;
    for (bool done = false; !done;) {
        const PointerReading pr = read_pointer();
        run_supervisor_pass();
        if (key_waiting()) {
            // A key with a binding closes the menu; one without is dropped.
            const std::uint16_t key = next_queued_key();
            // The lookup uses the frame under the pointer, as the event step would; unbound keys
            // are consumed and ignored.
            if (const HotKeyBinding* b = find_hot_key(enabled_frame_at(pr.x, pr.y), key)) {
                close_for_key(open, *b, key);
                // Escape marks the title, so the pointer resting on it does not reopen the menu.
                if (key == kEscKey) g_escaped_title = title;
                done = true;
            }
            continue;
        }
        const bool left = (pr.buttons & kLeftButton) != 0;
        Frame* under = frame_at(pr.x, pr.y);
        if (under != nullptr && under == open.frame) {
            // With only the right button down over the pull-down, it is dragged rather than chosen
            // from.
            if (pr.buttons == kRightButton) {
                drag_frame(pr.x, pr.y);
                continue;
            }
            ClickArea* entry = area_at(open.frame, pr.x, pr.y);
            highlight(open, entry);
            if (left) {
                choose(open, entry);
                done = true;
            }
        } else if (under != nullptr && under == bar) {
            highlight(open, nullptr);
            ClickArea* other = area_at(bar, pr.x, pr.y);
            // On another title only the frame closes: the button stays down, and close_pull_down
            // restores this title.
            if (other != nullptr && other != title) {
                // Another title: its own menu opens on the next event step.
                close_frame(open);
                done = true;
            } else if (other == nullptr && left) {
                close_frame(open);
                done = true;
            }
        } else {
            // A press outside the menu closes it and stays down for the
            // event step: what lies under the pointer sees it as usual.
            highlight(open, nullptr);
            if (left) {
                close_frame(open);
                done = true;
            }
        }
        if (!done) {
            // The loop waits only when it goes round again.
            wait_for_input();
        }
    }
    close_pull_down(open);
    return 1;
}

void close_menus() {
    // Entries are freed before their menu, then the event records. Click areas belong to the
    // frames and are not freed here.
    while (g_menus != nullptr) {
        Menu* m = g_menus;
        g_menus = m->next;
        while (m->first_entry != nullptr) {
            MenuEntry* e = m->first_entry;
            m->first_entry = e->next;
            free_record(e);
        }
        free_record(m);
    }
    while (g_events != nullptr) {
        MenuEvent* e = g_events;
        g_events = e->next;
        free_record(e);
    }
    g_bar = nullptr;
    g_escaped_title = nullptr;
}

void forget_menus() {
    // The lists are dropped without freeing their records.
    g_menus = nullptr;
    g_events = nullptr;
    g_bar = nullptr;
    g_escaped_title = nullptr;
}

// --- lookups and layout ---------------------------------------------------------

const Menu* menu_list() { return g_menus; }

Menu* menu_by_number(int number) {
    Menu* m = g_menus;
    // A number below 1, or past the last menu, gives null.
    for (int i = 1; m != nullptr && i < number; ++i) m = m->next;
    return number >= 1 ? m : nullptr;
}

MenuEntry* menu_entry(int menu, int entry) {
    const Menu* m = menu_by_number(menu);
    if (m == nullptr || entry < 1) {
        return nullptr;
    }
    MenuEntry* e = m->first_entry;
    for (int i = 1; e != nullptr && i < entry; ++i) e = e->next;
    return e;
}

MenuEvent* find_menu_event(const ClickArea* title) {
    for (MenuEvent* e = g_events; e != nullptr; e = e->next) {
        if (e->title == title) return e;
    }
    return nullptr;
}

Frame* current_menu_bar() { return g_bar; }

PullDownSize pull_down_size(const Menu& menu) {
    const graphics::FontRecord* font = menu.font;
    const int h = font != nullptr ? font->line_height() : 0;
    const int dash = font != nullptr ? font->advance('-') : 0;
    // The pull-down is width max_width + 2*dash*margin_dashes + 2. For example, a width of 80, a
    // dash of 8 and a margin of 2 give 114.
    return {menu.max_width + 2 * dash * menu.margin_dashes + 2, (h - 1) * menu.count + 2};
}

PullDownPlace place_pull_down(const Frame& bar, const ClickArea& title, PullDownSize size, int preference) {
    const int last_x = graphics::GetMaxX(), last_y = graphics::GetMaxY();
    const int w = size.width, e = size.height;
    auto place = [&](int p) {
        PullDownPlace at;
        // Places 0 and 2 end two pixels past the title's right edge, and 1 and 3 start two pixels
        // left of its left edge; places 0 and 1 open below the title, and 2 and 3 above it.
        at.x = (p == 0 || p == 2) ? bar.x1 + title.ax2 - w + 2 : bar.x1 + title.ax1 - 2;
        at.y = p < 2 ? bar.y1 + title.ay2 + 1 : bar.y1 + title.ay1 - e - 1;
        return at;
    };
    auto on_screen = [&](PullDownPlace at) {
        return at.x >= 0 && at.y >= 0 && at.x + w <= last_x && at.y + e <= last_y;
    };
    // The preference wraps into 0..3, even when negative: -1 becomes 3.
    int p = ((preference % 4) + 4) % 4;
    PullDownPlace at;
    // Five tries cover all four places and come back to the preferred one, so that place is the
    // one clamped when none fits.
    for (int tries = 0; tries < 5; ++tries, p = (p + 1) % 4) {
        at = place(p);
        if (on_screen(at)) {
            return at;
        }
    }
    // The place is pushed back onto the screen with a two-pixel margin, and it keeps to 0 when the
    // pull-down is larger than the screen.
    if (at.x + w > last_x) at.x = last_x - w - 2;
    if (at.x < 0) at.x = 0;
    if (at.y + e > last_y) at.y = last_y - e - 2;
    if (at.y < 0) at.y = 0;
    return at;
}

}  // namespace toolkit
