// Swapped-out screen images: the toolkit hands an image to store_image when
// memory runs short and gets it back with load_image (then frees the stored
// block).  Images go to expanded memory while it has room, else to the swap
// file "VIRTRAM.$$$" (the current directory when its file system has room,
// else the system's temporary directory).  The swap file is temporary: it is
// deleted when the stores close, at program end, after a fatal error and when
// the program is stopped by SIGINT, SIGTERM or SIGHUP.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "vmem/backing_store.hpp"

namespace vmem {

inline constexpr std::int32_t kEmsHandleBit = static_cast<std::int32_t>(0x80000000u);
inline constexpr const char* kSwapFileName = "VIRTRAM.$$$";

inline constexpr std::int16_t kVmOpLoad = 1;
inline constexpr std::int16_t kVmOpStore = 2;
inline constexpr std::int16_t kVmOpFree = 3;
inline constexpr std::int16_t kVmOpClose = 4;

// At program start, before the toolkit starts: chains the exit step (close
// the stores, delete the swap file), free_list_reserve = 2000,
// low_reserve = 0, all three hooks do nothing.  Calling it again (tests)
// closes the stores and starts over.
void virtual_memory_start();

// Writes an image into a store; the handle is the block position, with bit 31
// set for expanded memory.  Check store_status afterwards.
std::int32_t store_image(std::span<const std::uint8_t> image);
// Reads the block's data back; `buffer` must be at least as long as the image.
void load_image(std::span<std::uint8_t> buffer, std::int32_t handle);
void free_stored_image(std::int32_t handle);
void close_backing_stores();

// Called with (0, operation) by the four operations above when they fail;
// an empty function installs the do-nothing hook that answers 1.
using VirtualMemoryErrorHook = std::function<std::int16_t(std::int16_t, std::int16_t)>;
void set_virtual_memory_error_hook(VirtualMemoryErrorHook hook);

// Free bytes on the file system of a directory; replaceable so that tests can
// play a full disk.  An empty function restores the real query.
using FreeSpaceProbe = std::function<std::optional<std::uint64_t>(const std::string& directory)>;
void set_free_space_probe(FreeSpaceProbe probe);

// The open stores (null when not open), for diagnostics and tests.
const Store* ems_store();
const Store* swap_store();
// Path of the swap file, empty when none is open.
std::string swap_file_path();

}  // namespace vmem
