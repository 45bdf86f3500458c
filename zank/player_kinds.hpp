// The two kinds of computer player: the classic planner and the strong
// player that searches sampled deals of the cards it cannot see.
#pragma once

#include <array>
#include <cstdint>

namespace zank {

enum class PlayerKind : std::uint8_t { classic = 0, strong = 1 };

// One kind per seat, seat s at index s - 1; the user's seat is always
// played by the user (HELP keeps the classic planner).
using SeatKinds = std::array<PlayerKind, 4>;

inline constexpr SeatKinds kAllClassic{};

}  // namespace zank
