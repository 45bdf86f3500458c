#include "vmem/allocator.hpp"

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

#include "vmem/clock_seed.hpp"
#include "vmem/random.hpp"
#include "vmem/run_time_error.hpp"

namespace vmem {
namespace {

// The whole allocator state in one record.
struct Heap {
    std::unique_ptr<std::uint8_t[]> arena;
    std::uint32_t size = 0;          // bytes in the arena (multiple of 8)
    std::uint32_t top = 0;           // first byte above the highest block
    std::vector<Hole> holes;         // address order
    std::uint32_t requested_size = kDefaultArenaBytes;
    std::int32_t low_reserve = 0;
    std::uint16_t free_list_reserve = 2000;
    std::uint8_t guard = 0x72;
    OutOfMemoryHook oom;

    bool started() const { return arena != nullptr; }
    // Where the free list begins (it grows down from the end of the arena).
    std::uint64_t free_ptr() const {
        return std::uint64_t{size} - std::uint64_t{kFreeListEntryBytes} * holes.size();
    }
    // Bytes a block can take at the top without eating into the reserve.
    std::uint64_t top_room() const {
        const std::uint64_t limit = free_ptr();
        const std::uint64_t used = std::uint64_t{top} + free_list_reserve;
        return limit > used ? limit - used : 0;
    }
    std::uint64_t image_floor() const {
        return low_reserve > 0 ? static_cast<std::uint64_t>(low_reserve) : 0;
    }
    void put_guard(std::uint32_t offset) {
        if (offset < size) arena[offset] = guard;
    }
};

Heap& heap() {
    static Heap h;
    return h;
}

std::uint64_t rounded(std::uint32_t size) {
    return (std::uint64_t{size} + kBlockGranule - 1) / kBlockGranule * kBlockGranule;
}

void require_started() {
    if (!heap().started()) run_time_error(kErrNotStarted);
}

// Takes `need` bytes at the top; returns the offset or nothing.
bool take_top(std::uint64_t need, std::uint32_t& offset) {
    Heap& h = heap();
    if (h.top_room() < need) return false;
    offset = h.top;
    h.top = static_cast<std::uint32_t>(h.top + need);
    h.put_guard(h.top);
    return true;
}

// First hole of at least `need` bytes at or above `floor`.
bool take_hole(std::uint64_t need, std::uint64_t floor, std::uint32_t& offset) {
    Heap& h = heap();
    for (auto it = h.holes.begin(); it != h.holes.end(); ++it) {
        if (it->offset < floor || it->size < need) continue;
        offset = it->offset;
        if (it->size == need) {
            h.holes.erase(it);
        } else {
            it->offset = static_cast<std::uint32_t>(it->offset + need);
            it->size = static_cast<std::uint32_t>(it->size - need);
            h.put_guard(it->offset);
        }
        return true;
    }
    return false;
}

void* allocate(std::uint32_t size, bool image) {
    require_started();
    if (size == 0) run_time_error(image ? kErrImageSizeZero : kErrRecordSizeZero);
    Heap& h = heap();
    const std::uint64_t need = rounded(size);
    for (;;) {
        std::uint32_t offset = 0;
        bool ok = false;
        if (image) {
            ok = take_top(need, offset) || take_hole(need, h.image_floor(), offset);
        } else {
            ok = take_hole(need, 0, offset) || take_top(need, offset);
        }
        if (ok) {
            if (h.arena[offset] != h.guard) run_time_error(image ? kErrImageGuard : kErrRecordGuard);
            return h.arena.get() + offset;
        }
        const std::int16_t answer = h.oom ? h.oom(size) : kOomGiveUp;
        if (answer == kOomRetry) continue;
        if (answer == kOomGiveUp) return nullptr;
        run_time_error(kErrOutOfMemory);
    }
}

}  // namespace

void set_arena_size(std::uint32_t bytes) { heap().requested_size = bytes; }
std::uint32_t arena_size() { return heap().started() ? heap().size : heap().requested_size; }

std::int32_t low_reserve() { return heap().low_reserve; }
void set_low_reserve(std::int32_t bytes) { heap().low_reserve = bytes; }
std::uint16_t free_list_reserve() { return heap().free_list_reserve; }
void set_free_list_reserve(std::uint16_t bytes) { heap().free_list_reserve = bytes; }
std::uint8_t guard_byte() { return heap().guard; }

void set_out_of_memory_hook(OutOfMemoryHook hook) { heap().oom = std::move(hook); }

void allocator_start(std::int32_t reserve) {
    Heap& h = heap();
    h.size = h.requested_size / kBlockGranule * kBlockGranule;
    h.arena = std::make_unique_for_overwrite<std::uint8_t[]>(std::max<std::uint32_t>(h.size, 1));
    h.top = 0;
    h.holes.clear();
    randomize_from_clock(global_random());
    h.guard = static_cast<std::uint8_t>(random_below(global_random(), 256));
    h.put_guard(0);
    h.low_reserve = reserve;
    if (reserve > 0) {
        void* hole = alloc_record(static_cast<std::uint32_t>(reserve));
        void* keep = alloc_record(1);
        if (hole != nullptr && keep != nullptr) free_block(hole, static_cast<std::uint32_t>(reserve));
    }
}

bool allocator_started() { return heap().started(); }

void allocator_shutdown() {
    Heap& h = heap();
    h.arena.reset();
    h.size = 0;
    h.top = 0;
    h.holes.clear();
}

void* alloc_image_buffer(std::uint32_t size) { return allocate(size, true); }
void* alloc_record(std::uint32_t size) { return allocate(size, false); }

void free_block(void* p, std::uint32_t size) {
    require_started();
    Heap& h = heap();
    if (size == 0) run_time_error(kErrFreeSizeZero);
    if (p == nullptr) run_time_error(kErrFreeNull);
    const auto base = reinterpret_cast<std::uintptr_t>(h.arena.get());
    const auto addr = reinterpret_cast<std::uintptr_t>(p);
    if (addr < base || addr >= base + h.top) run_time_error(kErrFreeOutside);
    std::uint64_t start = addr - base;
    std::uint64_t end = start + rounded(size);
    if (end > h.top || start % kBlockGranule != 0) run_time_error(kErrFreeOutside);
    // A block that overlaps a hole was freed already (or never allocated).
    for (const Hole& hole : h.holes) {
        if (start < std::uint64_t{hole.offset} + hole.size && hole.offset < end) run_time_error(kErrFreeOutside);
    }

    // Merge with the hole that ends where the block starts and the one that
    // starts where it ends (holes are never adjacent to each other).
    auto next = std::lower_bound(h.holes.begin(), h.holes.end(), start,
                                 [](const Hole& hole, std::uint64_t at) { return hole.offset < at; });
    if (next != h.holes.end() && next->offset == end) {
        end += next->size;
        next = h.holes.erase(next);
    }
    if (next != h.holes.begin()) {
        auto prev = std::prev(next);
        if (std::uint64_t{prev->offset} + prev->size == start) {
            start = prev->offset;
            next = h.holes.erase(prev);
        }
    }

    if (end == h.top) {
        h.top = static_cast<std::uint32_t>(start);
    } else {
        // The list needs one more entry below it; it must not reach the top.
        if (h.free_ptr() < std::uint64_t{h.top} + kFreeListEntryBytes) run_time_error(kErrFreeListFull);
        h.holes.insert(next, Hole{static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(end - start)});
    }
    h.put_guard(static_cast<std::uint32_t>(start));
}

std::uint32_t largest_free_block() {
    require_started();
    const Heap& h = heap();
    // Sizes are taken in whole granules, so a ragged end of the top gap
    // cannot be handed out.
    std::uint64_t best = h.top_room() / kBlockGranule * kBlockGranule;
    for (const Hole& hole : h.holes) {
        if (hole.offset >= h.image_floor()) best = std::max<std::uint64_t>(best, hole.size);
    }
    return static_cast<std::uint32_t>(best);
}

std::uint32_t total_free() {
    require_started();
    const Heap& h = heap();
    std::uint64_t sum = h.free_ptr() > h.top ? h.free_ptr() - h.top : 0;
    for (const Hole& hole : h.holes) sum += hole.size;
    return static_cast<std::uint32_t>(sum);
}

std::vector<Hole> free_holes() { return heap().holes; }
std::uint32_t heap_top_offset() { return heap().top; }
std::uint8_t* heap_base() { return heap().arena.get(); }

}  // namespace vmem
