/*
 * Builds the sound test window from the value-window helpers with a single value row, whose arrows
 * step the tone length level and whose value area plays a test sweep. The level starts from the
 * stored tempo divisor and changes only locally while the window runs. It is turned back into a
 * divisor and stored only on OK.
 */
#include "toolkit/sound_test_window.hpp"

#include <algorithm>

#include "sound/sound_settings.hpp"
#include "sound/tone.hpp"
#include "toolkit/input.hpp"
#include "toolkit/value_windows.hpp"

namespace toolkit {
namespace {

constexpr std::int16_t kRowY = 10;
constexpr std::int32_t kLowestLevel = 1, kHighestLevel = 10;
constexpr std::int16_t kLeftArrowArea = 3, kTestArea = 4, kRightArrowArea = 5;

// The test sweep, played with the divisor of the level in place of the
// stored one.
void play_test_sweep(std::int32_t level) {
    sound::SoundSettings& settings = sound::sound_settings();
    // The level's divisor is swapped in only for the sweep and the stored one is put back right
    // after, so testing leaves the setting as it was, which CANCEL relies on.
    const std::uint16_t stored = settings.tempo_divisor;
    settings.tempo_divisor = sound::divisor_for_level(level);
    sound::ToneSweep(1000, 1500, 4);
    settings.tempo_divisor = stored;
}

}  // namespace

bool SoundTestWindow() {
    ValueWindowStyle style;
    Frame* window = open_value_window(kSoundWindowX1, kSoundWindowY1, kSoundWindowX2 - kSoundWindowX1,
                                      kSoundWindowY2 - kSoundWindowY1);
    add_ok_cancel(window, 80, 33, 40, 90, 50);
    style.use_value_text();
    std::int32_t level = sound::tone_length_level(sound::sound_settings().tempo_divisor);
    add_value_row(window, kRowY, "SOUND TEST", level, true);
    show_pointer();
    const std::int16_t closed_by = run_value_window(window, [&](std::int16_t id) {
        if (id == kTestArea) {
            play_test_sweep(level);
        } else if (id == kLeftArrowArea || id == kRightArrowArea) {
            // The right arrow at level 10 leaves it at 10; the left arrow at level 1 leaves it at
            // 1.
            level = std::clamp(level + (id == kRightArrowArea ? 1 : -1), kLowestLevel, kHighestLevel);
            redraw_value(window, kRowY, level);
        }
    });
    style.restore();
    if (closed_by == kOkArea) {
        sound::sound_settings().tempo_divisor = sound::divisor_for_level(level);
    }
    close_value_window(window);
    // The answer is true whichever button closed the window.
    return true;
}

}  // namespace toolkit
