// The memory switches of both programs, as the command line reads them into
// the options record (platform/program_options.hpp):
//   --arena=SIZE      bytes of the allocator's arena (suffix K or M allowed);
//                     a small arena makes the toolkit swap images out
//   --ems-pages=N     pages of the expanded-memory stand-in (16 KB each);
//                     "none" runs without an expanded-memory manager
// Both must be applied before the toolkit starts.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/program_options.hpp"

namespace vmem {

// Smallest arena accepted: the record reserve (its hole costs 8 bytes of
// free list), the 8-byte block above it, the free-list reserve and a
// full-screen image.
inline constexpr std::uint32_t kMinArenaBytes = 20480 + 8 + 8 + 4000 + 112008;

// An arena size ("400000", "512K", "2M"); nothing when it is not a number or
// lies outside at_least..2^31-1.
std::optional<std::uint32_t> parse_arena_size(std::string_view text, std::uint32_t at_least = kMinArenaBytes);
// A page count 0..65535 or "none" (no manager: `none` set).
bool parse_ems_pages(std::string_view text, std::optional<std::uint16_t>& pages, bool& none);
// Why a value was refused, for the one-line message.
inline constexpr std::string_view kArenaRule = "the arena takes at least 136504 bytes and less than 2 GB";
inline constexpr std::string_view kEmsPagesRule = "the pages are a number from 0 to 65535, or none";

// Sets the arena size and the expanded-memory stand-in from the record.
void apply_memory_options(const platform::ProgramOptions& options);

}  // namespace vmem
