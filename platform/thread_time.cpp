/*
 * Reads the POSIX per-thread processor clock and turns its timespec into nanoseconds.
 */
#include "platform/thread_time.hpp"

#include <time.h>

namespace platform {

std::chrono::nanoseconds thread_processor_time() {
    timespec ts{};
    // The monotonic clock is read only when the thread clock fails; both failing gives zero.
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts) != 0 && clock_gettime(CLOCK_MONOTONIC, &ts) != 0) {
        return std::chrono::nanoseconds{0};
    }
    return std::chrono::seconds{ts.tv_sec} + std::chrono::nanoseconds{ts.tv_nsec};
}

}  // namespace platform
