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

// Smallest arena accepted: the record reserve (its hole costs 8 bytes of
// free list), the 8-byte block above it, the free-list reserve and a
// full-screen image.
inline constexpr std::uint32_t kMinArenaBytes = 20480 + 8 + 8 + 4000 + 112008;

enum class OptionResult { NotMine, Applied, Invalid };

OptionResult apply_memory_option(std::string_view arg);

// Applies every memory switch of a program's command line.  A malformed one
// is named in one line on standard error and the answer is false.
bool apply_memory_options(int argc, char** argv, std::string_view program);

// The switches, for a program's --help.
inline constexpr std::string_view kMemoryUsage =
    "  --arena=SIZE       bytes of memory for windows and images (K or M suffix)\n"
    "  --ems-pages=N      pages of 16 KB of expanded memory, or \"none\"\n";

}  // namespace vmem
