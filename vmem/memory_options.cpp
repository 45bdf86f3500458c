#include "vmem/memory_options.hpp"

#include <charconv>
#include <cstdio>
#include <string>
#include <cstdint>

#include "platform/ems.hpp"
#include "vmem/allocator.hpp"

namespace vmem {
namespace {

bool parse_number(std::string_view text, std::uint64_t& value) {
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

OptionResult apply_memory_option(std::string_view arg) {
    constexpr std::string_view kArena = "--arena=";
    constexpr std::string_view kEms = "--ems-pages=";
    if (arg.starts_with(kArena)) {
        std::string_view text = arg.substr(kArena.size());
        std::uint64_t scale = 1;
        if (!text.empty() && (text.back() == 'K' || text.back() == 'k')) scale = 1024;
        if (!text.empty() && (text.back() == 'M' || text.back() == 'm')) scale = 1024 * 1024;
        if (scale != 1) text.remove_suffix(1);
        std::uint64_t value = 0;
        if (!parse_number(text, value) || value > 0x7FFFFFFFu / scale) return OptionResult::Invalid;
        value *= scale;
        if (value < kMinArenaBytes) return OptionResult::Invalid;
        set_arena_size(static_cast<std::uint32_t>(value));
        return OptionResult::Applied;
    }
    if (arg.starts_with(kEms)) {
        const std::string_view text = arg.substr(kEms.size());
        if (text == "none") {
            platform::ems_uninstall();
            return OptionResult::Applied;
        }
        std::uint64_t pages = 0;
        if (!parse_number(text, pages) || pages > 0xFFFF) return OptionResult::Invalid;
        platform::ems_install(static_cast<std::uint16_t>(pages));
        return OptionResult::Applied;
    }
    return OptionResult::NotMine;
}

bool apply_memory_options(int argc, char** argv, std::string_view program) {
    for (int i = 1; i < argc; ++i) {
        if (apply_memory_option(argv[i]) == OptionResult::Invalid) {
            std::fprintf(stderr, "%s: bad memory switch %s (the arena takes at least %u bytes)\n",
                         std::string(program).c_str(), argv[i], static_cast<unsigned>(kMinArenaBytes));
            return false;
        }
    }
    return true;
}

}  // namespace vmem
