#include "vmem/random.hpp"

#include <gtest/gtest.h>

TEST(Random, StepsAndRanges) {
    vmem::Random g{0};
    vmem::next_random(g);
    EXPECT_EQ(g.state, 1u);
    vmem::next_random(g);
    EXPECT_EQ(g.state, 134775814u);

    // random_below takes the upper half of the new state, then the remainder.
    g.state = 0x12345678;
    vmem::Random copy = g;
    vmem::next_random(copy);
    EXPECT_EQ(vmem::random_below(g, 52), (copy.state >> 16) % 52);
    EXPECT_EQ(g.state, copy.state);

    // n = 1 and n = 0 both give 0 but still advance the state.
    const auto before = g.state;
    EXPECT_EQ(vmem::random_below(g, 1), 0);
    EXPECT_NE(g.state, before);
    const auto before0 = g.state;
    EXPECT_EQ(vmem::random_below(g, 0), 0);
    EXPECT_NE(g.state, before0);
}

TEST(Random, SeedFromTimeOfDay) {
    vmem::Random g;
    vmem::randomize_from_time(g, 13, 45, 7, 99);
    EXPECT_EQ(g.state, (static_cast<std::uint32_t>(7 * 256 + 99) << 16) | (13 * 256 + 45));
}
