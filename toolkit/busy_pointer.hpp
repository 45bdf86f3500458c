// The busy pointer: an hourglass, white on black, while the program works
// without looking at its input (printing, a search).
#pragma once

#include "toolkit/pointer_driver.hpp"

namespace toolkit {

extern const PointerShape kBusyPointer;

// Shows the busy pointer (and presents the screen at once, so that it is
// seen before the work begins) until the object goes; the shape it replaced
// comes back then.
class BusyPointer {
public:
    BusyPointer();
    ~BusyPointer();
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    PointerShape saved_;
};

}  // namespace toolkit
