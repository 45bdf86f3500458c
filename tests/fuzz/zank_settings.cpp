// The settings record reader on arbitrary bytes: names stay within their
// fields and every record re-encodes to 125 bytes that decode the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "zank/settings.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < zank::kSettingsSize) return 0;
    const zank::Settings s = zank::decode_settings(std::span<const std::uint8_t, zank::kSettingsSize>(data, zank::kSettingsSize));
    for (const auto& name : s.names)
        if (name.size() > zank::kNameCapacity) std::abort();
    const auto bytes = zank::encode_settings(s);
    if (!(zank::decode_settings(bytes) == s)) std::abort();
    return 0;
}
