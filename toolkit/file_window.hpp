// The file selection window: a modal window that lists the sub-folders and
// files of a path seven at a time, pages through them, climbs to the parent
// folder and from "/" to the list of drives, lets the user type a path or a
// file name, and ends with OK or CANCEL.
//
// Layout relative to the corner (x, y); the window is (x, y)-(x + 265, y + 126):
//   title row     (1, 1)-(262, 12)     the path, in the small font
//   list          (11, 23)-(141, 109)  seven rows 12 pixels apart from y 24:
//                                      folder mark at x 18, name at 32,
//                                      extension at 99
//   name field    (162, 20)-(247, 33)  the chosen name, in the small font
//   page up       (162, 43)-(187, 68)
//   parent        (162, 71)-(187, 79)
//   page down     (162, 82)-(187, 107)
//   CANCEL        (206, 72)            OK (206, 92)
//
// Names are shown as far as they fit in their columns (a cut name ends in
// "~", a cut drive folder starts with "..."; a path too long for the title
// row shows its first 15 characters), and bytes the fonts cannot draw as "?";
// the chosen name and the returned path are always the real bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "toolkit/click_areas.hpp"
#include "toolkit/directory_list.hpp"
#include "toolkit/frames.hpp"

namespace toolkit {

inline constexpr int kFileWindowWidth = 266, kFileWindowHeight = 127;
inline constexpr int kFileListRows = 7;
// The glyph shown for a byte (or a multi-byte character) the fonts cannot draw.
inline constexpr char kStandInGlyph = '?';

// Runs the window at (x, y) on `path` (a folder and a mask such as
// "/home/me/*.sav"; a path that does not start with "/" opens the list of
// drives).  On return `path` is the path shown last, and `chosen` the folder
// plus the chosen name (empty when none was chosen).  True only when OK was
// clicked with a name chosen.  Esc counts as CANCEL.
bool file_window(std::int16_t x, std::int16_t y, std::string& path, std::string& chosen);

// The window's state, and its steps for tools and benchmarks.
struct FileWindowState {
    Frame* frame = nullptr;
    std::string path;
    DirectoryEntry* list = nullptr;
    DirectoryEntry* first_visible = nullptr;
    int count = 0;
    ClickArea* highlighted = nullptr;
    std::string chosen;  // the real bytes of the chosen name
    bool drive_list_mode = false;
};
// Opens and draws the window and shows the contents of the path.
void open_file_window(FileWindowState& w, std::int16_t x, std::int16_t y, std::string_view path);
// Clears the title row and the name field, writes the path, builds the list
// again and shows its first page (the chosen name is forgotten).
void show_file_window_contents(FileWindowState& w);
// Takes the window off the screen and frees the list.
void close_file_window(FileWindowState& w);

// A name as the window draws it: every byte outside " ".."~" becomes the
// stand-in glyph, once for each whole UTF-8 character.
std::string drawable_name(std::string_view bytes);

}  // namespace toolkit
