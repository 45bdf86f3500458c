#include "toolkit/file_window.hpp"

#include "graphics/bitmap_font.hpp"
#include "graphics/bitmap_fonts.hpp"
#include "graphics/graph.hpp"
#include "graphics/packed_image.hpp"
#include "graphics/text_settings.hpp"
#include "platform/folders.hpp"
#include "platform/int16.hpp"
#include "platform/keyboard_map.hpp"
#include "platform/site_storage.hpp"
#include "toolkit/buttons.hpp"
#include "toolkit/buttons_data.hpp"
#include "toolkit/dispatch.hpp"
#include "toolkit/drawing_state.hpp"
#include "toolkit/escape_key.hpp"
#include "toolkit/input.hpp"
#include "toolkit/panels_labels.hpp"
#include "toolkit/tasks.hpp"
#include "toolkit/text_field.hpp"
#include "toolkit/text_width.hpp"

namespace toolkit {
namespace {

using platform::s16;
using platform::u16;

enum AreaId : std::int16_t { kOk = 1, kCancel, kPageUp, kParent, kPageDown, kNameField, kTitle, kFirstEntry };

constexpr std::uint8_t kListAttributes = kAttrArchive | kAttrDirectory;
constexpr std::uint8_t kNameMaxLength = 12, kPathMaxLength = 79;
constexpr char kFolderMark = 28;
constexpr int kNameX = 32, kExtX = 99, kListRight = 141;

int row_pitch() { return graphics::StandardFont.line_height() - 3; }
int row_y(int i) { return 22 + i * row_pitch() + 2; }

// What fits in `room` pixels of the current font: the text, or its start
// with "~" after it.
std::string fit_end(std::string_view text, int room) {
    if (width_of(text) <= room) return std::string(text);
    const int mark = width_of("~");
    std::string out;
    int used = 0;
    for (char c : text) {
        const int w = width_of(std::string_view(&c, 1));
        if (used + w + mark > room) break;
        out += c;
        used += w;
    }
    return out + "~";
}

// The text, or "..." and its end.
std::string fit_front(std::string_view text, int room) {
    if (width_of(text) <= room) return std::string(text);
    int used = width_of("...");
    std::size_t start = text.size();
    while (start > 0 && used + width_of(text.substr(start - 1, 1)) <= room) {
        --start;
        used += width_of(text.substr(start, 1));
    }
    return "..." + std::string(text.substr(start));
}

// A browser page keeps the games' files in the one folder of the site's
// storage: there the window stays in that folder (its parent is itself, and
// a path typed elsewhere leads back to it) and shows it by the name players
// know, "saved games/", not by its place in the page's file system.
bool in_storage(std::string_view path) {
    const std::string& folder = platform::site_storage_folder();
    return path.substr(0, folder.size()) == folder;
}
// A path outside the storage becomes the storage with the mask given.
std::string kept_in_storage(std::string path, std::string_view mask) {
    const std::string& folder = platform::site_storage_folder();
    if (folder.empty() || in_storage(path)) return path;
    return folder + std::string(mask);
}
std::string shown_path(std::string_view path) {
    const std::string& folder = platform::site_storage_folder();
    if (folder.empty() || !in_storage(path)) return std::string(path);
    return std::string(platform::kSiteStorageName) + "/" + std::string(path.substr(folder.size()));
}
// A path typed over the shown one: the storage's name stands for its folder.
std::string typed_path(std::string_view text) {
    const std::string& folder = platform::site_storage_folder();
    const std::string name = std::string(platform::kSiteStorageName) + "/";
    if (folder.empty() || text.substr(0, name.size()) != name) return std::string(text);
    return folder + std::string(text.substr(name.size()));
}

int fx(const FileWindowState& w) { return w.frame->x1; }
int fy(const FileWindowState& w) { return w.frame->y1; }

// Whether the path written at (5, 3) in the current font stays left of
// x2 - 5; a longer one shows only its first kTitleCutLength characters and
// cannot be edited.
constexpr std::size_t kTitleCutLength = 15;
bool title_fits(const FileWindowState& w, std::string_view shown) {
    return fx(w) + 5 + width_of(shown) <= w.frame->x2 - 5;
}

void white_bar(const FileWindowState& w, int x1, int y1, int x2, int y2) {
    graphics::SetFillStyle(1, 15);
    graphics::FillBar(s16(fx(w) + x1), s16(fy(w) + y1), s16(fx(w) + x2), s16(fy(w) + y2));
}

void text_at(const FileWindowState& w, int x, int y, std::string_view s) {
    graphics::SetDrawColour(0);
    graphics::SetTextJustify(graphics::kJustifyLeft, graphics::kJustifyTop);
    graphics::OutTextBitmap(s16(fx(w) + x), s16(fy(w) + y), s);
}

// The name field: cleared, then the chosen name as far as it fits.
void draw_name_field(FileWindowState& w) {
    begin_frame_drawing_all(w.frame);
    white_bar(w, 163, 21, 244, 30);
    graphics::SetBitmapFont(&graphics::SmallFont);
    text_at(w, 165, 22, fit_end(drawable_name(w.chosen), 244 - 165));
    end_frame_drawing();
}

void forget_choice(FileWindowState& w) {
    if (w.highlighted != nullptr) invert_click_areas(w.frame, w.highlighted, nullptr);
    w.highlighted = nullptr;
    if (!w.chosen.empty()) {
        w.chosen.clear();
        draw_name_field(w);
    }
}

void draw_entry(FileWindowState& w, const DirectoryEntry& e, int y) {
    if (is_directory(e)) text_at(w, 18, y, std::string_view(&kFolderMark, 1));
    if (!w.drive_list_mode && !entry_ext(e).empty()) {
        text_at(w, kNameX, y, fit_end(drawable_name(entry_name(e)), kExtX - kNameX - 2));
        text_at(w, kExtX, y, fit_end(drawable_name(entry_ext(e)), kListRight - kExtX));
    } else if (w.drive_list_mode) {
        text_at(w, kNameX, y, fit_front(drawable_name(full_name(e)), kListRight - kNameX));
    } else {
        text_at(w, kNameX, y, fit_end(drawable_name(full_name(e)), kListRight - kNameX));
    }
}

void show_page(FileWindowState& w) {
    remove_click_areas(w.frame, area_by_id(w.frame, kTitle));
    w.highlighted = nullptr;
    begin_frame_drawing_all(w.frame);
    white_bar(w, 11, 23, kListRight, 22 + kFileListRows * row_pitch() + 3);
    graphics::SetBitmapFont(&graphics::StandardFont);
    const DirectoryEntry* e = w.first_visible;
    for (int i = 0; i < kFileListRows && e != nullptr; ++i, e = e->next) {
        const int y = row_y(i);
        draw_entry(w, *e, y);
        define_click_area(w.frame, 10, u16(y), 142, u16(y + 11), true, &none_procedure, false);
    }
    end_frame_drawing();
}

DirectoryEntry* entry_of_area(const FileWindowState& w, const ClickArea* a) {
    DirectoryEntry* e = w.first_visible;
    for (int i = kFirstEntry; e != nullptr && i < a->id; ++i) e = e->next;
    return e;
}

void wait_for_release() {
    wait_for_buttons_up();
}

void page(FileWindowState& w, int direction) {
    forget_choice(w);
    DirectoryEntry* e = w.first_visible;
    for (int i = 0; i < kFileListRows && e != nullptr; ++i) e = direction > 0 ? e->next : e->previous;
    if (e == nullptr) return;
    w.first_visible = e;
    show_page(w);
}

void go_to(FileWindowState& w, std::string path) {
    w.path = std::move(path);
    show_file_window_contents(w);
}

void parent_folder(FileWindowState& w) {
    wait_for_release();
    if (w.drive_list_mode) {
        show_file_window_contents(w);
        return;
    }
    const std::string mask(mask_of(w.path));
    std::string up = kept_in_storage(expand_path(std::string(folder_of(w.path)) + "../" + mask), mask);
    if (up == w.path && platform::site_storage_folder().empty()) {
        w.drive_list_mode = true;
        up = mask;
    }
    go_to(w, std::move(up));
}

void open_entry(FileWindowState& w, const DirectoryEntry& e) {
    wait_for_release();
    // A drive's entry is a whole folder; a folder's entry is under the path's.
    const std::string_view folder = w.drive_list_mode ? std::string_view{} : folder_of(w.path);
    std::string path = std::string(folder) + std::string(full_name(e)) + "/" + std::string(mask_of(w.path));
    w.drive_list_mode = false;
    go_to(w, kept_in_storage(expand_path(path), mask_of(w.path)));
}

bool plain_text(std::string_view s) {
    for (char c : s) {
        if (c < ' ' || c > '~') return false;
    }
    return true;
}

// The name field: a short plain name is edited as it stands; any other
// (a long name, one with bytes the fonts cannot draw) stays chosen unless a
// new name is typed over it.
void edit_name(FileWindowState& w) {
    wait_for_release();
    std::string text = w.chosen;
    const bool editable = text.size() <= kNameMaxLength && plain_text(text);
    if (!editable) {
        text.clear();
        begin_frame_drawing_all(w.frame);
        white_bar(w, 163, 21, 244, 30);
        end_frame_drawing();
    }
    graphics::SetBitmapFont(&graphics::SmallFont);
    edit_text_field(w.frame, 165, 22, kNameMaxLength, text, LetterCase::AsTyped);
    if (editable || !text.empty()) {
        w.chosen = std::move(text);
    } else {
        draw_name_field(w);
    }
}

// The title row: a path that is shown whole can be edited; the result is
// expanded, and a path that names a folder lists it with the mask in force.
void edit_path(FileWindowState& w) {
    wait_for_release();
    graphics::SetBitmapFont(&graphics::SmallFont);
    std::string text = shown_path(w.path);
    if (!plain_text(text) || !title_fits(w, text)) return;
    edit_text_field(w.frame, 5, 3, kPathMaxLength, text, LetterCase::AsTyped);
    const std::string mask(mask_of(w.path));
    std::string path = expand_path(typed_path(text));
    if (mask_of(path).find_first_of("*?") == std::string_view::npos && platform::is_folder(path)) {
        path += "/" + (mask.empty() ? std::string("*") : mask);
    }
    w.drive_list_mode = false;
    go_to(w, kept_in_storage(std::move(path), mask));
}

void click_entry(FileWindowState& w, ClickArea* a) {
    if (a == w.highlighted) return;
    DirectoryEntry* e = entry_of_area(w, a);
    if (e == nullptr) return;
    invert_click_areas(w.frame, a, w.highlighted);
    w.highlighted = a;
    if (is_directory(*e)) {
        open_entry(w, *e);
    } else {
        w.chosen = std::string(full_name(*e));
        draw_name_field(w);
    }
}

enum class Outcome { Open, Ok, Cancel };

// One left click over the window.
Outcome left_click(FileWindowState& w, ClickArea* a) {
    if (a == nullptr) {
        forget_choice(w);
        return Outcome::Open;
    }
    if (a->id <= kPageDown && !press_feedback_on_area(w.frame, a)) return Outcome::Open;
    switch (a->id) {
        case kOk: return Outcome::Ok;
        case kCancel: return Outcome::Cancel;
        case kPageUp: page(w, -1); break;
        case kPageDown: page(w, +1); break;
        case kParent: parent_folder(w); break;
        case kNameField: edit_name(w); break;
        case kTitle: edit_path(w); break;
        default: click_entry(w, a); break;
    }
    return Outcome::Open;
}

Outcome run_file_window(FileWindowState& w) {
    for (;;) {
        run_supervisor_pass();
        const PointerReading pr = read_pointer();
        // Keys typed while the window waits: Esc cancels, the rest are dropped.
        if (take_escape()) return Outcome::Cancel;
        Frame* under = frame_at(pr.x, pr.y);
        if (under != w.frame || w.frame->disabled_count != 0) {
            wait_for_input();
        } else if (pr.buttons == kLeftButton) {
            // An entry held down, or the empty part of the window, needs
            // nothing more until the pointer or the button changes.
            const ClickArea* before = w.highlighted;
            ClickArea* a = area_at(w.frame, pr.x, pr.y);
            const bool idle = a == nullptr || (a->id >= kFirstEntry && a == before);
            const Outcome o = left_click(w, a);
            if (o != Outcome::Open) return o;
            if (idle) wait_for_input();
        } else if (pr.buttons == kRightButton) {
            drag_frame(pr.x, pr.y);
        } else {
            wait_for_input();
        }
    }
}

void draw_panel(const FileWindowState& w, int x1, int y1, int x2, int y2) {
    draw_box(s16(fx(w) + x1), s16(fy(w) + y1), s16(fx(w) + x2), s16(fy(w) + y2));
}

}  // namespace

std::string drawable_name(std::string_view bytes) {
    std::string out;
    for (std::size_t i = 0; i < bytes.size();) {
        const auto b = static_cast<std::uint8_t>(bytes[i]);
        if (b >= 32 && b <= 126) {
            out += static_cast<char>(b);
            ++i;
            continue;
        }
        // A whole UTF-8 character is one stand-in; a stray byte is one too.
        std::size_t n = b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 1;
        for (std::size_t k = 1; k < n; ++k) {
            const auto c = i + k < bytes.size() ? static_cast<std::uint8_t>(bytes[i + k]) : 0;
            if (c < 0x80 || c > 0xBF) {
                n = 1;
                break;
            }
        }
        out += kStandInGlyph;
        i += n;
    }
    return out;
}

void open_file_window(FileWindowState& w, std::int16_t x, std::int16_t y, std::string_view path) {
    hide_pointer();
    w.frame = frame_open(u16(x), u16(y), u16(x + kFileWindowWidth - 1), u16(y + kFileWindowHeight - 1));
    const int x2 = x + kFileWindowWidth - 1, y2 = y + kFileWindowHeight - 1;
    draw_box(x, y, s16(x2), s16(y2));
    graphics::SetDrawColour(0);
    graphics::Line(x, s16(y + 12), s16(x2 - 2), s16(y + 12));

    add_image_button(w.frame, s16(x + 206), s16(y + 92), pictures::button_ok, &none_procedure);
    set_pointer_position(s16(x + 216), s16(y + 102));
    add_image_button(w.frame, s16(x + 206), s16(y + 72), pictures::button_cancel, &none_procedure);
    draw_panel(w, 162, 43, 187, 68);
    graphics::DrawPackedImage(s16(x + 165), s16(y + 45), pictures::arrow_up, 0);
    define_click_area(w.frame, 162, 43, 185, 66, true, &none_procedure, false);
    draw_panel(w, 162, 71, 187, 79);
    define_click_area(w.frame, 162, 71, 185, 77, true, &none_procedure, false);
    draw_panel(w, 162, 82, 187, 107);
    graphics::DrawPackedImage(s16(x + 165), s16(y + 85), pictures::arrow_down, 0);
    define_click_area(w.frame, 162, 82, 185, 105, true, &none_procedure, false);
    draw_panel(w, 162, 20, 247, 33);
    define_click_area(w.frame, 162, 20, 244, 30, true, &none_procedure, false);
    define_click_area(w.frame, 1, 1, 262, 12, true, &none_procedure, false);

    w.drive_list_mode = (path.empty() || path.front() != '/') && platform::site_storage_folder().empty();
    w.path = w.drive_list_mode ? std::string(path) : kept_in_storage(expand_path(path), mask_of(path));
    show_file_window_contents(w);
}

void show_file_window_contents(FileWindowState& w) {
    w.chosen.clear();
    begin_frame_drawing_all(w.frame);
    white_bar(w, 1, 1, w.frame->x2 - 3 - fx(w), 11);
    white_bar(w, 163, 21, 244, 30);
    graphics::SetBitmapFont(&graphics::SmallFont);
    const std::string shown = drawable_name(shown_path(w.path));
    text_at(w, 5, 3, title_fits(w, shown) ? shown : shown.substr(0, kTitleCutLength));
    end_frame_drawing();
    free_directory_list(w.list);
    w.count = list_directory(w.list, w.path, kListAttributes);
    w.first_visible = w.list;
    show_page(w);
}

void close_file_window(FileWindowState& w) {
    hide_pointer();
    if (w.frame != nullptr && frame_on_stack(w.frame)) frame_close(w.frame);
    w.frame = nullptr;
    free_directory_list(w.list);
    w.first_visible = nullptr;
    w.highlighted = nullptr;
}

bool file_window(std::int16_t x, std::int16_t y, std::string& path, std::string& chosen) {
    // The caller's drawing state comes back when the window ends.
    const SavedDrawingState caller;
    const std::uint16_t last_key = dispatch_settings().last_key;
    dispatch_settings().last_key = 0;

    FileWindowState w;
    open_file_window(w, x, y, path);
    show_pointer();
    const Outcome o = run_file_window(w);
    close_file_window(w);
    show_pointer();

    path = w.path;
    if (w.chosen.empty()) {
        chosen.clear();
    } else {
        chosen = w.chosen.front() == '/' ? w.chosen : std::string(folder_of(w.path)) + w.chosen;
    }
    dispatch_settings().last_key = last_key;
    return o == Outcome::Ok && !chosen.empty();
}

}  // namespace toolkit
