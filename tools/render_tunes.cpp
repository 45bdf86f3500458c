// Plays the card game's tunes through the music player in virtual time and
// writes what the speaker did to WAV files, so that they can be listened to
// and measured:
//
//   render_tunes [OUTDIR] [SAMPLE_RATE]   -> OUTDIR/main_tune.wav, short_tune.wav
//
// Each file runs from the first tick of the tune to the tick that silences
// the speaker after its last entry; the program prints the entries' ticks and
// the length they should take.
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "platform/clock.hpp"
#include "platform/delay.hpp"
#include "platform/speaker.hpp"
#include "platform/timer_ticks.hpp"
#include "sound/music_player.hpp"
#include "sound/tunes.hpp"

namespace {

bool render(const char* name, std::span<const std::uint8_t> tune, const std::string& dir, std::uint32_t rate) {
    platform::reset_virtual_clock();
    platform::reset_tick_handlers();
    platform::speaker_off();
    platform::speaker_clear_log();
    sound::InstallMusic();

    sound::PlayTune(tune);
    const sound::MusicState s = sound::music_state();
    long ticks = 0;
    for (std::int16_t i = 1; i <= s.count; ++i) {
        ticks += sound::music_entry(i).ticks + 1;
    }
    // Tick by tick until the player has finished.
    std::uint64_t tick = 0;
    while (sound::music_state().playing) {
        ++tick;
        platform::delay_us(platform::tick_start_us(tick) - platform::now_us());
    }
    sound::UninstallMusic();

    const std::uint64_t from = platform::tick_start_us(1);
    const std::uint64_t to = platform::tick_start_us(tick);
    const std::string path = dir + "/" + name + ".wav";
    if (!platform::speaker_render_wav(path, from, to, rate)) {
        std::fprintf(stderr, "render_tunes: cannot write %s\n", path.c_str());
        return false;
    }
    std::printf("%s: %d entries, %ld ticks = %.3f s, written %s\n", name, s.count, ticks,
                static_cast<double>(ticks) * platform::kTickDivisor / platform::kPitHz, path.c_str());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string dir = argc > 1 ? argv[1] : ".";
    const std::uint32_t rate = argc > 2 ? static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 10)) : 48000;
    platform::set_backend(platform::Backend::Headless);
    const bool ok = render("main_tune", sound::main_tune(), dir, rate) &&
                    render("short_tune", sound::short_tune(), dir, rate);
    return ok ? 0 : 1;
}
