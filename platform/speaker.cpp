#include "platform/speaker.hpp"

namespace platform {
namespace {
std::uint16_t g_divisor = 0;
bool g_on = false;
}  // namespace

void speaker_set_divisor(std::uint16_t divisor) { g_divisor = divisor; }
std::uint16_t speaker_divisor() { return g_divisor; }
void speaker_on() { g_on = true; }
void speaker_off() { g_on = false; }
bool speaker_is_on() { return g_on; }

}  // namespace platform
