/*
 * A timer task blinks the mover's name plate. Each call first shows any hidden plate, then hides
 * the mover's plate unless that plate was the one just shown, so the calls alternate hide and
 * show. Table::blinking keeps the task from being added twice or removed when it is not running.
 */
#include "zank/screen/blinking.hpp"

#include "sound/tone.hpp"
#include "toolkit/tasks.hpp"
#include "zank/screen/table.hpp"

namespace zank {

namespace {

constexpr std::uint16_t kBlinkPeriod = 18;

std::uint16_t blink(std::uint32_t, std::uint32_t) {
    Table& t = table();
    const int mover = t.game.current;
    // A new mover's plate is hidden on the first call even if another seat's plate was hidden.
    const bool was_hidden = t.hidden_plate == mover;
    show_hidden_plate();
    if (!was_hidden) {
        if (toolkit::Frame* plate = t.plates[seat_index(mover)]) {
            toolkit::frame_hide(plate);
            t.hidden_plate = mover;
        }
    }
    sound::Tone(10000, 1, 1);
    return 1;
}

}  // namespace

void start_blinking_task() {
    Table& t = table();
    if (t.blinking) return;
    t.blinking = true;
    toolkit::add_task(kBlinkPeriod, &blink, 0, 0);
}

void stop_blinking_task() {
    Table& t = table();
    if (t.blinking) toolkit::remove_task(kBlinkPeriod, &blink);
    t.blinking = false;
    // The plate is always shown again, so stopping never leaves it hidden.
    show_hidden_plate();
}

void show_hidden_plate() {
    Table& t = table();
    if (t.hidden_plate == 0) return;
    toolkit::Frame* plate = t.plates[seat_index(t.hidden_plate)];
    if (plate != nullptr && plate->visible == 0) toolkit::frame_show_at(plate, plate->x1, plate->y1);
    t.hidden_plate = 0;
}

}  // namespace zank
