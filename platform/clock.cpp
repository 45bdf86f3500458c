/*
 * Routes the program's time queries to the active host back end. From the host's microsecond clock
 * it derives the PC timer tick count and the time of day. Under a virtual clock, the time of day
 * is the elapsed time added to a start held in a file-local value, set by set_virtual_clock_start;
 * under a real clock it is the host's local time.
 */
#include "platform/clock.hpp"

#include <chrono>
#include <ctime>

namespace platform {

std::uint64_t now_us() { return host().now_us(); }

// The truncating cast makes the millisecond count wrap after 2^32 ms, about 49.7 days.
std::uint32_t now_ms() { return static_cast<std::uint32_t>(now_us() / 1000); }

void sleep_us(std::uint64_t us) { host().sleep_us(us); }

void advance_virtual_us(std::uint64_t us) { host().advance_us(us); }

std::uint64_t bios_ticks() { return ticks_at(now_us()); }

namespace {
std::uint32_t g_clock_start = kDefaultClockStart;

TimeOfDay split(std::uint64_t hundredths) {
    // The value wraps past midnight: 8640000 + 4500000 hundredths reduce to 4500000, which splits
    // as 12:30:00.00.
    const auto h = static_cast<int>(hundredths % kHundredthsPerDay);
    return {h / 360000, h / 6000 % 60, h / 100 % 60, h % 100};
}

}  // namespace

void set_virtual_clock_start(std::uint32_t hundredths) { g_clock_start = hundredths % kHundredthsPerDay; }

TimeOfDay time_of_day() {
    if (host().virtual_time()) {
        // Microseconds become hundredths by dividing by 10000.
        return split(g_clock_start + now_us() / 10000);
    }
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    // Hundredths come from the milliseconds of the same instant, so 987 ms gives 98.
    return {local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(ms / 10)};
}

std::optional<std::uint32_t> parse_time_of_day(std::string_view text) {
    // Fields of two digits (the hours may have one), then ':', ':', '.'.
    constexpr int kLimits[4] = {23, 59, 59, 99};
    constexpr char kAfter[3] = {':', ':', '.'};
    int fields[4] = {0, 0, 0, 0};
    int n = 0;
    for (;;) {
        std::size_t digits = 0;
        while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
        // Only the first field may have one digit; no digits, or more than two, rejects the text.
        if (digits == 0 || digits > 2 || (n > 0 && digits != 2)) return std::nullopt;
        const int v = digits == 1 ? text[0] - '0' : (text[0] - '0') * 10 + (text[1] - '0');
        if (v > kLimits[n]) return std::nullopt;
        fields[n++] = v;
        text.remove_prefix(digits);
        if (text.empty()) break;
        // A fifth field, or the wrong separator after a field, rejects the text. kAfter[n - 1] is
        // the separator that should follow the field just read.
        if (n == 4 || text.front() != kAfter[n - 1]) return std::nullopt;
        text.remove_prefix(1);
    }
    // Hours and minutes are required, and missing seconds and hundredths stay 0. For example,
    // "7:05:30" gives ((7*60+5)*60+30)*100 = 2553000.
    if (n < 2) return std::nullopt;
    return static_cast<std::uint32_t>(((fields[0] * 60 + fields[1]) * 60 + fields[2]) * 100 + fields[3]);
}

}  // namespace platform
