// The mouse sensitivity and sound test windows, driven by scripted clicks
// while they run their own loops.  A task captures the shown page on every
// timer tick, so the tests see the windows while they are open.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "graphics/bitmap_font.hpp"
#include "graphics/bitmap_fonts.hpp"
#include "platform/clock.hpp"
#include "platform/input_script.hpp"
#include "platform/mouse_driver.hpp"
#include "platform/scripted_events.hpp"
#include "platform/speaker.hpp"
#include "sound/sound_settings.hpp"
#include "support/packed_raster.hpp"
#include "toolkit/buttons_data.hpp"
#include "toolkit/click_areas.hpp"
#include "toolkit/mouse_sensitivity_window.hpp"
#include "toolkit/sound_test_window.hpp"
#include "toolkit/tasks.hpp"
#include "toolkit/widget_style.hpp"
#include "widget_screen.hpp"

namespace {

using widget_test::Screen;
using widget_test::shown;
using Pixels = std::vector<std::uint8_t>;
using Rect = std::array<int, 4>;

// The colour SetUp fills the whole screen with; a pixel that still reads as this colour lies
// outside the window.
constexpr int kBackground = 1;
constexpr int kMouseX = 200, kMouseY = 100;  // where the tests open the mouse window
// The sound window's corner; SoundWindowLayout expects its panel to span (160, 75)-(310, 140).
constexpr int kSoundX = 160, kSoundY = 75;
// Top offsets of the three value rows inside the mouse window. Each row's panels run from ry to ry
// + 20, and its caption starts 8 pixels above, so the 33-pixel spacing fits one panel plus one
// caption.
constexpr std::array<int, 3> kMouseRows = {10, 43, 76};
constexpr int kSoundRow = 10;

// One byte per pixel, row after row, so at() finds (x, y) at y × (GetMaxX() + 1) + x.
Pixels screen() { return zk_test::page_pixels(graphics::GetVisualPage()); }

// --- captures while a window is open ------------------------------------------

Pixels g_first, g_last;
std::map<int, Rect> g_areas;  // the open window's click areas by id

// Runs as a toolkit task. Every call refreshes g_last; only the first call after start_capturing
// also fills g_first and g_areas, so both show the window before the first scripted click at +300
// ms.
std::uint16_t capture(std::uint32_t, std::uint32_t) {
    g_last = screen();
    if (g_first.empty()) {
        g_first = g_last;
        // The top of the window stack is the open window; its click areas form a linked list, and
        // the stored coordinates are relative to the window, as the expected tables in the layout
        // tests show.
        for (const toolkit::ClickArea* a = toolkit::stack_top()->click_areas; a != nullptr; a = a->next) {
            g_areas[a->id] = {a->ax1, a->ay1, a->ax2, a->ay2};
        }
    }
    return 1;
}

// --- scripts ---------------------------------------------------------------------

// Clicks by name, each 300 ms after the previous one; a CANCEL click long
// after the last keeps a test from waiting for ever if the window stays.
std::string clicks_script(const std::map<std::string, std::pair<int, int>>& at, const std::vector<std::string>& names) {
    std::string s;
    for (const std::string& n : names) {
        // "hold R0" is the only pseudo-name: it presses on R0 and releases 1000 ms later, so a
        // long press can be told from repeated clicks.
        if (n == "hold R0") {
            const auto [x, y] = at.at("R0");
            s += "+300 press left " + std::to_string(x) + " " + std::to_string(y) + "\n+1000 release left\n";
            continue;
        }
        const auto [x, y] = at.at(n);
        // With mouse_points, {"OK"} gives "+300 click left 297 208" and then "+60000 click left
        // 250 208".
        s += "+300 click left " + std::to_string(x) + " " + std::to_string(y) + "\n";
    }
    // If an earlier click already closed the window, this CANCEL stays queued; restart clears it
    // before the next run.
    const auto [cx, cy] = at.at("CANCEL");
    s += "+60000 click left " + std::to_string(cx) + " " + std::to_string(cy) + "\n";
    return s;
}

void script_from_now(const std::string& text) {
    // ASSERT_EQ returns only from this helper, so a bad script still lets the caller open the
    // window, and the window then waits for input that never comes.
    const auto p = platform::parse_input_script(text);
    ASSERT_EQ(p.error, "");
    const std::uint64_t now = platform::now_us();
    // Script times are added to the current virtual time, so a script starts when it is queued,
    // not at time zero.
    for (const auto& e : p.events) platform::queue_scripted_event(now + e.at_us, e.event);
}

// Click points: the arrows' panels, the value panel, OK and CANCEL.
std::map<std::string, std::pair<int, int>> mouse_points() {
    std::map<std::string, std::pair<int, int>> m;
    for (int r = 0; r < 3; ++r) {
        // x + 30 lies inside the left arrow panel (15..46) and x + 114 inside the right one
        // (99..130); ry + 9 is mid-panel. For example R1 is (314, 152).
        m["L" + std::to_string(r)] = {kMouseX + 30, kMouseY + kMouseRows[r] + 9};
        m["R" + std::to_string(r)] = {kMouseX + 114, kMouseY + kMouseRows[r] + 9};
    }
    // x + 97 and x + 50 at y + 108 fall inside click areas 1 (80..115 × 102..114) and 2 (33..68).
    m["OK"] = {kMouseX + 97, kMouseY + 108};
    m["CANCEL"] = {kMouseX + 50, kMouseY + 108};
    return m;
}

std::map<std::string, std::pair<int, int>> sound_points() {
    // T at x + 72 hits the value panel, click area 4 (50..93), which sounds the test tones.
    return {{"L", {kSoundX + 30, kSoundY + 19}},   {"T", {kSoundX + 72, kSoundY + 19}},
            {"R", {kSoundX + 114, kSoundY + 19}},  {"OK", {kSoundX + 97, kSoundY + 46}},
            {"CANCEL", {kSoundX + 50, kSoundY + 46}}};
}

// --- pixel checks -------------------------------------------------------------------

int at(const Pixels& p, int x, int y) { return p[static_cast<std::size_t>(y * (graphics::GetMaxX() + 1) + x)]; }

// The window's region of a page.
Pixels region(const Pixels& p, int x1, int y1, int x2, int y2) {
    // Both bounds are inclusive, so the window region (160, 75)-(310, 140) gives 151 × 66 bytes.
    Pixels out;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) out.push_back(static_cast<std::uint8_t>(at(p, x, y)));
    return out;
}

// A packed picture at (x, y): its pixels in their colours, the transparent
// ones showing the white panel face.
void expect_picture(const Pixels& p, std::span<const std::uint8_t> picture, int x, int y, const char* what) {
    const auto r = test_support::rasterise(picture);
    for (int row = 0; row < r.height; ++row) {
        for (int col = 0; col < r.width; ++col) {
            const char c = r.at(col, row);
            // '.' is transparent and shows the white face (15), '*' is black, and the other
            // characters are hex colour digits, so 'C' gives 12.
            const int colour = c == '.' ? 15 : c == '*' ? 0 : (c <= '9' ? c - '0' : c - 'A' + 10);
            // shown turns the expected colour into what the pixel reads as in monochrome, where
            // the result depends on the column.
            ASSERT_EQ(at(p, x + col, y + row), shown(static_cast<std::uint16_t>(colour), x + col))
                << what << " at " << col << ", " << row;
        }
    }
}

// A panel over (x1, y1)-(x2, y2): outline and shadow in black, white face.
void expect_panel(const Pixels& p, int x1, int y1, int x2, int y2) {
    // Samples seven points instead of the whole panel: the outer corner, the shadow corner and the
    // pixels just inside the outline and shadow should be black, and the two points just inside
    // the face should be white.
    const std::vector<std::pair<std::pair<int, int>, int>> points = {
        {{x1, y1}, 0},          {{x2 - 2, y2 - 2}, 0}, {{x2, y2}, 0},     {{x1 + 1, y2 - 1}, 0},
        {{x2 - 1, y1 + 1}, 0},  {{x1 + 1, y1 + 1}, 15}, {{x2 - 3, y2 - 3}, 15}};
    for (const auto& [pt, c] : points) {
        EXPECT_EQ(at(p, pt.first, pt.second), shown(static_cast<std::uint16_t>(c), pt.first))
            << "panel (" << x1 << ", " << y1 << ") at " << pt.first << ", " << pt.second;
    }
}

// Text in a font centred on x, top at y, as layers (offset, colour): inside
// the rectangle every pixel is the top-most layer's colour or white.
void expect_text(const Pixels& p, const graphics::FontRecord& font, int x, int y, const std::string& text,
                 const std::vector<widget_test::Layer>& layers, Rect inside) {
    // The reference text is drawn with the same font and centring as the window uses; afterwards
    // the caller's font and justification are put back.
    const graphics::FontRecord* saved = graphics::current_bitmap_font();
    graphics::SetBitmapFont(&font);
    graphics::SetTextJustify(graphics::kJustifyCentre, graphics::kJustifyTop);
    // pixels_of blanks the live screen, so the check has to read the captured page p and not the
    // screen.
    const auto glyphs = widget_test::pixels_of(
        [&] { graphics::OutTextBitmap(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), text); });
    graphics::SetTextJustify(graphics::kJustifyLeft, graphics::kJustifyTop);
    graphics::SetBitmapFont(saved);
    ASSERT_FALSE(glyphs.empty());
    // Later layers override earlier ones. For the value label, a glyph pixel reads white and the
    // pixels down-right and up-left of it read black, unless another glyph pixel's white copy
    // covers them.
    for (int yy = inside[1]; yy <= inside[3]; ++yy) {
        for (int xx = inside[0]; xx <= inside[2]; ++xx) {
            int want = shown(15, xx);
            for (const auto& l : layers)
                if (glyphs.count({xx - l.dx, yy - l.dy}) != 0) want = shown(l.colour, xx);
            ASSERT_EQ(at(p, xx, yy), want) << '"' << text << "\" at " << xx << ", " << yy;
        }
    }
}

// One value row of a window at (wx, wy): the three panels, the arrows, the
// caption in black small letters and the value as a white heavy label with
// black copies up-left and down-right.
void expect_row(const Pixels& p, int wx, int wy, int ry, const std::string& caption, int value) {
    // Three panels: left arrow 15..46, value 50..95 and right arrow 99..130. The label is checked
    // only inside 51..92, and the caption across the window's width 1..147.
    expect_panel(p, wx + 15, wy + ry, wx + 46, wy + ry + 20);
    expect_panel(p, wx + 50, wy + ry, wx + 95, wy + ry + 20);
    expect_panel(p, wx + 99, wy + ry, wx + 130, wy + ry + 20);
    expect_picture(p, toolkit::pictures::arrow_left, wx + 18, wy + ry + 2, "left arrow");
    expect_picture(p, toolkit::pictures::arrow_right, wx + 104, wy + ry + 2, "right arrow");
    expect_text(p, graphics::SmallFont, wx + 72, wy + ry - 8, caption, {{0, 0, 0}},
                {wx + 1, wy + ry - 8, wx + 147, wy + ry - 1});
    expect_text(p, graphics::HeavyFont, wx + 72, wy + ry + 3, std::to_string(value),
                {{1, 1, 0}, {-1, -1, 0}, {0, 0, 15}}, {wx + 51, wy + ry + 1, wx + 92, wy + ry + 17});
}

// --- fixture ---------------------------------------------------------------------------

class ValueWindows : public ::testing::TestWithParam<Screen> {
protected:
    void SetUp() override {
        // The toolkit is started before the capture task is added, because starting it stops the
        // previous toolkit first.
        widget_test::start(GetParam());
        widget_test::fill_screen(kBackground);
        platform::speaker_clear_log();
        // Sound settings are global, so they are reset both here and in TearDown to keep one
        // test's level from leaking into the next.
        sound::sound_settings() = {};
        start_capturing();
    }
    void TearDown() override {
        sound::sound_settings() = {};
        widget_test::stop();
    }
    void start_capturing() {
        // Clearing g_first rearms the first-picture capture for the next window run.
        g_first.clear();
        g_last.clear();
        g_areas.clear();
        toolkit::add_task(1, &capture, 0, 0);
    }
    void restart() {
        // Dropping the tasks keeps add_task from registering a second capture, and clearing the
        // events drops the unused 60-second CANCEL left by the previous script.
        toolkit::forget_tasks();
        platform::clear_scripted_events();
        start_capturing();
    }
};

// The screen name becomes the test suffix, for example
// Screens/ValueWindows.MouseWindowLayout/Colour.
INSTANTIATE_TEST_SUITE_P(Screens, ValueWindows, ::testing::Values(Screen::Colour, Screen::Mono),
                         [](const auto& info) { return std::string(widget_test::screen_name(info.param)); });

TEST_P(ValueWindows, MouseWindowLayout) {
    toolkit::set_mouse_sensitivity({50, 50, 50});
    const Pixels before = screen();
    script_from_now(clicks_script(mouse_points(), {"OK"}));
    toolkit::mouse_sensitivity_window(kMouseX, kMouseY);
    const Pixels after = screen();
    ASSERT_FALSE(g_first.empty());

    const Pixels& p = g_first;
    expect_panel(p, kMouseX, kMouseY, kMouseX + 150, kMouseY + 126);
    // The top-right corner of the panel's box lies beyond the outline and above the shadow, so it
    // keeps the background colour.
    EXPECT_EQ(at(p, kMouseX + 150, kMouseY), shown(kBackground, kMouseX + 150));  // outside the shadow
    expect_picture(p, toolkit::pictures::button_ok, kMouseX + 80, kMouseY + 102, "OK");
    expect_picture(p, toolkit::pictures::button_cancel, kMouseX + 33, kMouseY + 102, "CANCEL");
    const char* const captions[] = {"HORIZONTAL SENSITIVITY", "VERTICAL SENSITIVITY", "DOUBLE SPEED THRESHOLD"};
    for (int r = 0; r < 3; ++r) expect_row(p, kMouseX, kMouseY, kMouseRows[r], captions[r], 50);

    // Ids 1 and 2 are OK and CANCEL; after them come left and right arrow pairs, one pair per row
    // from the top.
    const std::map<int, Rect> areas = {{1, {80, 102, 115, 114}}, {2, {33, 102, 68, 114}}, {3, {15, 10, 44, 28}},
                                       {4, {99, 10, 128, 28}},   {5, {15, 43, 44, 61}},   {6, {99, 43, 128, 61}},
                                       {7, {15, 76, 44, 94}},    {8, {99, 76, 128, 94}}};
    EXPECT_EQ(g_areas, areas);
    // Closing the window restores everything under it, so the page matches the page taken before
    // it opened.
    EXPECT_TRUE(after == before);  // closed again
}

TEST_P(ValueWindows, SoundWindowLayout) {
    // The level shown is 11 − divisor throughout these tests, so divisor 4 is shown as 7.
    sound::sound_settings().tempo_divisor = 4;
    const Pixels before = screen();
    script_from_now(clicks_script(sound_points(), {"OK"}));
    EXPECT_TRUE(toolkit::SoundTestWindow());
    const Pixels after = screen();
    ASSERT_FALSE(g_first.empty());

    const Pixels& p = g_first;
    expect_panel(p, 160, 75, 310, 140);
    expect_picture(p, toolkit::pictures::button_ok, kSoundX + 80, kSoundY + 40, "OK");
    expect_picture(p, toolkit::pictures::button_cancel, kSoundX + 33, kSoundY + 40, "CANCEL");
    expect_row(p, kSoundX, kSoundY, kSoundRow, "SOUND TEST", 7);

    // The sound window adds the value panel, id 4, between its arrows.
    const std::map<int, Rect> areas = {{1, {80, 40, 115, 52}}, {2, {33, 40, 68, 52}}, {3, {15, 10, 44, 28}},
                                       {4, {50, 10, 93, 28}},  {5, {99, 10, 128, 28}}};
    EXPECT_EQ(g_areas, areas);
    EXPECT_TRUE(after == before);
}

// Each case: the driver's values at the start, the clicks, what the driver
// holds afterwards and what the window showed last.  The last look must be
// the look of a window freshly opened with those values.
TEST_P(ValueWindows, MouseWindowArrowsOkAndCancel) {
    struct Case {
        const char* name;
        toolkit::Sensitivity start;
        std::vector<std::string> clicks;
        toolkit::Sensitivity driver;
        toolkit::Sensitivity shown;
    };
    // Values stay within 0..100. For example, 10, 20, 30 with L0, R1, R2 × 3 gives 9, 21, 33.
    // CANCEL shows the changed values but leaves the driver as it was.
    const std::vector<Case> cases = {
        {"left arrow at 0 and right arrow at 100 stay", {0, 100, 50}, {"L0", "L0", "R1", "R1", "OK"},
         {0, 100, 50}, {0, 100, 50}},
        {"arrows step by one and OK writes", {10, 20, 30}, {"L0", "R1", "R2", "R2", "R2", "OK"},
         {9, 21, 33}, {9, 21, 33}},
        {"to and from the ends", {1, 99, 100}, {"L0", "L0", "R1", "R1", "L2", "OK"}, {0, 100, 99}, {0, 100, 99}},
        {"CANCEL after changes leaves the driver", {10, 20, 30}, {"L0", "R1", "R2", "CANCEL"}, {10, 20, 30},
         {9, 21, 31}},
        {"a held button counts one click", {10, 20, 30}, {"hold R0", "OK"}, {11, 20, 30}, {11, 20, 30}},
    };
    const auto window = [] { return std::array<int, 4>{kMouseX, kMouseY, kMouseX + 150, kMouseY + 126}; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        // The first run opens the window at the expected values and cancels it, giving the look a
        // fresh window has; the second run applies the clicks.
        toolkit::set_mouse_sensitivity(c.shown);
        script_from_now(clicks_script(mouse_points(), {"CANCEL"}));
        toolkit::mouse_sensitivity_window(kMouseX, kMouseY);
        const auto [x1, y1, x2, y2] = window();
        const Pixels fresh = region(g_first, x1, y1, x2, y2);

        restart();
        toolkit::set_mouse_sensitivity(c.start);
        script_from_now(clicks_script(mouse_points(), c.clicks));
        toolkit::mouse_sensitivity_window(kMouseX, kMouseY);
        const toolkit::Sensitivity d = toolkit::get_mouse_sensitivity();
        EXPECT_EQ(d.horizontal, c.driver.horizontal);
        EXPECT_EQ(d.vertical, c.driver.vertical);
        EXPECT_EQ(d.double_speed, c.driver.double_speed);
        // Only the window's rectangle is compared, since g_last is the latest page captured while
        // the window ran.
        EXPECT_TRUE(region(g_last, x1, y1, x2, y2) == fresh);
    }
}

// The stretches the speaker sounded: divisor and length in milliseconds.
std::vector<std::pair<std::uint16_t, std::uint64_t>> tones() {
    std::vector<std::pair<std::uint16_t, std::uint64_t>> out;
    const auto log = platform::speaker_log();
    // Each on entry lasts until the next log entry, so an entry still on at the end of the log is
    // not counted; lengths are truncated to whole milliseconds.
    for (std::size_t i = 0; i + 1 < log.size(); ++i) {
        if (log[i].on) out.push_back({log[i].divisor, (log[i + 1].at_us - log[i].at_us) / 1000});
    }
    return out;
}

TEST_P(ValueWindows, SoundWindowLevelsTestOkAndCancel) {
    // The sweep 1000..1500 four times, each tone 50 ms / divisor.
    const auto sweep = [](std::uint64_t ms) {
        std::vector<std::pair<std::uint16_t, std::uint64_t>> s;
        // Twelve tones: 1200, 1400 and 1600 Hz, four times over. At divisor 6 each tone lasts 50 /
        // 6 = 8 ms after truncation.
        for (int r = 0; r < 4; ++r)
            for (int hz : {1200, 1400, 1600}) s.push_back({platform::speaker_divisor_for(hz), ms});
        return s;
    };
    struct Case {
        const char* name;
        bool sound_on;
        std::uint16_t divisor;
        std::vector<std::string> clicks;
        std::uint16_t divisor_after;
        int level_shown;
        std::vector<std::pair<std::uint16_t, std::uint64_t>> heard;
    };
    // Divisor 3 is level 8, so three left clicks reach level 5 and divisor 6. With sound off, L
    // moves from level 10 (divisor 1) to 9 (divisor 2), and T plays nothing.
    const std::vector<Case> cases = {
        {"right arrow at level 10 stays", true, 1, {"R", "R", "OK"}, 1, 10, {}},
        {"left arrow at level 1 stays", true, 10, {"L", "L", "OK"}, 10, 1, {}},
        {"OK stores the level's divisor", true, 3, {"L", "L", "L", "OK"}, 6, 5, {}},
        {"testing at level 5 plays with divisor 6; CANCEL keeps 3", true, 3, {"L", "L", "L", "T", "CANCEL"}, 3, 5,
         sweep(50 / 6)},
        {"testing at the stored level", true, 2, {"T", "OK"}, 2, 9, sweep(50 / 2)},
        {"with sound off the level still changes, silently", false, 1, {"L", "T", "OK"}, 2, 9, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        // The reference window always has sound on, at the divisor for the level the case expects
        // to be shown.
        sound::sound_settings() = {true, sound::divisor_for_level(c.level_shown)};
        script_from_now(clicks_script(sound_points(), {"CANCEL"}));
        toolkit::SoundTestWindow();
        const Pixels fresh = region(g_first, 160, 75, 310, 140);

        restart();
        // The reference run may log tones too, so the log is cleared before the run that is
        // checked.
        platform::speaker_clear_log();
        sound::sound_settings() = {c.sound_on, c.divisor};
        script_from_now(clicks_script(sound_points(), c.clicks));
        toolkit::SoundTestWindow();
        EXPECT_EQ(sound::sound_settings().tempo_divisor, c.divisor_after);
        EXPECT_EQ(tones(), c.heard);
        EXPECT_TRUE(region(g_last, 160, 75, 310, 140) == fresh);
    }
}

// The windows set their own text style and give the caller's back, also
// the two-colour scheme's fixed label shadow on the monochrome screen.
TEST_P(ValueWindows, TheCallersTextStyleComesBack) {
    // Values that the windows do not use, so any of them that the windows fail to restore shows up
    // after either window.
    graphics::SetBitmapFont(&graphics::TallFont);
    graphics::SetDrawColour(5);
    graphics::SetFillStyle(3, 9);
    const toolkit::WidgetStyle style = toolkit::widget_style();
    // w = 0 runs the mouse window and w = 1 the sound window, each with one value change before
    // OK.
    for (int w = 0; w < 2; ++w) {
        restart();
        if (w == 0) {
            script_from_now(clicks_script(mouse_points(), {"R0", "OK"}));
            toolkit::mouse_sensitivity_window(kMouseX, kMouseY);
        } else {
            script_from_now(clicks_script(sound_points(), {"L", "OK"}));
            toolkit::SoundTestWindow();
        }
        EXPECT_EQ(graphics::current_bitmap_font(), &graphics::TallFont);
        EXPECT_EQ(graphics::GetDrawColour(), 5);
        EXPECT_EQ(graphics::GetFillSettings().style, 3);
        EXPECT_EQ(graphics::GetFillSettings().colour, 9);
        EXPECT_EQ(graphics::GetTextSettings().horizontal, graphics::kJustifyLeft);
        EXPECT_EQ(graphics::GetTextSettings().vertical, graphics::kJustifyTop);
        // The whole style record is compared, including the monochrome scheme's fixed label
        // shadow.
        EXPECT_TRUE(toolkit::widget_style() == style);
    }
}

}  // namespace
