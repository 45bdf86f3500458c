// Program faults of the memory subsystem end the program with a numbered
// run-time error.  The message goes through a settable fatal hook so that the
// graphics layer can restore the text screen first; the default prints the
// message with its number on stderr and exits with code 1.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace vmem {

// Run-time error numbers.
inline constexpr int kErrNotStarted = 203;       // allocator used before allocator_start
inline constexpr int kErrOutOfMemory = 204;      // out-of-memory hook gave up
inline constexpr int kErrImageGuard = 210;       // guard byte missing at an image buffer
inline constexpr int kErrRecordGuard = 211;      // guard byte missing at a record
inline constexpr int kErrFreeNull = 212;         // free_block of a null pointer
inline constexpr int kErrFreeOutside = 213;      // free_block of a block not inside the heap
inline constexpr int kErrFreeListFull = 214;     // free list ran into the top of the heap
inline constexpr int kErrImageSizeZero = 215;    // alloc_image_buffer(0)
inline constexpr int kErrRecordSizeZero = 216;   // alloc_record(0)
inline constexpr int kErrFreeSizeZero = 217;     // free_block(p, 0)

// Called with the error number and the full one-line message
// ("Runtime error 204: out of memory").  A hook normally does not return;
// if it does, the default action (print, exit 1) follows.
using FatalHook = std::function<void(int code, std::string_view message)>;

// Installs the hook; an empty function restores the default.
void set_fatal_hook(FatalHook hook);

// The one-line message for a run-time error number.
std::string run_time_error_message(int code);

// Ends the program with run-time error `code`.
[[noreturn]] void run_time_error(int code);

}  // namespace vmem
