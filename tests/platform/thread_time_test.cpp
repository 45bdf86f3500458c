/*
 * Checks that platform::thread_processor_time counts only processor time spent by the calling
 * thread: a busy loop must add at least 20 ms, while 100 ms of sleeping beside another thread that
 * is busy for 100 ms must add under 50 ms.
 */
#include "platform/thread_time.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using std::chrono::milliseconds;

// Work on this thread counts; sleeping and other threads' work do not.
TEST(ThreadTime, CountsOnlyThisThreadsWork) {
    const auto start = platform::thread_processor_time();
    volatile std::uint64_t sink = 0;
    // The 30-second wall-clock limit ends the loop if the measured time never reaches 20 ms, so
    // the test fails instead of hanging.
    const auto wall_end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (platform::thread_processor_time() - start < milliseconds(20) && std::chrono::steady_clock::now() < wall_end) {
        for (int i = 0; i < 10000; ++i) sink = sink + static_cast<std::uint64_t>(i);
    }
    EXPECT_GE(platform::thread_processor_time() - start, milliseconds(20));

    const auto before_sleep = platform::thread_processor_time();
    std::thread busy([] {
        const auto t0 = platform::thread_processor_time();
        volatile std::uint64_t s = 0;
        while (platform::thread_processor_time() - t0 < milliseconds(100)) s = s + 1;
    });
    std::this_thread::sleep_for(milliseconds(100));
    busy.join();
    EXPECT_LT(platform::thread_processor_time() - before_sleep, milliseconds(50));
}

}  // namespace
