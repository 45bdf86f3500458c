// Seeding the generator from the time of day, as the games do for a new
// deal: the platform's time of day (platform/clock.hpp), which a headless
// run takes from its virtual clock so that the same script deals the same.
#pragma once

#include "vmem/random.hpp"

namespace vmem {

void randomize_from_clock(Random& g);

}  // namespace vmem
