// Command-line settings of the memory subsystem, shared by both programs:
//   --arena=SIZE      bytes of the allocator's arena (suffix K or M allowed);
//                     a small arena makes the toolkit swap images out
//   --ems-pages=N     pages of the expanded-memory stand-in (16 KB each);
//                     "none" runs without an expanded-memory manager
// Both must be applied before the toolkit starts.
#pragma once

#include <cstdint>
#include <string_view>

namespace vmem {

// Smallest arena accepted: the record reserve plus a full-screen image.
inline constexpr std::uint32_t kMinArenaBytes = 20480 + 8 + 4000 + 112008;

enum class OptionResult { NotMine, Applied, Invalid };

OptionResult apply_memory_option(std::string_view arg);

}  // namespace vmem
