#include "kestrin/screen/help_pages.hpp"

namespace kestrin::screen {

// The pages come with the help window; until then the entry does nothing.
std::uint16_t open_help(toolkit::Frame*, toolkit::ClickArea*) { return 1; }

}  // namespace kestrin::screen
