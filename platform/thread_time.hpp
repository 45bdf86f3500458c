// The processor time the calling thread has used: a measure of work done
// that a busy machine does not stretch, for limits that must answer the
// same on a loaded machine and an idle one.
#pragma once

#include <chrono>

namespace platform {

// The calling thread's processor time since it started (where the system
// has no such clock: a monotonic clock instead).
std::chrono::nanoseconds thread_processor_time();

}  // namespace platform
