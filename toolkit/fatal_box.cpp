#include <string>

#include "graphics/driver.hpp"
#include "graphics/graph.hpp"
#include "graphics/modes.hpp"
#include "platform/clock.hpp"
#include "platform/keyboard_map.hpp"
#include "platform/scripted_events.hpp"
#include "toolkit/dispatch.hpp"
#include "toolkit/start.hpp"
#include "toolkit/frames.hpp"
#include "toolkit/input.hpp"
#include "vmem/virtual_memory.hpp"
#include "vmem/backing_store.hpp"

namespace toolkit {

void select_standard_font() {}

std::string fatal_memory_statuses() {
    return "VDSKStatus[" + std::to_string(vmem::store_status()) + "],EMSStatus[" + std::to_string(vmem::ems_status()) +
           "]";
}

void fatal_memory_box(std::string_view title) {
    hide_pointer();
    graphics::SetFillStyle(1, 15);
    graphics::FillBar(50, 121, 588, 257);
    graphics::SetDrawColour(0);
    graphics::Rectangle(50, 120, 588, 258);
    graphics::Line(51, 259, 590, 259);
    graphics::Line(52, 260, 590, 260);
    graphics::Line(589, 121, 589, 260);
    graphics::Line(590, 122, 590, 260);
    graphics::Rectangle(540, 240, 578, 253);
    set_pointer_position(550, 250);
    show_pointer();
    flush_keyboard();
    for (;;) {
        const PointerReading pr = read_pointer();
        if (pr.buttons != 0 || platform::bios_key_available() || key_waiting()) break;
        // A headless run whose script has ended has nobody left to answer.
        if (platform::backend() == platform::Backend::Headless && platform::scripted_events_left() == 0) break;
        wait_for_input();
    }
    flush_keyboard();
    hide_pointer();
    graphics::FatalGraphicsError(title);
}

void records_exhausted() { fatal_memory_box(kMoreMemoryTitle); }

}  // namespace toolkit
