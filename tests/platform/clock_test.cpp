#include "platform/clock.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Time {
    int h, m, s, c;
};

void expect_time(const Time& want) {
    const platform::TimeOfDay t = platform::time_of_day();
    EXPECT_EQ(t.hours, want.h);
    EXPECT_EQ(t.minutes, want.m);
    EXPECT_EQ(t.seconds, want.s);
    EXPECT_EQ(t.hundredths, want.c);
}

// A headless run's time of day is its virtual clock from a fixed start, so
// that a deal seeded from it is the same on every run; it goes on past
// midnight.
TEST(Clock, VirtualTimeOfDayStartsAtAFixedTime) {
    platform::set_backend(platform::Backend::Headless);
    platform::reset_virtual_clock();
    platform::set_virtual_clock_start(platform::kDefaultClockStart);
    expect_time({12, 0, 0, 0});
    platform::advance_virtual_us(90'509'999);
    expect_time({12, 1, 30, 50});

    platform::reset_virtual_clock();
    platform::set_virtual_clock_start(*platform::parse_time_of_day("23:59:59.99"));
    platform::advance_virtual_us(20'000);
    expect_time({0, 0, 0, 1});
    platform::set_virtual_clock_start(platform::kDefaultClockStart);
    platform::reset_virtual_clock();
}

TEST(Clock, TimesOfDayAreReadInTheirThreeForms) {
    struct Case {
        const char* text;
        long want;  // hundredths after midnight; -1 refused
    };
    for (const Case& c : {Case{"12:00", 4'320'000}, Case{"7:05", 2'550'000}, Case{"07:05:09", 2'550'900},
                          Case{"23:59:59.99", 8'639'999}, Case{"0:00", 0}, Case{"24:00", -1}, Case{"12:60", -1},
                          Case{"12:00:60", -1}, Case{"7:5", -1}, Case{"12", -1}, Case{"12:00.50", -1},
                          Case{"12:00:00.5", -1}, Case{"12:00:00:00", -1}, Case{"", -1}, Case{" 12:00", -1},
                          Case{"123:00", -1}}) {
        const auto got = platform::parse_time_of_day(c.text);
        EXPECT_EQ(got ? static_cast<long>(*got) : -1L, c.want) << '"' << c.text << '"';
    }
}

}  // namespace
