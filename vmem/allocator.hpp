// The allocator that every dynamic record and every saved screen image comes
// from.  It manages one fixed arena:
//
//   heap start                      top of heap         free list      end
//   | blocks and holes ...          | free gap ...      | 8 bytes/hole |
//
// Blocks are taken from the bottom upwards; the list of holes (kept in
// address order) costs 8 bytes per hole and grows down from the end of the
// arena, so a gap of `free_list_reserve` bytes is always left between the top
// of the heap and the list.  Image buffers never take the space below heap
// start + `low_reserve`, which allocator_start leaves as one hole for records.
//
// Every size is rounded up to a multiple of 8 bytes so that records placed in
// blocks are suitably aligned.  When neither the top nor a hole has room the
// out-of-memory hook decides: 2 retries, 1 returns null, anything else ends
// the program with run-time error 204.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace vmem {

// Arena size used by allocator_start.  Both games hold well under 1 MB of
// images and records at any moment, so normal play never swaps with this;
// but image buffers are taken from the top of the heap before any hole, so a
// long session walks through the whole arena and keeps it resident.  4 MB
// leaves several times the room play needs and keeps a long match small.
// Tests and the programs' memory option choose other sizes.
inline constexpr std::uint32_t kDefaultArenaBytes = 4u * 1024u * 1024u;
inline constexpr std::uint32_t kBlockGranule = 8;
inline constexpr std::uint32_t kFreeListEntryBytes = 8;

// Takes effect at the next allocator_start.
void set_arena_size(std::uint32_t bytes);
std::uint32_t arena_size();

// Settings of the allocator (see virtual_memory_start for their start values).
std::int32_t low_reserve();
void set_low_reserve(std::int32_t bytes);
std::uint16_t free_list_reserve();
void set_free_list_reserve(std::uint16_t bytes);
std::uint8_t guard_byte();

// Answers 2 (retry), 1 (return null) or anything else (run-time error 204).
using OutOfMemoryHook = std::function<std::int16_t(std::uint32_t size)>;
inline constexpr std::int16_t kOomGiveUp = 1;
inline constexpr std::int16_t kOomRetry = 2;
// An empty function installs the do-nothing hook that answers 1.
void set_out_of_memory_hook(OutOfMemoryHook hook);

// Takes the arena, seeds the shared generator from the clock and draws the
// guard byte from it, sets low_reserve = reserve and leaves a hole of exactly
// `reserve` bytes at the bottom of the heap.  A second call starts over with
// a fresh arena (everything allocated before is gone).
void allocator_start(std::int32_t reserve);
bool allocator_started();
// Gives the arena back; every later operation is run-time error 203 until the
// next allocator_start.
void allocator_shutdown();

// Free space at the top first, then the holes at or above the reserve.
void* alloc_image_buffer(std::uint32_t size);
// Holes first (all of them), then the top.
void* alloc_record(std::uint32_t size);
// Returns a block with the size it was allocated with; merges it with free
// neighbours and lowers the top of the heap when it ends there.
void free_block(void* p, std::uint32_t size);

// Largest block alloc_image_buffer could return now.
std::uint32_t largest_free_block();
// Every free byte: the holes plus the gap between the top and the free list.
std::uint32_t total_free();

// A view of the heap for tests and diagnostics (offsets from heap start).
struct Hole {
    std::uint32_t offset = 0;
    std::uint32_t size = 0;
    friend bool operator==(const Hole&, const Hole&) = default;
};
std::vector<Hole> free_holes();
std::uint32_t heap_top_offset();
std::uint8_t* heap_base();

}  // namespace vmem
