/*
 * Carries out the game's effects on the screen: each placed tile is a toolkit frame kept in
 * board_screen().tiles by place, and the counts, name, clock, game number, message, congratulation
 * and progress boxes are further frames held in the same screen state. Tiles overlap, and a tile's
 * corners are see-through, so whenever a tile is hidden, shown or redrawn, the tiles drawn over
 * that area get their corner pixels copied again from what lies beneath them. BoardEffects reaches
 * the toolkit, sound and input through these calls, and its close methods clear the pointers of
 * the frames they remove so later calls find nothing to draw on.
 */
#include "kestrin/screen/board_effects.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>
#include <string>

#include "graphics/bitmap_fonts.hpp"
#include "graphics/graph.hpp"
#include "graphics/modes.hpp"
#include "graphics/packed_image.hpp"
#include "graphics/driver.hpp"
#include "kestrin/game_log.hpp"
#include "kestrin/screen/tile_pictures.hpp"
#include "kestrin/screen/board_screen.hpp"
#include "kestrin/screen/command_menus.hpp"
#include "kestrin/screen/dialog_panel.hpp"
#include "kestrin/screen/new_game_figure.hpp"
#include "kestrin/screen/play_commands.hpp"
#include "kestrin/screen/statistics_page.hpp"
#include "kestrin/screen/tile_faces.hpp"
#include "platform/clock.hpp"
#include "platform/host_events.hpp"
#include "platform/int16.hpp"
#include "platform/keyboard_map.hpp"
#include "sound/tone.hpp"
#include "toolkit/buttons.hpp"
#include "toolkit/dispatch.hpp"
#include "toolkit/input.hpp"
#include "toolkit/menus.hpp"
#include "toolkit/panels_labels.hpp"

namespace kestrin::screen {

namespace {

using toolkit::Frame;

using platform::s16;
using platform::u16;

Frame* open_frame(const ScreenRect& r) { return toolkit::frame_open(u16(r.x1), u16(r.y1), u16(r.x2), u16(r.y2)); }

TileSet tile_set() { return alphabet_tiles(game().settings) ? TileSet::Alphabet : TileSet::Oriental; }

// Only 1..144 index the tile frames; any other place gives nullptr, which every caller checks.
Frame* tile_frame(int p) {
    if (p < 1 || p > kPositions) return nullptr;
    return board_screen().tiles[static_cast<std::size_t>(p)];
}

// Clears the number field of a TILES or MOVES box and writes the number.
void draw_count(Frame* box, int value) {
    // A box not yet opened is skipped rather than drawn.
    if (box == nullptr) return;
    toolkit::begin_frame_drawing_all(box);
    graphics::SetFillStyle(1, 15);
    // Only the number field from 60 pixels in is blanked in colour 15, leaving the TILES: or
    // MOVES: label alone.
    graphics::FillBar(s16(box->x1 + 60), s16(box->y1 + 3), s16(box->x2 - 8), s16(box->y2 - 4));
    write_text(box->x1 + 60, box->y1 + 3, 0, std::to_string(value), graphics::StandardFont);
    toolkit::end_frame_drawing();
}

// Runs of the blank tile's transparent pixels, one row each.
struct SeeThroughRun {
    int row, first, last;
};

const std::vector<SeeThroughRun>& see_through_runs() {
    // Built once from the blank tile picture on first use and kept for the run.
    static const std::vector<SeeThroughRun> runs = [] {
        std::array<std::array<bool, kTileWidth>, kTileHeight> drawn{};
        // Marks every pixel a packed record draws; records use 1-based rows and columns, and
        // pixels outside the 21 by 23 tile are dropped.
        graphics::for_each_packed_record(blank_tile_picture(), 0, [&](const graphics::PackedRecord& r) {
            const int a = std::min(r.column, r.end_column), b = std::max(r.column, r.end_column);
            for (int c = a; c <= b; ++c) {
                if (r.row >= 1 && r.row <= kTileHeight && c >= 1 && c <= kTileWidth) {
                    drawn[static_cast<std::size_t>(r.row - 1)][static_cast<std::size_t>(c - 1)] = true;
                }
            }
        });
        std::vector<SeeThroughRun> out;
        for (int y = 0; y < kTileHeight; ++y) {
            for (int x = 0; x < kTileWidth; ++x) {
                if (drawn[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]) continue;
                // Each maximal run of unmarked pixels within one row becomes one entry, 0-based:
                // unmarked columns 0 and 1 of row 0 give {0, 0, 1}; a new row always starts a new
                // entry.
                if (!out.empty() && out.back().row == y && out.back().last == x - 1) {
                    out.back().last = x;
                } else {
                    out.push_back({y, x, x});
                }
            }
        }
        return out;
    }();
    return runs;
}

// The corners of a visible tile again from what lies under it.
void refresh_see_through(Frame* f) {
    if (f == nullptr || f->visible == 0) return;
    // The frame stays locked while its saved under-image is read and its corners are drawn.
    toolkit::frame_lock(f);
    toolkit::begin_frame_drawing_all(f);
    const graphics::ConstImageBytes under(f->image, static_cast<std::size_t>(f->image_size));
    std::array<std::uint8_t, 64> piece{};
    for (const SeeThroughRun& r : see_through_runs()) {
        // Each run is cut as a one-row strip from the saved image of what lies under the frame and
        // put back at the same spot on screen.
        graphics::CutImage(s16(r.first), s16(r.row), s16(r.last), s16(r.row), piece, under);
        graphics::PutImage(s16(f->x1 + r.first), s16(f->y1 + r.row), piece, graphics::kReplace);
    }
    toolkit::end_frame_drawing();
    toolkit::frame_unlock(f);
}

bool overlaps(const Frame* f, const ScreenRect& r) {
    // Edges are inclusive, so frames that only touch still count as overlapping.
    return f->x1 <= r.x2 && r.x1 <= f->x2 && f->y1 <= r.y2 && r.y1 <= f->y2;
}

ScreenRect rect_of(const Frame* f) { return {s16(f->x1), s16(f->y1), s16(f->x2), s16(f->y2)}; }

ScreenRect level_box_rect(std::uint16_t depth) {
    // Nine boxes per column: column depth / 9 is 13 pixels apart, row depth % 9 is 9 pixels apart;
    // depth 10 gives the box (18, 85) to (33, 96).
    const int bx = (depth / 9) * 13 + 5;
    const int by = (depth % 9) * 9 + 76;
    return {s16(bx), s16(by), s16(bx + 15), s16(by + 11)};
}

}  // namespace

BoardEffects& board_effects() {
    // One shared instance, made on first use.
    static BoardEffects effects;
    return effects;
}

void BoardEffects::hide_pointer() { toolkit::hide_pointer(); }
void BoardEffects::show_pointer() { toolkit::show_pointer(); }

void BoardEffects::tone(std::uint16_t hz, std::uint16_t times, std::uint16_t ms) {
    sound::Tone(static_cast<std::int16_t>(hz), static_cast<std::int16_t>(times), static_cast<std::int16_t>(ms));
}

void BoardEffects::clear_button_history() { toolkit::clear_button_history(); }
void BoardEffects::flush_keyboard() { toolkit::flush_keyboard(); }

bool BoardEffects::input_pending() {
    // A safe point of its own: with sound off nothing else lets the input in.
    toolkit::pump_input();
    const toolkit::PointerState& p = toolkit::pointer_state();
    // Ctrl-Break counts as a key: on the PC it leaves a word in the keyboard
    // buffer, and the Quit it asks for waits for the search to stop.
    return p.left_presses != 0 || p.right_presses != 0 || platform::bios_key_available() ||
           toolkit::supervisor_flags().break_flag != 0;
}

bool BoardEffects::input_within(int ms) {
    // The clock task does not run meanwhile: the time of the saved game is
    // not the time its replay takes.
    const std::uint64_t end = platform::now_us() + static_cast<std::uint64_t>(ms) * 1000u;
    // With ms 0 the input is looked at once before the deadline check returns false.
    for (;;) {
        if (input_pending()) return true;
        const std::uint64_t now = platform::now_us();
        if (now >= end) return false;
        // Sleeps on host events for no longer than what is left of the wait, then looks at the
        // input again.
        platform::wait_host_events(end - now);
    }
}

void BoardEffects::play_new_game_animation() { screen::play_new_game_animation(); }

void BoardEffects::enable_game_commands() { enable_first_game_entries(); }

void BoardEffects::close_game_frames() {
    BoardScreen& s = board_screen();
    // Without the new game button there is no game frame to close.
    if (s.new_game_button == nullptr) return;
    // Pops every frame above the button, stopping early if the stack runs out.
    while (toolkit::stack_top() != nullptr && toolkit::stack_top() != s.new_game_button) {
        toolkit::frame_pop();
    }
    // The popped frames are gone, so their pointers are cleared for the other methods' null
    // checks.
    s.tiles.fill(nullptr);
    s.congratulation = nullptr;
    s.progress_box = nullptr;
    s.level_boxes.fill(nullptr);
    s.title_box = nullptr;
}

void BoardEffects::show_game_number(std::int32_t number) { draw_game_number(board_screen().number_box, number); }

void BoardEffects::player_name_changed() { draw_name_box(); }

void BoardEffects::open_tile(int position, std::uint16_t dealt_kind) {
    if (position < 1 || position > kPositions) return;
    const Point at = home_point(position);
    // The frame covers the tile exactly, 21 by 23 pixels from its home point.
    Frame* f = toolkit::frame_open(u16(at.x), u16(at.y), u16(at.x + kTileWidth - 1), u16(at.y + kTileHeight - 1));
    board_screen().tiles[static_cast<std::size_t>(position)] = f;
    // The face drawn here is the dealt kind, as passed in.
    draw_tile_face(at.x, at.y, dealt_kind, tile_set());
    toolkit::define_click_area(f, 0, 0, kTileWidth - 1, kTileHeight - 1, true, &tile_click, false);
    toolkit::frame_set_drop_procedure(f, &tile_dropped);
}

void BoardEffects::hide_tile(int position) {
    Frame* f = tile_frame(position);
    if (f == nullptr || f->visible == 0) return;
    toolkit::frame_hide(f);
    // Only places after this one are looked at, so only those are taken as drawn over it; their
    // corners are refilled from what now lies under them.
    refresh_tiles_over(rect_of(f), position + 1);
}

void BoardEffects::show_tile(int position) {
    Frame* f = tile_frame(position);
    if (f == nullptr || f->visible != 0) return;
    toolkit::frame_show_at(f, f->x1, f->y1);
    // This place is included because the tile itself is back on screen over what lies beneath it.
    refresh_tiles_over(rect_of(f), position);
}

void BoardEffects::update_displays(const Game& g) {
    BoardScreen& s = board_screen();
    draw_count(s.tiles_box, tiles_left(g.state));
    draw_count(s.moves_box, candidate_pair_count(g.board));
}

void BoardEffects::show_message(int position, std::string_view text) {
    const Frame* tile = tile_frame(position);
    // The box opens only after the buttons are up, so the press that led here does not close it at
    // once.
    toolkit::wait_for_buttons_up(1);
    int x = tile != nullptr ? tile->x2 + 3 : 0;
    int y = tile != nullptr ? tile->y2 : 0;
    const int max_x = graphics::GetMaxX();
    const int max_y = graphics::GetMaxY();
    while (x + 158 > max_x) x -= 5;
    // A tile dragged to the bottom edge would push the box off the screen.
    while (y + 20 > max_y) y -= 5;
    Frame* box = toolkit::frame_open(u16(x), u16(y), u16(x + 158), u16(y + 20));
    draw_box_over(box);
    write_text(x + 3, y + 2, 4, text, graphics::StandardFont);
    tone(500, 1, 50);
    wait_until_button();
    toolkit::frame_pop();
    // Waits for the button that closed the box to be released before returning.
    toolkit::wait_for_buttons_up(1);
}

void BoardEffects::open_congratulation() {
    sound::ToneSweep(500, 850, 3);
    BoardScreen& s = board_screen();
    Frame* box = open_frame(kCongratulationRect);
    s.congratulation = box;
    draw_box_over(box);
    const int cx = 295;
    stroked_label(cx, 81, 5, 2, "Congratulations");
    write_text(cx, 133, 2, "Please note the winning game number and", graphics::StandardFont, Align::CentreTop);
    write_text(cx, 148, 2, "pass it on to other Kestrin Game Players.", graphics::StandardFont, Align::CentreTop);
    write_text(cx, 178, 2, "Click on OK to play another game.", graphics::StandardFont, Align::CentreTop);
    toolkit::add_label_button(box, 402, 200, "OK", &start_game_command);
    // Puts the pointer on the OK button.
    toolkit::set_pointer_position(405, 202);
}

void BoardEffects::close_congratulation() {
    BoardScreen& s = board_screen();
    // The frame may already have been popped by close_game_frames, so it is closed only while
    // still on the stack; the pointer is cleared either way.
    if (s.congratulation != nullptr && toolkit::frame_on_stack(s.congratulation)) {
        toolkit::frame_close(s.congratulation);
    }
    s.congratulation = nullptr;
}

void BoardEffects::redo_changed(bool available) { toolkit::set_menu_enabled(kOptionMenu, kRedoEntry, available); }

void BoardEffects::open_progress_box() {
    BoardScreen& s = board_screen();
    s.progress_box = open_frame(kProgressRect);
    draw_box_over(s.progress_box);
    write_text(17, 61, 0, "MOVES/LEVEL", graphics::StandardFont);
}

void BoardEffects::close_progress_box() {
    BoardScreen& s = board_screen();
    if (s.progress_box != nullptr && toolkit::frame_on_stack(s.progress_box)) toolkit::frame_close(s.progress_box);
    s.progress_box = nullptr;
}

void BoardEffects::open_level_box(std::uint16_t depth) {
    // Depths past the last box are ignored by the open, show and close methods.
    if (depth >= kMaxLevels) return;
    board_screen().level_boxes[depth] = open_frame(level_box_rect(depth));
}

void BoardEffects::show_level_count(std::uint16_t depth, int pairs_left) {
    if (depth >= kMaxLevels) return;
    Frame* box = board_screen().level_boxes[depth];
    if (box == nullptr) return;
    const ScreenRect r = level_box_rect(depth);
    char text[8];
    // Two characters wide, right-aligned: 7 shows as " 7".
    std::snprintf(text, sizeof text, "%2d", pairs_left);
    toolkit::begin_frame_drawing_all(box);
    // The box outline is drawn again before the new count, clearing the old figures.
    toolkit::draw_box(r.x1, r.y1, r.x2, r.y2);
    write_text(r.x1 + 2, r.y1 + 2, 0, text, graphics::SmallFont);
    toolkit::end_frame_drawing();
}

void BoardEffects::close_level_box(std::uint16_t depth) {
    if (depth >= kMaxLevels) return;
    Frame*& box = board_screen().level_boxes[depth];
    if (box != nullptr && toolkit::frame_on_stack(box)) toolkit::frame_close(box);
    box = nullptr;
}

void BoardEffects::fatal(std::string_view message) { graphics::FatalGraphicsError(message); }

void BoardEffects::log_not_written(std::int16_t code) {
    show_write_failure_box("THIS GAME WAS NOT LOGGED", kLogFileName, code);
}

void BoardEffects::statistics_not_saved(const StatisticsWrite& what) { show_statistics_box(what); }

// ---- the boxes of the table ----

void draw_tiles_and_moves_labels() {
    const BoardScreen& s = board_screen();
    if (s.tiles_box != nullptr) {
        toolkit::begin_frame_drawing_all(s.tiles_box);
        draw_box_over(s.tiles_box);
        write_text(s.tiles_box->x1 + 4, s.tiles_box->y1 + 3, 0, "TILES:", graphics::StandardFont);
        toolkit::end_frame_drawing();
    }
    if (s.moves_box != nullptr) {
        toolkit::begin_frame_drawing_all(s.moves_box);
        draw_box_over(s.moves_box);
        write_text(s.moves_box->x1 + 4, s.moves_box->y1 + 3, 0, "MOVES:", graphics::StandardFont);
        toolkit::end_frame_drawing();
    }
}

void draw_game_number(const toolkit::Frame* box, std::int32_t number) {
    if (box == nullptr) return;
    toolkit::begin_frame_drawing_all(const_cast<Frame*>(box));
    draw_box_over(box);
    write_text(box->x1 + 50, box->y1 + 2, 0, "GAME NUMBER", graphics::SmallFont, Align::CentreTop);
    write_text(box->x1 + 50, box->y1 + 9, 0, std::to_string(number), graphics::StandardFont, Align::CentreTop);
    toolkit::end_frame_drawing();
}

void draw_name_box() {
    Frame* box = board_screen().name_box;
    if (box == nullptr) return;
    toolkit::begin_frame_drawing_all(box);
    graphics::SetFillStyle(1, 15);
    graphics::FillBar(s16(box->x1 + 1), s16(box->y1 + 1), s16(box->x2 - 10), s16(box->y2 - 6));
    write_text(box->x1 + 5, box->y1 + 2, 0, game().settings.player_name, graphics::StandardFont);
    toolkit::end_frame_drawing();
}

void draw_clock_text(std::string_view text) {
    Frame* box = board_screen().clock_box;
    if (box == nullptr) return;
    toolkit::begin_frame_drawing_all(box);
    graphics::SetFillStyle(1, 15);
    graphics::FillBar(s16(box->x1 + 4), s16(box->y1 + 3), s16(box->x2 - 4), s16(box->y2 - 4));
    write_text(box->x1 + 4, box->y1 + 3, 0, text, graphics::StandardFont);
    toolkit::end_frame_drawing();
}

void refresh_tiles_over(const ScreenRect& r, int from) {
    const BoardScreen& s = board_screen();
    // from below 1 is raised to 1, so callers may pass any starting place.
    for (int p = std::max(from, 1); p <= kPositions; ++p) {
        Frame* f = s.tiles[static_cast<std::size_t>(p)];
        if (f != nullptr && f->visible != 0 && overlaps(f, r)) refresh_see_through(f);
    }
}

void refresh_all_tiles() {
    const BoardScreen& s = board_screen();
    // A null or hidden frame is passed over by refresh_see_through itself.
    for (int p = 1; p <= kPositions; ++p) refresh_see_through(s.tiles[static_cast<std::size_t>(p)]);
}

void redraw_tile_faces() {
    const BoardScreen& s = board_screen();
    const TileSet set = tile_set();
    for (int p = 1; p <= kPositions; ++p) {
        Frame* f = s.tiles[static_cast<std::size_t>(p)];
        if (f == nullptr) continue;
        // The face is drawn from the stored kind on the board.
        const int kind = s.game.board.kind[static_cast<std::size_t>(p)];
        // A removed tile is shown for the time of the drawing, so that an
        // undo brings it back with the new face.
        const bool hidden = f->visible == 0;
        if (hidden) toolkit::frame_show_at(f, f->x1, f->y1);
        toolkit::begin_frame_drawing_all(f);
        draw_tile_face(s16(f->x1), s16(f->y1), kind, set);
        toolkit::end_frame_drawing();
        if (hidden) toolkit::frame_hide(f);
    }
    // The new faces were drawn over the corners, so every tile's see-through pixels are copied
    // again at the end.
    refresh_all_tiles();
}

}  // namespace kestrin::screen
