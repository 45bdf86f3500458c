// The card game's two tunes as tune records (see music_player.hpp): the main
// tune of about a minute and the short tune played at each deal.  Their
// sources and arrangements are in tools/tunes/.
#pragma once

#include <cstdint>
#include <span>

namespace sound {

std::span<const std::uint8_t> main_tune();
std::span<const std::uint8_t> short_tune();

}  // namespace sound
