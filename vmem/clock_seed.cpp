/*
 * Seeds a generator with the platform's time of day via randomize_from_time.
 */
#include "vmem/clock_seed.hpp"

#include "platform/clock.hpp"

namespace vmem {

void randomize_from_clock(Random& g) {
    const platform::TimeOfDay t = platform::time_of_day();
    randomize_from_time(g, t.hours, t.minutes, t.seconds, t.hundredths);
}

}  // namespace vmem
