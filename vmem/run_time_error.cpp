/*
 * Turns a run-time error number into a one-line message and ends the program, giving an installed
 * fatal hook the first chance to act before the message is printed to stderr and the process exits
 * with status 1.
 */
#include "vmem/run_time_error.hpp"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace vmem {
namespace {

// A function-local static, so the hook exists on first use whatever the order of static
// initialisation.
FatalHook& hook_slot() {
    static FatalHook hook;
    return hook;
}

const char* describe(int code) {
    switch (code) {
        case kErrNotStarted: return "memory allocator not started";
        case kErrOutOfMemory: return "out of memory";
        case kErrImageGuard: return "image buffer guard byte damaged";
        case kErrRecordGuard: return "record guard byte damaged";
        case kErrFreeNull: return "freeing a null pointer";
        case kErrFreeOutside: return "freeing a block outside the heap";
        case kErrFreeListFull: return "free list overflow";
        case kErrImageSizeZero: return "image buffer of size 0";
        case kErrRecordSizeZero: return "record of size 0";
        case kErrFreeSizeZero: return "freeing a block of size 0";
        // Any unlisted number still gets a message, e.g. 209 gives "Runtime error 209: memory
        // error".
        default: return "memory error";
    }
}

}  // namespace

void set_fatal_hook(FatalHook hook) { hook_slot() = std::move(hook); }

std::string run_time_error_message(int code) {
    return "Runtime error " + std::to_string(code) + ": " + describe(code);
}

void run_time_error(int code) {
    const std::string message = run_time_error_message(code);
    if (hook_slot()) {
        // Copy: the hook may replace itself.
        FatalHook hook = hook_slot();
        hook(code, message);
    }
    std::fprintf(stderr, "%s\n", message.c_str());
    std::exit(1);
}

}  // namespace vmem
