#include "kestrin/screen/name_entry.hpp"

namespace kestrin::screen {

// The dialog comes with the name entry's screen; until then the command
// does nothing.
std::uint16_t enter_player_name(toolkit::Frame*, toolkit::ClickArea*) { return 1; }

}  // namespace kestrin::screen
