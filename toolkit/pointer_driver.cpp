/*
 * Holds the single installed pointer driver; setting it replaces all four operations together.
 */
#include "toolkit/pointer_driver.hpp"

namespace toolkit {
namespace {
PointerDriver g_driver{};
}

void set_pointer_driver(const PointerDriver& d) { g_driver = d; }
const PointerDriver& pointer_driver() { return g_driver; }

}  // namespace toolkit
