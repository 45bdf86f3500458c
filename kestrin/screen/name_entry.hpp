// "Enter PCUSER Player Name": the name entry dialog.
#pragma once

#include <cstdint>

#include "toolkit/click_areas.hpp"
#include "toolkit/frames.hpp"

namespace kestrin::screen {

std::uint16_t enter_player_name(toolkit::Frame* frame, toolkit::ClickArea* area);

}  // namespace kestrin::screen
