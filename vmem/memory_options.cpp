#include "vmem/memory_options.hpp"

#include <charconv>
#include <string>

#include "platform/ems.hpp"
#include "vmem/allocator.hpp"

namespace vmem {
namespace {

// kArenaRule spells the minimum out as text, so this check keeps that text equal to the computed
// sum.
static_assert(kMinArenaBytes == 136504, "kArenaRule names the smallest arena");

bool parse_number(std::string_view text, std::uint64_t& value) {
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::optional<std::uint32_t> parse_arena_size(std::string_view text, std::uint32_t at_least) {
    std::uint64_t scale = 1;
    if (!text.empty() && (text.back() == 'K' || text.back() == 'k')) scale = 1024;
    if (!text.empty() && (text.back() == 'M' || text.back() == 'm')) scale = 1024 * 1024;
    if (scale != 1) text.remove_suffix(1);
    std::uint64_t value = 0;
    // The bound is checked before scaling so the product cannot overflow; e.g. "2M" gives 2 *
    // 1048576 = 2097152.
    if (!parse_number(text, value) || value > 0x7FFFFFFFu / scale) return std::nullopt;
    value *= scale;
    if (value < at_least) return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

bool parse_ems_pages(std::string_view text, std::optional<std::uint16_t>& pages, bool& none) {
    if (text == "none") {
        none = true;
        pages.reset();
        return true;
    }
    std::uint64_t n = 0;
    if (!parse_number(text, n) || n > 0xFFFF) return false;
    none = false;
    pages = static_cast<std::uint16_t>(n);
    return true;
}

void apply_memory_options(const platform::ProgramOptions& options) {
    if (options.arena_bytes) {
        set_arena_size(*options.arena_bytes);
    }
    if (options.no_ems) {
        platform::ems_uninstall();
    } else if (options.ems_pages) {
        platform::ems_install(*options.ems_pages);
    }
}

}  // namespace vmem
