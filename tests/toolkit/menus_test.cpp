/*
 * Tests the toolkit's menu bar and pull-down menus on colour and mono screens. It covers building
 * menus, the setters addressed by menu and entry number, where pull-downs are placed, the pixels
 * they draw, and choosing with the pointer and keys. The fixture opens a desk frame with a click
 * area over all of it, puts three menus on a bar across the top, and adds a task, `look`, that
 * records every pull-down it finds on top of the frame stack into g_seen. Entry routines record
 * what they saw into g_runs. Interaction tests queue timed input with script_from_now, then drive
 * the event loop with run_for_ms and check both records.
 */
#include "toolkit/menus.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "graphics/bitmap_font.hpp"
#include "graphics/bitmap_fonts.hpp"
#include "graphics/driver.hpp"
#include "platform/clock.hpp"
#include "platform/input_script.hpp"
#include "platform/scripted_events.hpp"
#include "toolkit/dispatch.hpp"
#include "toolkit/panels_labels.hpp"
#include "toolkit/tasks.hpp"
#include "widget_screen.hpp"

namespace {

using toolkit::ClickArea;
using toolkit::Frame;
using widget_test::Screen;

// --- what the routines saw -----------------------------------------------------

struct RoutineCall {
    // The routine that ran, as its template argument: 99 is the desk's area, 30 any enabled Option
    // entry, 9 the F9 hot key.
    int who;
    Frame* frame;
    std::int16_t area_id;
    // Whether the frame was shown at call time; choosing an entry expects false here, because the
    // pull-down is hidden before its routine runs.
    bool frame_visible;
    // Whether the frame was still on the frame stack during the call.
    bool frame_on_stack;
    // Pointer buttons held during the call; 0 shows the routine ran after the release.
    std::uint16_t buttons;
    std::uint16_t last_key;
};
// Calls in the order they happened; SetUp clears it, and looping tests clear it per case.
std::vector<RoutineCall> g_runs;

// One instantiation per Who value, so every routine has its own address and the record tells which
// one was called.
template <int Who>
std::uint16_t routine(Frame* f, ClickArea* a) {
    // A null area records id 0, and a null frame counts as not visible.
    g_runs.push_back({Who, f, a != nullptr ? a->id : std::int16_t{0}, f != nullptr && f->visible != 0,
                      toolkit::frame_on_stack(f), toolkit::pointer_state().buttons,
                      toolkit::dispatch_settings().last_key});
    return 1;
}

// The pull-downs seen open, in order (a task looks every tick).
struct Seen {
    int x1, y1, x2, y2;
    // The defaulted equality lets the tests compare whole vectors of Seen and lets look drop
    // repeats.
    bool operator==(const Seen&) const = default;
};
std::vector<Seen> g_seen;
// The parent that marks a frame as this bar's pull-down; tests that open another bar point it
// there.
Frame* g_bar = nullptr;
// The end of the current run in virtual microseconds; look also uses it as a hang guard.
std::uint64_t g_deadline = 0;

// A task callback; both arguments are unused.
std::uint16_t look(std::uint32_t, std::uint32_t) {
    Frame* t = toolkit::stack_top();
    // Only a visible top frame whose parent is the bar counts, so the bar and the desk are never
    // recorded.
    if (t != nullptr && t->visible != 0 && t->parent == g_bar && t != g_bar) {
        const Seen s{t->x1, t->y1, t->x2, t->y2};
        // look runs on every tick, so repeats are dropped and each opening is listed once. A menu
        // closed and reopened in the same place also counts once, because nothing else is recorded
        // in between; tests that reopen a menu clear g_seen first.
        if (g_seen.empty() || !(g_seen.back() == s)) g_seen.push_back(s);
    }
    // 2000000 µs is 2 s past the run's end.
    if (platform::now_us() > g_deadline + 2000000) {
        // A menu the script did not close: fail instead of hanging.
        ADD_FAILURE() << "the menu stayed open";
        platform::HostEvent esc;
        esc.type = platform::HostEventType::KeyDown;
        esc.scancode = platform::key_usage_by_name("Escape");
        platform::queue_scripted_event(platform::now_us(), esc);
        // Moving the deadline to now delays any second Escape by another 2 s.
        g_deadline = platform::now_us();
    }
    return 1;
}

// Formats a point as "x y" for script lines.
std::string xy(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }

// Script lines with times in milliseconds from now.
void script_from_now(const std::string& text) {
    const auto p = platform::parse_input_script(text);
    // ASSERT inside a void helper returns from this helper only; the test itself goes on.
    ASSERT_EQ(p.error, "");
    const std::uint64_t now = platform::now_us();
    // Each event's offset is added to the current virtual time, so scripts are relative to the
    // call.
    for (const auto& e : p.events) platform::queue_scripted_event(now + e.at_us, e.event);
}

// The event loop for a stretch of virtual time (the script closes any menu
// it opens); the pointer is hidden again afterwards.
void run_for_ms(int ms) {
    // Milliseconds to microseconds; for example 600 ms gives a deadline 600000 µs ahead.
    g_deadline = platform::now_us() + static_cast<std::uint64_t>(ms) * 1000;
    toolkit::run_event_loop_while([] { return platform::now_us() < g_deadline; });
    // Hiding the pointer keeps the cursor out of later pixel comparisons.
    toolkit::hide_pointer();
}

// What the pixel of colour c inverted reads as.
int inverse(int v) { return graphics::monochrome_mode() ? 1 - v : 15 - v; }

// The pixels a text lights at (x, y), drawn on the hidden page.
std::set<std::pair<int, int>> text_pixels(int x, int y, std::string_view text, std::uint16_t seed) {
    // Drawing on page 1 leaves the shown page 0 untouched while the glyph pixels are collected.
    graphics::SetActivePage(1);
    auto lit = widget_test::pixels_of([&] {
        // The seed applies to this draw only and is reset to 0. PullDownRows passes 1 for disabled
        // entries, so they are drawn the way a disabled row is expected to look.
        graphics::set_shifted_row_seed(seed);
        graphics::OutTextBitmap(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), text);
        graphics::set_shifted_row_seed(0);
    });
    graphics::SetActivePage(0);
    return lit;
}

// Compares a screen rectangle with the expected colours (by position; the
// default where none is given) and reports the first difference.
::testing::AssertionResult rect_shows(int x1, int y1, int x2, int y2, const std::map<std::pair<int, int>, int>& colours,
                                      int fallback) {
    // Scans the inclusive rectangle row by row and stops at the first pixel that differs.
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            const auto it = colours.find({x, y});
            // The expected colour goes through widget_test::shown with its column, as every pixel
            // comparison in these tests does, so one expectation serves both screens.
            const int want = widget_test::shown(static_cast<std::uint16_t>(it != colours.end() ? it->second : fallback), x);
            if (widget_test::pixel(x, y) != want) {
                return ::testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") is " << widget_test::pixel(x, y) << ", expected " << want;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// The tile game's Option menu, with routines that tell which entry ran.
const char* const kOptionEntries[] = {"  Split Layers", "  Restack Layers", "  Run Tile Completion ", "-",
                                      "  Alphabet Tiles ", "-", "  Bar Menu Popdown On  ", "  Sound On",
                                      "  Ctrl-Break AutoSave On", "  Game Logging On", "-",
                                      "  Set Mouse Sensitivity  ", "  Set Sound Duration "};

// Each test runs once per screen kind; SetUp rebuilds the desk, the bar and the three menus each
// time.
class Menus : public ::testing::TestWithParam<Screen> {
protected:
    void SetUp() override {
        widget_test::start(GetParam());
        // Forgetting earlier menus restarts the numbering, so Game, File and Option below are
        // menus 1, 2 and 3, as menu_by_number calls assume; a menu a test adds becomes number 4.
        toolkit::forget_menus();
        toolkit::install_graphics_pointer();
        g_runs.clear();
        g_seen.clear();
        toolkit::paint_screen_background();
        // A desk under the menus whose click area tells when a click falls
        // through a menu.
        desk = toolkit::frame_open(0, 17, static_cast<std::uint16_t>(graphics::GetMaxX()),
                                   static_cast<std::uint16_t>(graphics::GetMaxY()));
        toolkit::draw_box(0, 17, graphics::GetMaxX(), graphics::GetMaxY());
        // The area spans the whole desk in frame-relative coordinates, from 0,0 to width and
        // height, so any click that reaches the desk runs routine<99>.
        desk_area = toolkit::define_click_area(desk, 0, 0, desk->x2 - desk->x1, desk->y2 - desk->y1, true,
                                               &routine<99>, false);

        toolkit::Menu* game = toolkit::new_menu(&graphics::StandardFont);
        toolkit::add_menu_entry(game, "How to Play", true, &routine<11>);
        toolkit::Menu* file = toolkit::new_menu(&graphics::StandardFont);
        toolkit::add_menu_entry(file, "Start New Game", true, &routine<21>);
        // Entry 2 of File starts disabled, and entry 3 is a "--" separator, which gives File a
        // two-dash margin.
        toolkit::add_menu_entry(file, "Replay Same Game", false, &routine<22>);
        toolkit::add_menu_entry(file, "--", false, &toolkit::none_procedure);
        toolkit::add_menu_entry(file, "Quit", true, &routine<24>);
        toolkit::Menu* option = toolkit::new_menu(&graphics::StandardFont);
        int n = 0;
        for (const char* e : kOptionEntries) {
            ++n;
            // n counts from 1. Separators and entry 2, Restack Layers, are added disabled with
            // none_procedure; all other Option entries share routine<30>, so the area id tells
            // which of them ran.
            const bool off = e[0] == '-' || n == 2;
            toolkit::add_menu_entry(option, e, !off, off ? &toolkit::none_procedure : &routine<30>);
        }
        // The bar spans the full screen width at y 0.
        bar = toolkit::open_menu_bar(0, 0, static_cast<std::uint16_t>(graphics::GetMaxX()));
        g_bar = bar;
        // titles[t] belongs to menu_by_number(t + 1).
        titles = {toolkit::add_bar_title(" Game  ", game), toolkit::add_bar_title(" File  ", file),
                  toolkit::add_bar_title(" Option ", option)};
        // Registers look as a task; the comment above Seen says tasks are checked every tick.
        toolkit::add_task(1, &look, 0, 0);
        h = graphics::FontHeight();
        // The width of one margin dash, used to work out the expected pull-down width.
        dash = graphics::CharWidth('-');
    }
    void TearDown() override {
        // Closing the menus before stopping the screen.
        toolkit::close_menus();
        widget_test::stop();
    }

    // Screen centre of a title, of entry i (from 1) of an open pull-down.
    std::string title_at(int t) const {
        const ClickArea* a = titles[static_cast<std::size_t>(t)];
        // Title areas are relative to the bar, so the bar's origin is added to the area's
        // midpoint.
        return xy(bar->x1 + (a->ax1 + a->ax2) / 2, bar->y1 + (a->ay1 + a->ay2) / 2);
    }
    // Rows are h - 1 pixels apart from the pull-down's top edge. For example, with h = 14, entry 8
    // is aimed at y1 + 91 + 7 + 1 = y1 + 99, and 20 pixels in from the left edge.
    std::string entry_at(const Seen& s, int i) const { return xy(s.x1 + 20, s.y1 + (h - 1) * (i - 1) + h / 2 + 1); }
    // Where a menu opened from a title of the top bar (left edges aligned, below).
    Seen below(int t, const toolkit::Menu& m) const {
        const auto size = toolkit::pull_down_size(m);
        // The pull-down's left edge is 2 pixels left of the title's area; its top is row h + 1,
        // the bar's bottom line, since the bar starts at 0,0.
        const int x = titles[static_cast<std::size_t>(t)]->ax1 - 2, y = h + 1;
        return {x, y, x + size.width, y + size.height};
    }
    // A point near the bottom centre, over the desk and clear of every menu.
    std::string away() const { return xy(graphics::GetMaxX() / 2, graphics::GetMaxY() - 20); }

    Frame* desk = nullptr;
    ClickArea* desk_area = nullptr;
    Frame* bar = nullptr;
    std::array<ClickArea*, 3> titles{};
    int h = 0, dash = 0;
};

// Instantiates the suite for both screens, named by screen_name.
INSTANTIATE_TEST_SUITE_P(Screens, Menus, ::testing::Values(Screen::Colour, Screen::Mono),
                         [](const auto& info) { return std::string(widget_test::screen_name(info.param)); });

// --- building and the setters ---------------------------------------------------

TEST_P(Menus, EntriesMeasureTheirMenu) {
    const toolkit::Menu* file = toolkit::menu_by_number(2);
    // Numbers start at 1, and only three menus exist so far, so 0 and 4 find nothing.
    EXPECT_EQ(toolkit::menu_by_number(0), nullptr);
    EXPECT_EQ(toolkit::menu_by_number(4), nullptr);
    EXPECT_EQ(file->count, 4);
    // File's "--" separator gives a margin of two dashes.
    EXPECT_EQ(file->margin_dashes, 2);
    // The widest text decides max_width; the disabled entry counts too.
    EXPECT_EQ(file->max_width, graphics::TextWidth("Replay Same Game"));
    EXPECT_EQ(toolkit::menu_entry(2, 2)->colour, toolkit::menu_style().disabled_colour);
    EXPECT_EQ(toolkit::menu_entry(2, 1)->colour, toolkit::menu_style().enabled_colour);
    // Option's separators are single dashes, so its margin is one dash.
    EXPECT_EQ(toolkit::menu_by_number(3)->margin_dashes, 1);

    // A separator's width counts when it is added, not when a text is set;
    // texts are cut to 40 characters; the last separator sets the margin.
    toolkit::Menu* m = toolkit::new_menu(nullptr);
    EXPECT_EQ(m->font, &graphics::StandardFont);
    toolkit::add_menu_entry(m, "Short", true, &routine<1>);
    toolkit::add_menu_entry(m, std::string(30, '-'), false, &toolkit::none_procedure);
    toolkit::add_menu_entry(m, "-", false, &toolkit::none_procedure);
    // The 30-dash separator is wider than "Short", so it sets max_width when added; the later "-"
    // then sets the margin to 1.
    EXPECT_EQ(m->max_width, 30 * dash);
    EXPECT_EQ(m->margin_dashes, 1);
    toolkit::add_menu_entry(m, std::string(50, 'x'), true, &routine<1>);
    // This is menu 4, its entry 4: the 50 characters are cut to 40.
    EXPECT_EQ(toolkit::menu_entry(4, 4)->text.view(), std::string(40, 'x'));
    toolkit::set_menu_text(4, 4, "Short too");
    // After a rename only the texts are measured, so the wide separator no longer counts.
    EXPECT_EQ(m->max_width, graphics::TextWidth("Short too"));
}

TEST_P(Menus, SettersByNumberIgnoreUnknownNumbers) {
    // Collects every entry's text, enabled digit and colour across all menus, so any change made
    // by a setter shows up.
    auto texts = [] {
        std::vector<std::string> all;
        for (const toolkit::Menu* m = toolkit::menu_list(); m != nullptr; m = m->next)
            for (const toolkit::MenuEntry* e = m->first_entry; e != nullptr; e = e->next)
                all.push_back(std::string(e->text.view()) + char('0' + e->enabled) + std::to_string(e->colour));
        return all;
    };
    const auto before = texts();
    // Menus 0, 4 and -1 do not exist; entries 0 and 14 are out of Option's range of 13; Game has
    // only one entry, so (1, 2) misses too.
    for (auto [menu, entry] : {std::pair{0, 1}, {4, 1}, {-1, 1}, {3, 0}, {3, 14}, {1, 2}}) {
        toolkit::set_menu_check(menu, entry, true);
        toolkit::set_menu_enabled(menu, entry, false);
        toolkit::set_menu_text(menu, entry, "changed");
    }
    EXPECT_EQ(texts(), before);

    toolkit::set_menu_check(3, 7, true);
    // Checking changes only the first character of the text; the rest stays as it was.
    EXPECT_EQ(toolkit::menu_entry(3, 7)->text.view(), "\x1e Bar Menu Popdown On  ");
    toolkit::set_menu_check(3, 7, false);
    EXPECT_EQ(toolkit::menu_entry(3, 7)->text.view(), "  Bar Menu Popdown On  ");

    // Enabling also sets the colour from the style, and disabling sets it back.
    toolkit::set_menu_enabled(2, 2, true);
    EXPECT_EQ(toolkit::menu_entry(2, 2)->enabled, 1);
    EXPECT_EQ(toolkit::menu_entry(2, 2)->colour, toolkit::menu_style().enabled_colour);
    toolkit::set_menu_enabled(2, 2, false);
    EXPECT_EQ(toolkit::menu_entry(2, 2)->colour, toolkit::menu_style().disabled_colour);
}

// A longer text widens the menu the next time it opens; the widest entry
// decides again after a shorter one.
TEST_P(Menus, RenamingAnEntryResizesTheMenu) {
    const toolkit::Menu& game = *toolkit::menu_by_number(1);
    // The long text and then the short one; the second shows that width is measured again and can
    // shrink.
    for (const char* text : {"How to Play the Game Properly", "Hi"}) {
        toolkit::set_menu_text(1, 1, text);
        EXPECT_EQ(game.max_width, graphics::TextWidth(text));
        toolkit::OpenPullDown open = toolkit::open_pull_down(bar, titles[0]);
        // The expected width leaves no room for margins, since Game has no separator: the text
        // width plus 2.
        EXPECT_EQ(open.frame->x2 - open.frame->x1, graphics::TextWidth(text) + 2);
        // Closed before the next round, so each open_pull_down starts from the bar alone.
        toolkit::close_pull_down(open);
    }
}

TEST(MenuPlacement, PreferencesTriesAndThePushInside) {
    // The push-inside cases assume the colour screen's size.
    widget_test::start(Screen::Colour);
    struct Case {
        const char* name;
        int bar_y, title_x1, title_x2, w, e, preference;
        int want_x, want_y;
    };
    // Worked examples: left-aligned below gives x = 16 - 2 = 14 and y = 0 + 15 + 1 = 16. Above,
    // with the bar at 333, gives y = 333 + 1 - 1 - 100 = 233. Right-aligned gives x = 630 + 2 -
    // 200 = 432.
    const Case cases[] = {
        {"left aligned below", 0, 16, 80, 200, 100, 1, 14, 16},
        {"right aligned would leave the screen", 0, 16, 80, 200, 100, 0, 14, 16},
        {"above has no room: on to below", 0, 16, 80, 200, 100, 2, 14, 16},
        {"off the bottom: above", 333, 16, 80, 200, 100, 1, 14, 233},
        {"right aligned above", 333, 560, 630, 200, 100, 2, 432, 233},
        {"off the right: right aligned below", 0, 560, 630, 200, 100, 1, 432, 16},
        {"too wide: pushed to the left edge", 0, 16, 80, 700, 100, 1, 0, 16},
        {"as wide as fits: right aligned", 0, 560, 630, 630, 100, 1, 2, 16},
        {"too wide for the right: pushed in", 0, 560, 630, 636, 100, 1, 1, 16},
        {"too high: pushed to the top", 0, 16, 80, 200, 400, 1, 14, 0},
        {"too high below: pushed up from the bottom", 300, 16, 80, 200, 340, 1, 14, 7},
        {"too high above: pushed down to the top", 333, 16, 80, 200, 340, 3, 14, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the bar's origin and the title's bounds are set; the title covers rows 1 to 15.
        Frame bar;
        bar.x1 = 0;
        bar.y1 = static_cast<std::uint16_t>(c.bar_y);
        ClickArea title;
        title.ax1 = static_cast<std::uint16_t>(c.title_x1);
        title.ax2 = static_cast<std::uint16_t>(c.title_x2);
        title.ay1 = 1;
        title.ay2 = 15;
        const auto at = toolkit::place_pull_down(bar, title, {c.w, c.e}, c.preference);
        EXPECT_EQ(at.x, c.want_x);
        EXPECT_EQ(at.y, c.want_y);
    }
    widget_test::stop();
}

// --- what is drawn -------------------------------------------------------------------

TEST_P(Menus, BarTitlesAndTheirAreas) {
    const toolkit::MenuStyle& style = toolkit::menu_style();
    const int last_x = graphics::GetMaxX();
    std::map<std::pair<int, int>, int> want;
    // Row h + 1 is the line under the bar; rows 0 and h are its outline.
    for (int x = 0; x <= last_x; ++x) {
        want[{x, h + 1}] = style.line_colour;
        want[{x, 0}] = want[{x, h}] = style.bar_outline_colour;
    }
    for (int y = 0; y <= h; ++y) want[{0, y}] = want[{last_x, y}] = style.bar_outline_colour;
    // Titles start at first_title_x, and each next one starts one pixel after the previous area
    // ends.
    int x = style.first_title_x;
    int t = 0;
    for (const char* text : {" Game  ", " File  ", " Option "}) {
        const ClickArea* a = titles[static_cast<std::size_t>(t++)];
        const int w = graphics::TextWidth(text);
        EXPECT_EQ(a->ax1, x);
        EXPECT_EQ(a->ax2, x + w);
        EXPECT_EQ(a->ay1, 1);
        // Title areas cover rows 1 to h, hover to open, and run pull_down_menu.
        EXPECT_EQ(a->ay2, h);
        EXPECT_EQ(a->hover, 1);
        EXPECT_EQ(a->procedure, &toolkit::pull_down_menu);
        // Title text is drawn at y 2 with seed 0, in the title colour.
        for (auto p : text_pixels(x, 2, text, 0)) want[p] = style.title_colour;
        x += w + 1;
    }
    EXPECT_EQ(bar->y2, h + 1);
    // Every pixel not named above must be the fill colour.
    EXPECT_TRUE(rect_shows(0, 0, last_x, h + 1, want, style.fill_colour));
}

// Every row of the pull-downs: the "-" and "--" margins, check marks,
// disabled entries blurred, dotted separators; the title inverted meanwhile,
// and everything as before once the menu is closed.
TEST_P(Menus, PullDownRows) {
    const toolkit::MenuStyle& style = toolkit::menu_style();
    // Checks Option's entry 8, so a checked row is among those drawn.
    toolkit::set_menu_check(3, 8, true);
    // t 1 is File, with a margin of 2; t 2 is Option, with a margin of 1.
    for (int t : {1, 2}) {
        SCOPED_TRACE(t);
        const toolkit::Menu& menu = *toolkit::menu_by_number(t + 1);
        const int margin = t == 1 ? 2 : 1;
        ASSERT_EQ(menu.margin_dashes, margin);
        const auto size = toolkit::pull_down_size(menu);
        // Width is the text plus two margins plus 2, and height is h - 1 per entry plus 2. For
        // example, Option's 13 entries give 13(h - 1) + 2.
        EXPECT_EQ(size.width, menu.max_width + 2 * dash * margin + 2);
        EXPECT_EQ(size.height, (h - 1) * menu.count + 2);
        const Seen where = below(t, menu);

        // The pixels expected inside, built before anything is drawn.
        std::map<std::pair<int, int>, int> want;
        for (int x = where.x1; x <= where.x2; ++x) want[{x, where.y1}] = want[{x, where.y2}] = style.line_colour;
        for (int y = where.y1; y <= where.y2; ++y) want[{where.x1, y}] = want[{where.x2, y}] = style.line_colour;
        int r = 0;
        // r moves down h - 1 pixels per row, matching entry_at.
        for (const toolkit::MenuEntry* e = menu.first_entry; e != nullptr; e = e->next, r += h - 1) {
            if (e->text.view()[0] == '-') {
                // Separator dots sit on the middle row of the entry.
                const int y = where.y1 + 2 + r + (h - 2) / 2;
                // Column x reads bit 7 - x % 8 of the mask, so the dots repeat every 8 pixels,
                // from 2 pixels inside each side.
                for (int x = where.x1 + 2; x <= where.x2 - 2; ++x)
                    if ((0xEE >> (7 - x % 8)) & 1) want[{x, y}] = e->colour;
            } else {
                // Text starts 2 pixels plus the margin in, and disabled entries are drawn with
                // seed 1.
                for (auto p : text_pixels(where.x1 + 2 + dash * margin, where.y1 + 2 + r, e->text.view(),
                                          e->enabled != 0 ? 0 : 1))
                    want[p] = e->colour;
            }
        }

        // Hidden before the snapshot and again after opening, so the cursor is in neither image.
        toolkit::hide_pointer();
        const auto before = zk_test::page_pixels(0);
        toolkit::OpenPullDown open = toolkit::open_pull_down(bar, titles[static_cast<std::size_t>(t)]);
        toolkit::hide_pointer();
        const Seen got{open.frame->x1, open.frame->y1, open.frame->x2, open.frame->y2};
        EXPECT_EQ(got, where);
        EXPECT_EQ(open.frame->parent, bar);
        EXPECT_TRUE(rect_shows(where.x1, where.y1, where.x2, where.y2, want, style.fill_colour));
        // Drawing restores the solid line pattern and seed 0, but leaves the menu's font selected.
        EXPECT_EQ(graphics::GetLinePattern(), 0xFF);
        EXPECT_EQ(graphics::shifted_row_seed(), 0);
        EXPECT_EQ(graphics::current_bitmap_font(), menu.font);

        // Entry i's area (1, r + 1)-(W - 1, r + H), active when enabled.
        int i = 0;
        for (const toolkit::MenuEntry* e = menu.first_entry; e != nullptr; e = e->next) {
            ++i;
            const ClickArea* a = toolkit::area_by_id(open.frame, static_cast<std::int16_t>(i));
            ASSERT_NE(a, nullptr);
            // Areas are relative to the pull-down, one pixel in from its left and right sides.
            EXPECT_EQ(a->ax1, 1);
            EXPECT_EQ(a->ay1, (h - 1) * (i - 1) + 1);
            EXPECT_EQ(a->ax2, size.width - 1);
            EXPECT_EQ(a->ay2, (h - 1) * (i - 1) + h);
            // Disabled entries and separators get inactive areas that still carry their routines.
            EXPECT_EQ(a->active, e->enabled);
            EXPECT_EQ(a->procedure, e->routine);
        }

        // The title is shown inverted, and Esc is bound.
        const ClickArea* title = titles[static_cast<std::size_t>(t)];
        // The snapshot is row-major, one screen width per row.
        const int width = graphics::GetMaxX() + 1;
        for (int y = title->ay1; y <= title->ay2; ++y)
            for (int x = title->ax1; x <= title->ax2; ++x)
                ASSERT_EQ(widget_test::pixel(x, y), inverse(before[static_cast<std::size_t>(y * width + x)])) << x << "," << y;
        // Esc is bound with a null frame while the pull-down is open, and unbound when it closes.
        ASSERT_NE(toolkit::find_hot_key(nullptr, toolkit::kEscKey), nullptr);

        toolkit::close_pull_down(open);
        toolkit::hide_pointer();
        // Closing restores page 0 exactly, including the title's inversion.
        EXPECT_TRUE(zk_test::page_pixels(0) == before);
        EXPECT_EQ(toolkit::find_hot_key(nullptr, toolkit::kEscKey), nullptr);
        EXPECT_EQ(toolkit::stack_top(), bar);
    }
}

// --- choosing with the pointer and the keys ---------------------------------------------

TEST_P(Menus, HoveringAcrossTheTitlesOpensEachMenuInTurn) {
    // With hover on, resting on each title in turn opens its menu. Moving away leaves the last one
    // open, and Escape closes it.
    script_from_now("10 move " + title_at(0) + "\n+100 move " + title_at(1) + "\n+100 move " + title_at(2) +
                    "\n+100 move " + away() + "\n+100 key Escape\n");
    // 600 ms covers the script's roughly 410 ms with room to spare.
    run_for_ms(600);
    const std::vector<Seen> want = {below(0, *toolkit::menu_by_number(1)), below(1, *toolkit::menu_by_number(2)),
                                    below(2, *toolkit::menu_by_number(3))};
    EXPECT_EQ(g_seen, want);
    EXPECT_TRUE(g_runs.empty());
    EXPECT_EQ(toolkit::stack_top(), bar);
}

// Without hover the button opens the menu; Esc closes it, runs nothing
// (not even what lies under the pointer) and leaves the screen as before.
TEST_P(Menus, EscClosesTheMenuAndRunsNothing) {
    // With hover off, passing over titles opens nothing; only the click on Option does.
    toolkit::set_areas_hover(bar, false);
    toolkit::hide_pointer();
    const auto before = zk_test::page_pixels(0);
    const Seen option = below(2, *toolkit::menu_by_number(3));
    script_from_now("10 move " + title_at(2) + "\n+100 move " + title_at(1) + "\n+100 click left " + title_at(2) +
                    "\n+100 move " + entry_at(option, 8) + "\n+100 key Escape\n");
    run_for_ms(800);
    EXPECT_EQ(g_seen, std::vector<Seen>{option});
    EXPECT_TRUE(g_runs.empty());
    EXPECT_EQ(toolkit::stack_top(), bar);
    EXPECT_EQ(toolkit::find_hot_key(nullptr, toolkit::kEscKey), nullptr);
    // Esc leaves neither its hot key nor a key interrupt binding behind.
    EXPECT_EQ(toolkit::key_interrupt_bindings(), nullptr);
    EXPECT_TRUE(zk_test::page_pixels(0) == before);
}

// With the popdown, Esc closes the menu under a pointer resting on its
// title, and it stays closed there; the pointer leaving the title and
// coming back, or a press on the title, opens it again.
TEST_P(Menus, EscWithThePointerOnItsTitleKeepsTheMenuClosedThere) {
    const Seen option = below(2, *toolkit::menu_by_number(3));
    // Hover opens Option, and Escape closes it with the pointer still on the title; the rest of
    // the 600 ms shows it did not reopen.
    script_from_now("10 move " + title_at(2) + "\n+100 key Escape\n");
    run_for_ms(600);
    EXPECT_EQ(g_seen, std::vector<Seen>{option});
    EXPECT_EQ(toolkit::stack_top(), bar);

    struct Case {
        const char* name;
        std::string reopen;
    };
    const Case cases[] = {{"left and came back", "10 move " + away() + "\n+100 move " + title_at(2)},
                          {"pressed on the title", "10 click left " + title_at(2)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_seen.clear();
        // Escape 200 ms after the reopening closes the menu again.
        script_from_now(c.reopen + "\n+200 key Escape\n");
        run_for_ms(600);
        EXPECT_EQ(g_seen, std::vector<Seen>{option});
        EXPECT_EQ(toolkit::stack_top(), bar);
        EXPECT_TRUE(g_runs.empty());
    }
}

// An entry runs with the pull-down and its area once the button is up, the
// pull-down already hidden; both frames bear the stamp of that moment.
TEST_P(Menus, ChoosingAnEntryRunsItsRoutine) {
    toolkit::hide_pointer();
    const auto before = zk_test::page_pixels(0);
    const Seen option = below(2, *toolkit::menu_by_number(3));
    // Press and release over entry 8, 80 ms apart.
    script_from_now("10 move " + title_at(2) + "\n+100 move " + entry_at(option, 8) + "\n+100 press left\n+80 release left\n");
    run_for_ms(500);
    ASSERT_EQ(g_runs.size(), 1u);
    const RoutineCall& run = g_runs[0];
    EXPECT_EQ(run.who, 30);
    // Area 8 is Option's eighth entry, so the routine learns which shared entry ran.
    EXPECT_EQ(run.area_id, 8);
    EXPECT_TRUE(run.frame_on_stack);
    EXPECT_FALSE(run.frame_visible);
    EXPECT_EQ(run.buttons, 0);
    // A nonzero stamp on the bar, as set during the choice.
    EXPECT_NE(bar->stamp, 0u);
    EXPECT_EQ(toolkit::stack_top(), bar);
    EXPECT_EQ(toolkit::find_hot_key(nullptr, toolkit::kEscKey), nullptr);
    // The screen matches the snapshot taken before opening, with the title inverted back.
    EXPECT_TRUE(zk_test::page_pixels(0) == before);
}

// Pressing on what cannot be chosen closes the menu and runs nothing: not
// the entry, and not the desk's area under the pulled-down menu either.  A
// press outside the menu closes it and then reaches what lies under the
// pointer, as every held button does.
TEST_P(Menus, PressesThatChooseNothing) {
    const Seen option = below(2, *toolkit::menu_by_number(3));
    struct Case {
        const char* name;
        std::string where;
        bool desk_runs;
    };
    // Entry 2 is disabled, entry 4 a separator, and away() lies over the desk. The bar's right end
    // has no title area under it.
    const Case cases[] = {{"disabled entry", entry_at(option, 2), false},
                          {"separator", entry_at(option, 4), false},
                          {"outside the menu", away(), true},
                          {"the bar beside the titles", xy(graphics::GetMaxX() - 20, 8), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_seen.clear();
        g_runs.clear();
        // The final move away keeps the pointer off the title, so hover does not reopen the menu.
        script_from_now("10 move " + title_at(2) + "\n+100 move " + c.where + "\n+100 press left\n+100 release left\n" +
                        "+50 move " + away() + "\n");
        run_for_ms(500);
        EXPECT_EQ(g_seen, std::vector<Seen>{option});
        EXPECT_EQ(g_runs.empty(), !c.desk_runs);
        // Any routine that ran must be the desk's.
        for (const RoutineCall& run : g_runs) EXPECT_EQ(run.who, 99);
        EXPECT_EQ(toolkit::stack_top(), bar);
    }
}

TEST_P(Menus, MenuThatWouldRunOffTheBottomOpensAboveItsTitle) {
    // A second bar whose bottom line lies on the screen's last row; there is no room below it.
    Frame* low = toolkit::open_menu_bar(0, static_cast<std::uint16_t>(graphics::GetMaxY() - h - 1), 400);
    // look must treat pull-downs of the new bar as menus.
    g_bar = low;
    ClickArea* title = toolkit::add_bar_title(" File  ", toolkit::menu_by_number(2));
    // The title goes on the bar opened last, as its first title.
    EXPECT_EQ(title->ax1, toolkit::menu_style().first_title_x);
    const auto size = toolkit::pull_down_size(*toolkit::menu_by_number(2));
    script_from_now("10 move " + xy(low->x1 + title->ax1 + 5, low->y1 + 5) + "\n+100 move " + xy(300, 100) +
                    "\n+100 key Escape\n");
    run_for_ms(400);
    // Above, the pull-down's bottom edge is one row over the title's top, and its left edge is 2
    // pixels left of the title, as in the placement cases.
    const int x = low->x1 + title->ax1 - 2, y2 = low->y1 + title->ay1 - 1;
    EXPECT_EQ(g_seen, (std::vector<Seen>{Seen{x, y2 - size.height, x + size.width, y2}}));
}

// The right button drags the open pull-down; it stays open where it was put.
TEST_P(Menus, TheRightButtonDragsThePullDown) {
    const Seen option = below(2, *toolkit::menu_by_number(3));
    // 30 pixels inside the pull-down, so the right press lands on it.
    const int px = option.x1 + 30, py = option.y1 + 30;
    script_from_now("10 move " + title_at(2) + "\n+100 move " + xy(px, py) + "\n+100 press right\n+50 move " +
                    xy(px + 40, py + 50) + "\n+50 release right\n+100 key Escape\n");
    run_for_ms(600);
    ASSERT_EQ(g_seen.size(), 2u);
    // The second recorded rectangle is the first moved by the drag, 40 right and 50 down.
    EXPECT_EQ(g_seen[1], (Seen{option.x1 + 40, option.y1 + 50, option.x2 + 40, option.y2 + 50}));
    EXPECT_TRUE(g_runs.empty());
}

// Another hot key closes the menu first and then runs as in the event step,
// with the frame and area under the pointer.
TEST_P(Menus, AnotherHotKeyClosesTheMenuAndRuns) {
    toolkit::bind_hot_key(nullptr, nullptr, 67, false, &routine<9>);  // F9
    const Seen option = below(2, *toolkit::menu_by_number(3));
    script_from_now("10 move " + title_at(2) + "\n+100 move " + entry_at(option, 8) + "\n+100 key F9\n+100 move " +
                    away() + "\n");
    run_for_ms(500);
    ASSERT_EQ(g_runs.size(), 1u);
    EXPECT_EQ(g_runs[0].who, 9);
    // The pointer was over entry 8, yet the desk is reported. The pull-down was closed first, so
    // lookup found the desk under the pointer.
    EXPECT_EQ(g_runs[0].frame, desk);
    EXPECT_EQ(g_runs[0].area_id, desk_area->id);
    EXPECT_EQ(g_runs[0].last_key, 67);
    EXPECT_EQ(g_seen, std::vector<Seen>{option});
    EXPECT_EQ(toolkit::stack_top(), bar);
}

// What the routine does to the bar and the pull-down decides what is left
// to close: the stamp tells frames that are no longer this menu's.
Frame* g_victim = nullptr;
// Closes whatever bar g_victim names, not the frame it is given.
std::uint16_t close_the_bar(Frame*, ClickArea*) {
    toolkit::frame_close(g_victim);
    return 1;
}
// Receives the pull-down, since it is the entry's routine, and closes it.
std::uint16_t close_the_pull_down(Frame* f, ClickArea*) {
    toolkit::frame_close(f);
    return 1;
}
// Replaces the bar with a fresh bar that has no titles, and repoints g_victim at it.
std::uint16_t reopen_the_bar(Frame*, ClickArea*) {
    toolkit::frame_close(g_victim);
    g_victim = toolkit::open_menu_bar(0, 0, static_cast<std::uint16_t>(graphics::GetMaxX()));
    return 1;
}

TEST_P(Menus, TheStampRule) {
    struct Case {
        const char* name;
        toolkit::AreaProcedure routine;
        bool bar_remains;
    };
    const Case cases[] = {{"routine closes the pull-down", &close_the_pull_down, true},
                          {"routine closes the bar", &close_the_bar, false},
                          {"routine opens a new bar in its place", &reopen_the_bar, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Whatever lies under the new bar, so the case that closes the bar can check it is
        // uncovered again.
        Frame* const below_bar = toolkit::stack_top();
        toolkit::Menu* m = toolkit::new_menu(&graphics::StandardFont);
        // The menus made here keep numbers from 4 on, case after case.
        toolkit::add_menu_entry(m, "Do it", true, c.routine);
        toolkit::open_menu_bar(0, 0, static_cast<std::uint16_t>(graphics::GetMaxX()));
        ClickArea* title = toolkit::add_bar_title(" Act ", m);
        // The bar just opened, as the victim and as the parent look checks for.
        g_victim = g_bar = toolkit::current_menu_bar();
        toolkit::hide_pointer();
        const auto before = zk_test::page_pixels(0);
        // Hover opens Act; h + 8 lands on its only entry, and the click runs the routine.
        script_from_now("10 move " + xy(title->ax1 + 5, 5) + "\n+100 move " + xy(title->ax1 + 10, h + 8) +
                        "\n+100 click left\n+100 move " + away() + "\n");
        run_for_ms(500);
        if (c.bar_remains) {
            // In the reopen case g_victim is the new bar, which must now be on top.
            EXPECT_EQ(toolkit::stack_top(), g_victim);
            // A new bar is drawn afresh; the title of the old one was not
            // inverted back over it.
            if (c.routine == &close_the_pull_down) {
                // Only when the bar survives is the screen compared, and then it must be as before
                // opening.
                EXPECT_TRUE(zk_test::page_pixels(0) == before);
            }
            // Closes the surviving bar, so the next case starts over the fixture's bar.
            toolkit::frame_close(g_victim);
        } else {
            EXPECT_EQ(toolkit::stack_top(), below_bar);
        }
    }
}

TEST(MenuEvents, AnUnregisteredTitleEndsTheProgram) {
    widget_test::start(Screen::Colour);
    // No menu is known, so the area below belongs to none.
    toolkit::forget_menus();
    Frame* bar = toolkit::open_menu_bar(0, 0, 639);
    // An area running pull_down_menu, defined directly rather than through add_bar_title.
    ClickArea* stray = toolkit::define_click_area(bar, 16, 1, 60, 15, true, &toolkit::pull_down_menu, true);
    // The death test runs in a child. dup2 sends stdout to stderr, where EXPECT_EXIT matches the
    // message; the exit code must be 1.
    EXPECT_EXIT((dup2(2, 1), toolkit::pull_down_menu(bar, stray)), ::testing::ExitedWithCode(1),
                "^Error\\.\\.\\.Option Menu Event not found\\.\n$");
    toolkit::close_menus();
    widget_test::stop();
}

}  // namespace
