/*
 * Shows the busy shape for the lifetime of a BusyPointer: the constructor's initialiser records
 * the shape in force in saved_ before the body replaces it, and the destructor restores that
 * record.
 */
#include "toolkit/busy_pointer.hpp"

#include "platform/display.hpp"
#include "toolkit/input.hpp"

namespace toolkit {

const PointerShape kBusyPointer = {
    // screen mask
    0x000F, 0x000F, 0x000F, 0x801F, 0x801F, 0xC03F, 0xE07F, 0xF0FF,
    0xF0FF, 0xE07F, 0xC03F, 0x801F, 0x801F, 0x000F, 0x000F, 0x000F,
    // cursor mask
    0xFFF0, 0x8010, 0xFFF0, 0x4020, 0x5FA0, 0x2F40, 0x1680, 0x0900,
    0x0900, 0x1080, 0x2040, 0x4F20, 0x5FA0, 0xFFF0, 0x8010, 0xFFF0,
};

BusyPointer::BusyPointer() : saved_(pointer_shape()) {
    set_pointer_shape(kBusyPointer);
    platform::display_present(true);
}

BusyPointer::~BusyPointer() { set_pointer_shape(saved_); }

}  // namespace toolkit
