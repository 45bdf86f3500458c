/*
 * Escape handling for windows without typing: take_escape pumps input, empties the BIOS key buffer
 * and reports whether any key was Escape.
 */
#include "toolkit/escape_key.hpp"

#include "platform/keyboard_map.hpp"
#include "toolkit/input.hpp"

namespace toolkit {

bool is_escape(std::uint16_t key_word) { return (key_word >> 8) == kScanEscape; }

bool take_escape() {
    pump_input();
    bool escape = false;
    while (platform::bios_key_available())
        if (is_escape(platform::bios_read_key())) escape = true;
    return escape;
}

}  // namespace toolkit
