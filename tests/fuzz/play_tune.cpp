// Any bytes as a tune record: the player must stay within its table and the
// record, whatever the header claims.
#include <cstddef>
#include <cstdint>
#include <span>

#include "sound/music_player.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    sound::MusicControl(3);
    sound::PlayTune(std::span<const std::uint8_t>(data, size));
    sound::MusicControl(1);
    for (int i = 0; i < 64; ++i) {
        sound::music_tick();
    }
    sound::MusicControl(3);
    return 0;
}
