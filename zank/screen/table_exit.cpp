#include "zank/screen/table_exit.hpp"

#include <cstdlib>

#include "graphics/modes.hpp"
#include "platform/clock.hpp"
#include "platform/delay.hpp"
#include "toolkit/input.hpp"
#include "zank/screen/blinking.hpp"
#include "zank/screen/card_frames.hpp"

namespace zank {

void quit_table() {
    stop_blinking_task();
    toolkit::hide_pointer();
    // Card backs in rows, each d pixels right of the last, a row 50 pixels
    // lower when the next would pass the right edge, until a row would
    // reach the bottom.
    const int max_x = graphics::GetMaxX(), max_y = graphics::GetMaxY();
    const int d = (max_x - 92) / 7;
    draw_card_back(0, 0);
    int x = d, y = 0;
    for (;;) {
        if (x + kCardWidth - 1 > max_x) {
            x = 0;
            y += 50;
            if (y + 95 >= max_y) break;
        }
        draw_card_back(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
        x += d;
    }
    // A moment to see it before the window goes.
    platform::delay_us(400000);
    std::exit(0);
}

}  // namespace zank
