// The block stores behind swapped-out screen images: expanded memory and the
// swap file share one block interface.  A store is a sequence of blocks, each
// a 16-byte header and its data (see block_header.hpp); the extents list
// describes them, highest position first.  Released blocks in the middle are
// reused first fit, released blocks at the end shrink the store, neighbouring
// released blocks coalesce.
//
// Every operation here sets store_status (0 success) and, when it fails,
// calls the store error hook with (0, operation): 1 allocate, 2 free, 3 read,
// 4 write, 5 close, 6 open.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/block_file.hpp"

namespace vmem {

inline constexpr std::int16_t kStatusBadHeader = 188;
inline constexpr std::int16_t kStatusNotAllocated = 189;
inline constexpr std::int16_t kStatusNoRoom = 299;

inline constexpr std::int16_t kStoreOpAllocate = 1;
inline constexpr std::int16_t kStoreOpFree = 2;
inline constexpr std::int16_t kStoreOpRead = 3;
inline constexpr std::int16_t kStoreOpWrite = 4;
inline constexpr std::int16_t kStoreOpClose = 5;
inline constexpr std::int16_t kStoreOpOpen = 6;

inline constexpr std::int16_t kModeEms = 0;
inline constexpr std::int16_t kModeKeep = 1;
inline constexpr std::int16_t kModeTemporary = 2;

// Largest transfer between memory and the swap file in one call.
inline constexpr std::size_t kDiskChunkBytes = 32768;

struct Extent {
    std::int32_t start = 0;  // position of the block header
    std::int32_t last = 0;   // last position of the block (inclusive)
    std::string tag;
    bool free = false;
    friend bool operator==(const Extent&, const Extent&) = default;
};

struct EmsHandleRecord {
    std::uint16_t handle = 0;
    std::uint16_t pages = 0;
};

// The expanded-memory store's view of its pages.
struct EmsPageMap {
    std::uint16_t frame_segment = 0;
    std::uint16_t page_offset = 0;  // offset of `position` in its page
    std::int32_t position = 0;
    std::uint16_t pages = 0;        // allocated so far, over all handles
    std::vector<EmsHandleRecord> handles;  // in allocation order
};

struct Store {
    std::vector<Extent> extents;  // sorted by descending start
    std::int32_t end = 0;         // first position after the last byte used
    std::int16_t mode = kModeEms;
    bool is_ems = false;
    bool open = false;
    platform::BlockFile file;
    EmsPageMap ems;
};

// Settings.
bool access_click();
void set_access_click(bool on);
std::uint16_t ems_first_pages();
void set_ems_first_pages(std::uint16_t pages);
std::uint16_t ems_grow_pages();
void set_ems_grow_pages(std::uint16_t pages);

// Status words.
std::int16_t store_status();
std::int16_t ems_status();
void reset_statuses();
void set_store_status(std::int16_t status);

// The hook gets (0, operation code) and its answer is ignored.
using StoreErrorHook = std::function<std::int16_t(std::int16_t, std::int16_t)>;
// An empty function installs the do-nothing hook that answers 1.
void set_store_error_hook(StoreErrorHook hook);

// The access click: a 500 Hz tone switched on and off at once.
void click();

// Opens the expanded-memory store: min(ems_first_pages, free) pages under
// one handle, logical page 0 mapped to physical page 0.
bool open_ems_store(Store& s);
// Opens a swap file.  Mode 2 creates it empty; mode 1 reopens an existing
// file (or creates it) and rebuilds the extents from the block headers.
bool open_disk_store(Store& s, const std::string& path, std::int16_t mode);
// Allocates a block for `data_length` bytes and writes its header; returns
// its position (meaningless when store_status is not 0).
std::int32_t allocate_block(Store& s, std::int32_t data_length);
// Writes / reads the data of the block at `position`: the length comes from
// the block's header and must fit `data`.
void write_block(Store& s, std::int32_t position, std::span<const std::uint8_t> data);
void read_block(Store& s, std::int32_t position, std::span<std::uint8_t> data);
void release_block(Store& s, std::int32_t position);
// Releases expanded memory, or closes the file (mode 1: trimmed and with the
// headers of released blocks rewritten; mode 2: deleted).
void close_store(Store& s);

// Rebuilds extents from a swap-file image (the walk done when a mode-1 file
// is reopened).  False, with `extents` cleared, at the first bad header.
bool walk_block_headers(std::span<const std::uint8_t> image, std::vector<Extent>& extents);

}  // namespace vmem
