/*
 * Runs the play commands from click areas and menus, all working on the one game object and the
 * board screen's tile frames. Tile clicks and hints share the Blink helper, which toggles a set of
 * tiles every kBlinkUs and returns the pointer at the next button press. The frame under that
 * press decides what the click means. Most handlers wait for the buttons to be released, so that a
 * press does not reach what comes next, and every handler returns 1.
 */
#include "kestrin/screen/play_commands.hpp"

#include <span>

#include "kestrin/screen/board_effects.hpp"
#include "kestrin/screen/board_screen.hpp"
#include "kestrin/screen/buttons_data.hpp"
#include "kestrin/winnable_games.hpp"
#include "graphics/packed_image.hpp"
#include "platform/clock.hpp"
#include "platform/int16.hpp"
#include "toolkit/dispatch.hpp"
#include "toolkit/input.hpp"

namespace kestrin::screen {

namespace {

using platform::u16;

// The tile frames are indexed by position number directly.
Frame* tile_frame(int p) { return board_screen().tiles[static_cast<std::size_t>(p)]; }

// Tiles that blink together: hidden and shown in turn every half second,
// each change with a high click.  The first change comes at once.
class Blink {
public:
    // Only a view is kept, so the caller's array must outlive the Blink, and changes to that array
    // show in later toggles, which hint_click relies on.
    explicit Blink(std::span<const int> positions) : positions_(positions) {}

    // Blinks until a mouse button is down; returns the pointer then.
    toolkit::PointerReading until_button() {
        for (;;) {
            const std::uint64_t now = platform::now_us();
            if (now >= next_us_) {
                toggle();
                next_us_ = now + kBlinkUs;
            }
            const toolkit::PointerReading pr = toolkit::read_pointer();
            if (pr.buttons != 0) return pr;
            toolkit::wait_for_input(1);
        }
    }

    // A zero deadline makes the next until_button toggle at once.
    void restart() { next_us_ = 0; }

    void show() {
        if (!hidden_) return;
        for (int p : positions_) board_effects().show_tile(p);
        hidden_ = false;
    }

private:
    void toggle() {
        for (int p : positions_) {
            if (hidden_) {
                board_effects().show_tile(p);
            } else {
                board_effects().hide_tile(p);
            }
        }
        hidden_ = !hidden_;
        board_effects().tone(15000, 1, 5);
    }

    std::span<const int> positions_;
    bool hidden_ = false;
    std::uint64_t next_us_ = 0;
};

}  // namespace

void start_next_game() {
    Game& g = game();
    if (board_screen().winnable_only) {
        // The search begins at the generator state; when a winnable game is found, its number
        // becomes the state, so start_game deals that game.
        const auto winnable = first_winnable_game(static_cast<std::int32_t>(g.random->state));
        // Should none of the games walked be shown winnable, the next game
        // is dealt as it comes.
        if (winnable) g.random->state = static_cast<std::uint32_t>(winnable->game_number);
    }
    kestrin::start_game(g);
}

std::uint16_t start_game_command(Frame*, ClickArea*) {
    toolkit::wait_for_buttons_up(1);
    start_next_game();
    return 1;
}

std::uint16_t replay_game_command(Frame*, ClickArea*) {
    Game& g = game();
    // The generator is set back to the current game's number, so the same deal comes again.
    g.random->state = static_cast<std::uint32_t>(g.state.game_number);
    kestrin::start_game(g);
    return 1;
}

std::uint16_t tile_click(Frame* frame, ClickArea*) {
    toolkit::wait_for_buttons_up(1);
    Game& g = game();
    const int p = position_of_frame(frame);
    // A tile that select_tile refuses gets no blinking and no second click.
    if (!select_tile(g, p)) return 1;
    const int selected[1] = {p};
    Blink blink(selected);
    const toolkit::PointerReading pr = blink.until_button();
    Frame* under = toolkit::frame_at(pr.x, pr.y);
    // A press off every frame, or on the selected tile itself, counts as no target.
    if (under == nullptr || under == frame) {
        second_click(g, p, ClickTarget::Nothing);
    } else if (const int q = position_of_frame(under); q == 0) {
        second_click(g, p, ClickTarget::OtherFrame);
    } else {
        // A matching second tile makes the blinking one visible before second_click handles the
        // pair.
        if (pair_matches(g.board, p, q)) blink.show();
        second_click(g, p, ClickTarget::Tile, q);
    }
    blink.show();
    toolkit::wait_for_buttons_up(1);
    return 1;
}

std::uint16_t undo_click(Frame*, ClickArea*) {
    toolkit::wait_for_buttons_up(1);
    undo(game());
    return 1;
}

std::uint16_t redo_command(Frame*, ClickArea*) {
    toolkit::wait_for_buttons_up(1);
    redo(game());
    return 1;
}

std::uint16_t hint_click(Frame* frame, ClickArea*) {
    toolkit::wait_for_buttons_up(1);
    Game& g = game();
    std::optional<Hint> hint = begin_hint(g);
    if (!hint) return 1;
    const ScreenRect& r = kRemoveButtonRect;
    Frame* remove = toolkit::frame_open(u16(r.x1), u16(r.y1), u16(r.x2), u16(r.y2));
    graphics::DrawPackedImage(r.x1, r.y1, pictures::remove_button, 0);
    toolkit::define_click_area(remove, 0, 0, u16(r.x2 - r.x1), u16(r.y2 - r.y1), true, &toolkit::none_procedure,
                               false);
    int pair[2] = {hint->first(), hint->second()};
    Blink blink(pair);
    for (;;) {
        const toolkit::PointerReading pr = blink.until_button();
        Frame* under = toolkit::frame_at(pr.x, pr.y);
        // A further press on the hint button moves to the next pair: the old pair is shown first,
        // then the array the Blink watches gets the new positions, and the restart makes them
        // blink at once.
        if (under == frame) {
            toolkit::wait_for_buttons_up(1);
            blink.show();
            next_hint(g, *hint);
            pair[0] = hint->first();
            pair[1] = hint->second();
            blink.restart();
            continue;
        }
        // Only the remove button takes the pair; a press on any other frame gives a low tone and,
        // like a press off every frame, ends the hint.
        if (under == remove) {
            blink.show();
            take_hint(g, *hint);
        } else if (under != nullptr) {
            board_effects().tone(500, 1, 50);
        }
        break;
    }
    toolkit::frame_close(remove);
    blink.show();
    toolkit::wait_for_buttons_up(1);
    return 1;
}

std::uint16_t tile_dropped(Frame* frame, ClickArea* to) {
    const int p = position_of_frame(frame);
    const ScreenRect from{static_cast<std::int16_t>(frame->x1), static_cast<std::int16_t>(frame->y1),
                          static_cast<std::int16_t>(frame->x2), static_cast<std::int16_t>(frame->y2)};
    toolkit::frame_move(frame, to->ax1, to->ay1);
    // The old place is refreshed from position p + 1 on, and the new place from p itself.
    refresh_tiles_over(from, p + 1);
    refresh_tiles_over({static_cast<std::int16_t>(to->ax1), static_cast<std::int16_t>(to->ay1),
                        static_cast<std::int16_t>(to->ax2), static_cast<std::int16_t>(to->ay2)},
                       p);
    return 1;
}

std::uint16_t split_layers(Frame*, ClickArea*) {
    // Positions from kPositions down to 88 are moved to their split points; positions with no
    // frame are skipped.
    for (int p = kPositions; p >= 88; --p) {
        Frame* f = tile_frame(p);
        if (f == nullptr) continue;
        const Point at = split_point(p);
        toolkit::frame_move(f, u16(at.x), u16(at.y));
    }
    refresh_all_tiles();
    return 1;
}

std::uint16_t restack_layers(Frame*, ClickArea*) {
    for (int p = 1; p <= kPositions; ++p) {
        Frame* f = tile_frame(p);
        if (f == nullptr) continue;
        const Point at = home_point(p);
        toolkit::frame_move(f, u16(at.x), u16(at.y));
    }
    refresh_all_tiles();
    return 1;
}

}  // namespace kestrin::screen
