// The headless input script reader: any text is either read into events in
// time order or refused with a line number, never read out of bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/input_script.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto p = platform::parse_input_script(text);
    if (!p.error.empty() && !p.events.empty()) std::abort();
    for (std::size_t i = 1; i < p.events.size(); ++i) {
        if (p.events[i].at_us < p.events[i - 1].at_us) std::abort();
    }
    for (const auto& e : p.events) {
        if (e.event.x < 0 || e.event.x > 32767 || e.event.y < 0 || e.event.y > 32767) std::abort();
    }
    return 0;
}
