#include "toolkit/file_window.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "graphics/bitmap_font.hpp"
#include "graphics/bitmap_fonts.hpp"
#include "graphics/graph.hpp"
#include "platform/folders.hpp"
#include "platform/site_storage.hpp"
#include "toolkit/input.hpp"
#include "toolkit/panels_labels.hpp"
#include "redrawn_region.hpp"
#include "scripted_window.hpp"
#include "support/temp_folder.hpp"
#include "widget_screen.hpp"

namespace {

using widget_test::Screen;

// The window's corner in every test, and where the script clicks.
constexpr int kWx = 120, kWy = 75;
std::string at(int rx, int ry) { return std::to_string(kWx + rx) + " " + std::to_string(kWy + ry); }
const std::string kOk = at(216, 98), kCancel = at(220, 78), kPageUp = at(173, 55), kParent = at(173, 74),
                  kPageDown = at(173, 94), kNameField = at(200, 25), kTitle = at(100, 6);
std::string row(int i) { return at(60, 24 + 12 * i + 5); }
std::string click(const std::string& where) { return "+150 click left " + where + "\n"; }
std::string type(const std::string& keys) {
    std::string s;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const char c = keys[i];
        std::string k = c == '.' ? "Period" : c == ' ' ? "Space" : c == '/' ? "Slash" : std::string(1, c);
        s += "+80 key " + k + (c >= 'A' && c <= 'Z' ? " shift" : "") + "\n";
    }
    return s;
}

struct Result {
    bool ok = false;
    std::string path, chosen;
};

class FileWindow : public ::testing::TestWithParam<Screen> {
protected:
    void SetUp() override {
        widget_test::start(GetParam());
        toolkit::install_graphics_pointer();
        toolkit::paint_screen_background();
        // The drive list holds "/" and the home folder, whatever is mounted here.
        platform::set_mount_table_path(t.file("no-mounts"));
        const char* home = std::getenv("HOME");
        old_home = home != nullptr ? home : "";
        ::setenv("HOME", t.path().c_str(), 1);
        t.file("KESTRIN.SAV");
        t.file("game.sav");
        t.file("notes.txt");
        t.folder("games");
        t.file("games/inner.sav");
    }
    void TearDown() override {
        platform::set_mount_table_path("/proc/self/mounts");
        ::setenv("HOME", old_home.c_str(), 1);
        widget_test::stop();
    }

    // file_window at the corner, driven by the script (times from now).
    Result run(std::string path, const std::string& script) {
        scripted_window::script_from_now("0 move " + at(216, 102) + "\n" + script);
        scripted_window::arm(60);
        Result r;
        r.ok = toolkit::file_window(kWx, kWy, path, r.chosen);
        r.path = path;
        EXPECT_FALSE(scripted_window::disarm()) << "the window was still open when the script ended";
        return r;
    }

    std::string under(const std::string& name) const { return t.path() + "/" + name; }

    test_support::TempFolder t;
    std::string old_home;
};

TEST_P(FileWindow, ChoosingAFileAndOkGivesItsFolderAndRealName) {
    // Folders first: row 0 is "games", then KESTRIN.SAV and game.sav by name.
    const Result r = run(under("*.sav"), click(row(2)) + click(kOk));
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.chosen, under("KESTRIN.SAV"));
    EXPECT_EQ(r.path, under("*.sav"));
}

TEST_P(FileWindow, CancelAndOkWithoutANameAnswerFalse) {
    Result r = run(under("*.sav"), click(row(1)) + click(kCancel));
    EXPECT_FALSE(r.ok);
    r = run(under("*.sav"), click(kOk));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.chosen, "");
    // The empty part of the window forgets a choice.
    r = run(under("*.sav"), click(row(1)) + click(at(100, 118)) + click(kOk));
    EXPECT_FALSE(r.ok);
    // Esc is CANCEL.
    r = run(under("*.sav"), click(row(1)) + "+150 key Escape\n");
    EXPECT_FALSE(r.ok);
}

TEST_P(FileWindow, PagingStopsAtBothEndsOfTheList) {
    const test_support::TempFolder& f = t;
    f.folder("many");
    for (int i = 0; i < 17; ++i) f.file("many/f" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".sav");
    struct Case {
        const char* name;
        std::string clicks;
        const char* chosen;  // nullptr: nothing chosen
    };
    const Case cases[] = {
        {"FirstPage", click(row(0)), "f00.sav"},
        {"UpAtTheStartDoesNothing", click(kPageUp) + click(row(0)), "f00.sav"},
        {"SecondPage", click(kPageDown) + click(row(0)), "f07.sav"},
        {"PartialLastPage", click(kPageDown) + click(kPageDown) + click(row(2)), "f16.sav"},
        {"EmptyRowOfThePartialPage", click(kPageDown) + click(kPageDown) + click(row(3)), nullptr},
        {"DownAtTheEndDoesNothing", click(kPageDown) + click(kPageDown) + click(kPageDown) + click(row(0)),
         "f14.sav"},
        {"BackFromThePartialPage", click(kPageDown) + click(kPageDown) + click(kPageUp) + click(row(0)), "f07.sav"},
        {"PagingForgetsTheChoice", click(row(0)) + click(kPageDown), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Result r = run(under("many/*.sav"), c.clicks + click(kOk));
        EXPECT_EQ(r.ok, c.chosen != nullptr);
        EXPECT_EQ(r.chosen, c.chosen != nullptr ? under("many/") + c.chosen : "");
    }
}

TEST_P(FileWindow, FoldersOpenAndTheParentButtonClimbs) {
    Result r = run(under("*.sav"), click(row(0)) + click(row(0)) + click(kOk));
    EXPECT_EQ(r.path, under("games/*.sav"));
    EXPECT_EQ(r.chosen, under("games/inner.sav"));
    r = run(under("games/*.sav"), click(kParent) + click(kCancel));
    EXPECT_EQ(r.path, under("*.sav"));
}

TEST_P(FileWindow, TheParentOfTheRootIsTheDriveListAndChoosingADriveListsIt) {
    // Row 0 of the drive list is "/", row 1 the home folder.
    Result r = run("/*.sav", click(kParent) + click(kCancel));
    EXPECT_EQ(r.path, "*.sav");
    r = run("/*.sav", click(kParent) + click(kParent) + click(row(1)) + click(row(2)) + click(kOk));
    EXPECT_EQ(r.path, under("*.sav"));
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.chosen, under("KESTRIN.SAV"));
    r = run("*.sav", click(row(0)) + click(kCancel));
    EXPECT_EQ(r.path, "/*.sav");
    // A path without "/" opens the drive list; a drive keeps only its mask.
    r = run("saves/*.sav", click(row(0)) + click(kCancel));
    EXPECT_EQ(r.path, "/*.sav");
}

TEST_P(FileWindow, ATypedNameKeepsItsCase) {
    const Result r = run(under("*.sav"), click(kNameField) + type("My.Sav") + "+100 key Enter\n" + click(kOk));
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.chosen, under("My.Sav"));
}

TEST_P(FileWindow, LongNamesAndUndrawableBytesAreChosenByTheirRealBytes) {
    const std::string long_name = "a rather long saved game name.sav";
    const std::string odd_name = "caf\xC3\xA9\xFF.sav";
    t.folder("odd");
    t.file("odd/" + long_name);
    t.file("odd/" + odd_name);
    Result r = run(under("odd/*.sav"), click(row(0)) + click(kOk));
    EXPECT_EQ(r.chosen, under("odd/" + long_name));
    r = run(under("odd/*.sav"), click(row(1)) + click(kOk));
    EXPECT_EQ(r.chosen, under("odd/" + odd_name));
    EXPECT_TRUE(std::filesystem::exists(r.chosen));
    // A long chosen name stays chosen when the field is clicked and left
    // empty, and gives way to a typed one.
    r = run(under("odd/*.sav"), click(row(0)) + click(kNameField) + "+100 key Enter\n" + click(kOk));
    EXPECT_EQ(r.chosen, under("odd/" + long_name));
    r = run(under("odd/*.sav"), click(row(0)) + click(kNameField) + type("x") + "+100 key Enter\n" + click(kOk));
    EXPECT_EQ(r.chosen, under("odd/x"));
}

TEST_P(FileWindow, AFolderThatCannotBeReadIsAnEmptyListAndTheWindowGoesOn) {
    const Result r = run(under("absent/*.sav"), click(row(0)) + click(kParent) + click(row(2)) + click(kOk));
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.chosen, under("KESTRIN.SAV"));
}

TEST_P(FileWindow, ThePathCanBeTypedInTheTitleRowWhenItIsShownWhole) {
    // "*.sav" replaced by the name of a folder lists that folder with the mask.
    std::string keys;
    for (int i = 0; i < 5; ++i) keys += "+80 key Backspace\n";
    Result r = run(under("*.sav"), click(kTitle) + keys + type("games") + "+100 key Enter\n" + click(kCancel));
    EXPECT_EQ(r.path, under("games/*.sav"));
    // A path too long for the row is not edited.
    const std::string deep = t.folder(std::string(60, 'd')) + "/" + std::string(30, 'e');
    std::filesystem::create_directories(deep);
    r = run(deep + "/*.sav", click(kTitle) + "+100 key Backspace\n+100 key Enter\n" + click(kCancel));
    EXPECT_EQ(r.path, deep + "/*.sav");
}

TEST_P(FileWindow, TheRightButtonMovesTheWindow) {
    const std::string script = "+150 press right " + at(100, 60) + "\n+100 move " + at(140, 80) +
                               "\n+100 release right " + at(140, 80) + "\n+150 click left " + at(40 + 60, 20 + 24 + 29) +
                               "\n+150 click left " + at(40 + 216, 20 + 98) + "\n";
    const Result r = run(under("*.sav"), script);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.chosen, under("KESTRIN.SAV"));
}

// --- pixels ------------------------------------------------------------------

class FileWindowPixels : public FileWindow {
protected:
    void open(const std::string& path) { toolkit::open_file_window(w, kWx, kWy, path); }
    void TearDown() override {
        if (w.frame != nullptr) toolkit::close_file_window(w);
        FileWindow::TearDown();
    }

    struct Row {
        bool mark;
        std::string name, ext;
    };
    // The list box equals its rows drawn afresh on white in the standard
    // font, 12 pixels apart from y 24: the folder mark at x 18, the name at
    // 32, the extension at 99 (descenders reach into the next row).
    ::testing::AssertionResult list_shows(const std::vector<Row>& rows) {
        return widget_test::region_matches_redraw(kWx + 11, kWy + 23, kWx + 141, kWy + 22 + 7 * 12 + 3, [&] {
            graphics::SetBitmapFont(&graphics::StandardFont);
            for (std::size_t i = 0; i < rows.size(); ++i) {
                const auto y = static_cast<std::int16_t>(kWy + 24 + 12 * static_cast<int>(i));
                if (rows[i].mark) graphics::OutTextBitmap(kWx + 18, y, "\x1c");
                graphics::OutTextBitmap(kWx + 32, y, rows[i].name);
                graphics::OutTextBitmap(kWx + 99, y, rows[i].ext);
            }
        });
    }

    toolkit::FileWindowState w;
};

TEST_P(FileWindowPixels, TheLayoutAtTheGivenCoordinates) {
    open(under("*.sav"));
    const auto px = [](int rx, int ry) { return widget_test::pixel(kWx + rx, kWy + ry); };
    const auto white = [](int rx) { return widget_test::shown(15, kWx + rx); };
    const auto black = [](int rx) { return widget_test::shown(0, kWx + rx); };
    // The black line under the title row, across the face.
    for (int rx : {0, 100, 263}) EXPECT_EQ(px(rx, 12), black(rx)) << rx;
    // Title row, list box and name field are white where nothing is written.
    EXPECT_EQ(px(250, 6), white(250));
    EXPECT_EQ(px(12, 108), white(12));
    EXPECT_EQ(px(243, 29), white(243));
    // Panels: the outline of the page-up panel, the shadow of the name field.
    EXPECT_EQ(px(162, 50), black(162));
    EXPECT_EQ(px(185, 43), black(185));
    EXPECT_EQ(px(247, 30), black(247));
    // The parent panel's face is plain.
    for (int ry = 72; ry <= 76; ++ry)
        for (int rx = 163; rx <= 184; ++rx) ASSERT_EQ(px(rx, ry), white(rx)) << rx << "," << ry;
    // The click areas in order: OK, CANCEL, page up, parent, page down, name, title.
    const std::vector<std::array<int, 4>> areas = {{206, 92, 241, 104}, {206, 72, 241, 84}, {162, 43, 185, 66},
                                                   {162, 71, 185, 77},  {162, 82, 185, 105}, {162, 20, 244, 30},
                                                   {1, 1, 262, 12}};
    for (std::size_t i = 0; i < areas.size(); ++i) {
        const toolkit::ClickArea* a = toolkit::area_by_id(w.frame, static_cast<std::int16_t>(i + 1));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ((std::array<int, 4>{a->ax1, a->ay1, a->ax2, a->ay2}), areas[i]) << "area " << i + 1;
    }
    // One area per shown entry from id 8, (10, row)-(142, row + 11).
    const toolkit::ClickArea* e = toolkit::area_by_id(w.frame, 10);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ((std::array<int, 4>{e->ax1, e->ay1, e->ax2, e->ay2}), (std::array<int, 4>{10, 48, 142, 59}));
    EXPECT_EQ(toolkit::area_by_id(w.frame, 11), nullptr);
    EXPECT_TRUE(list_shows({{true, "games", ""}, {false, "game", ".sav"}, {false, "KESTRIN", ".SAV"}}));
}

// The title row shows the path in the small font at (5, 3), or only its
// first 15 characters when the whole would reach past x2 - 5.
TEST_P(FileWindowPixels, TheTitleRowShowsThePathOrItsFirstFifteenCharacters) {
    const std::string deep = t.folder(std::string(60, 'd')) + "/";
    for (const std::string& path : {under("*.sav"), deep + "*.sav"}) {
        SCOPED_TRACE(path);
        open(path);
        graphics::SetBitmapFont(&graphics::SmallFont);
        const bool whole = kWx + 5 + graphics::TextWidth(path) <= kWx + 265 - 5;
        EXPECT_EQ(whole, path != deep + "*.sav");
        const std::string shown = whole ? path : path.substr(0, 15);
        EXPECT_TRUE(widget_test::region_matches_redraw(kWx + 1, kWy + 1, kWx + 262, kWy + 11, [&] {
            graphics::SetBitmapFont(&graphics::SmallFont);
            graphics::OutTextBitmap(kWx + 5, kWy + 3, shown);
        }));
        toolkit::close_file_window(w);
    }
}

// A browser page's storage is one folder: the window shows it as "saved
// games/" and stays in it, whether the player climbs, types another path or
// the caller gives one outside it.
TEST_P(FileWindowPixels, TheSiteStorageIsShownAsSavedGamesAndNeverLeft) {
    platform::set_site_storage_folder(t.path() + "/");
    const auto title_shows = [&](const std::string& text) {
        return widget_test::region_matches_redraw(kWx + 1, kWy + 1, kWx + 262, kWy + 11, [&] {
            graphics::SetBitmapFont(&graphics::SmallFont);
            graphics::OutTextBitmap(kWx + 5, kWy + 3, text);
        });
    };
    open(under("*.sav"));
    EXPECT_TRUE(title_shows("saved games/*.sav"));
    toolkit::close_file_window(w);
    open("/*.sav");
    EXPECT_EQ(w.path, under("*.sav"));
    EXPECT_FALSE(w.drive_list_mode);
    toolkit::close_file_window(w);
    open("*.sav");
    EXPECT_FALSE(w.drive_list_mode);
    EXPECT_EQ(w.path, under("*.sav"));
    toolkit::close_file_window(w);
    // A folder inside it is shown under the name too.
    open(under("games/*.sav"));
    EXPECT_TRUE(title_shows("saved games/games/*.sav"));
    toolkit::close_file_window(w);
    platform::set_site_storage_folder("");
}

TEST_P(FileWindow, InTheSiteStorageTheParentIsTheStorageAndTypedPathsStayInIt) {
    platform::set_site_storage_folder(t.path() + "/");
    // Climbing from the storage stays there; the file is chosen as ever.
    Result r = run(under("*.sav"), click(kParent) + click(kParent) + click(row(2)) + click(kOk));
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.chosen, under("KESTRIN.SAV"));
    EXPECT_EQ(r.path, under("*.sav"));
    // The title is edited as shown: "saved games/games" opens the folder
    // inside; "/" leads back to the storage.
    std::string backspaces;
    for (int i = 0; i < 20; ++i) backspaces += "+40 key Backspace\n";
    r = run(under("*.sav"), click(kTitle) + backspaces + type("saved games/games") + "+100 key Enter\n" +
                                click(kCancel));
    EXPECT_EQ(r.path, under("games/*.sav"));
    r = run(under("*.sav"), click(kTitle) + backspaces + type("/") + "+100 key Enter\n" + click(kCancel));
    EXPECT_EQ(r.path, under("*.sav"));
    platform::set_site_storage_folder("");
}

TEST_P(FileWindowPixels, LongNamesAreCutToTheirColumnsAndOddBytesGetTheStandIn) {
    t.folder("odd");
    t.file("odd/a rather long saved game name.sav");
    t.file("odd/caf\xC3\xA9\xFF.sav");
    t.file("odd/name-without-any-extension-at-all");
    t.file("odd/short.extension");
    t.folder("odd/a folder with a long name");
    open(under("odd/*"));
    // A name is cut to the longest start that leaves room for "~": 65
    // pixels before the extension column, 109 when there is no extension;
    // an extension gets 42.
    graphics::SetBitmapFont(&graphics::StandardFont);
    const auto cut = [](std::string text, int room) {
        if (graphics::TextWidth(text) <= room) return text;
        while (graphics::TextWidth(text + "~") > room) text.pop_back();
        return text + "~";
    };
    const std::string folder = cut("a folder with a long name", 109);
    EXPECT_LT(folder.size(), 25u);
    EXPECT_TRUE(list_shows({{true, folder, ""},
                            {false, cut("a rather long saved game name", 65), ".sav"},
                            {false, "caf??", ".sav"},
                            {false, cut("name-without-any-extension-at-all", 109), ""},
                            {false, "short", cut(".extension", 42)}}));
}

TEST_P(FileWindowPixels, TheDriveListShowsFoldersWhole) {
    open("*.sav");
    EXPECT_TRUE(w.drive_list_mode);
    graphics::SetBitmapFont(&graphics::StandardFont);
    const std::string home = t.path();
    // The home folder, its start cut when it is too long for both columns.
    std::string shown = home;
    if (graphics::TextWidth(home) > 141 - 32) {
        shown = home;
        while (graphics::TextWidth("..." + shown) > 141 - 32) shown.erase(0, 1);
        shown = "..." + shown;
    }
    EXPECT_TRUE(list_shows({{true, "/", ""}, {true, shown, ""}}));
}

TEST_P(FileWindowPixels, AChosenEntryIsInvertedAndNamedInTheField) {
    // The row as the window first shows it.
    open(under("*.sav"));
    toolkit::hide_pointer();
    const int x1 = kWx + 10, x2 = kWx + 142, y1 = kWy + 36, y2 = y1 + 11;
    std::vector<int> before;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) before.push_back(widget_test::pixel(x, y));
    toolkit::close_file_window(w);

    // Row 1 clicked, the window looked at while it waits, then Esc.
    bool checked = false, inverted = true, named = false;
    const std::uint64_t look_at = platform::now_us() + 500000;
    scripted_window::script_from_now(click(row(1)) + "+600 key Escape\n");
    scripted_window::arm(5, [&] {
        if (checked || platform::now_us() < look_at) return;
        checked = true;
        toolkit::hide_pointer();
        std::size_t k = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x, ++k)
                if (widget_test::pixel(x, y) == before[k]) inverted = false;
        // "KESTRIN.SAV" in the small font from (165, 22).
        graphics::SetBitmapFont(&graphics::SmallFont);
        for (int x = kWx + 165; x < kWx + 165 + graphics::TextWidth("KESTRIN.SAV"); ++x)
            for (int y = kWy + 22; y < kWy + 22 + 9; ++y)
                if (widget_test::pixel(x, y) == widget_test::shown(0, x)) named = true;
        graphics::SetBitmapFont(&graphics::StandardFont);
        toolkit::show_pointer();
    });
    std::string path = under("*.sav"), chosen;
    EXPECT_FALSE(toolkit::file_window(kWx, kWy, path, chosen));
    EXPECT_FALSE(scripted_window::disarm());
    EXPECT_TRUE(checked);
    EXPECT_TRUE(inverted);
    EXPECT_TRUE(named);
}

INSTANTIATE_TEST_SUITE_P(Screens, FileWindow, ::testing::Values(Screen::Colour, Screen::Mono),
                         [](const auto& info) { return std::string(widget_test::screen_name(info.param)); });
INSTANTIATE_TEST_SUITE_P(Screens, FileWindowPixels, ::testing::Values(Screen::Colour, Screen::Mono),
                         [](const auto& info) { return std::string(widget_test::screen_name(info.param)); });

}  // namespace
