// The new-game button's figure: eight steps of the ring, each shown on the
// page that was hidden, each tone cut to its length by the tempo divisor
// while the step keeps its own display time; afterwards the shown page and
// the button are as before.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "graphics/driver.hpp"
#include "graphics/graph.hpp"
#include "graphics/modes.hpp"
#include "kestrin/screen/board_screen.hpp"
#include "kestrin/screen/new_game_figure.hpp"
#include "platform/clock.hpp"
#include "platform/display.hpp"
#include "platform/png_writer.hpp"
#include "platform/scripted_events.hpp"
#include "support/run_program.hpp"
#include "platform/speaker.hpp"
#include "sound/sound_settings.hpp"
#include "support/quiet_speaker.hpp"
#include "toolkit/panels_labels.hpp"
#include "toolkit/toolkit_env.hpp"

namespace {

using kestrin::screen::board_screen;

struct Sounded {
    int hz;  // to the nearest 100
    std::uint64_t length_us;
    bool operator==(const Sounded&) const = default;
};

std::vector<Sounded> sounded(std::uint64_t end_us) {
    std::vector<Sounded> out;
    const auto log = platform::speaker_log();
    for (std::size_t i = 0; i < log.size(); ++i) {
        if (log[i].on) {
            const std::uint64_t end = i + 1 < log.size() ? log[i + 1].at_us : end_us;
            out.push_back({static_cast<int>(platform::kSpeakerClockHz / log[i].divisor + 1) / 100 * 100,
                           end - log[i].at_us});
        }
    }
    return out;
}

std::vector<int> page(int n) {
    std::vector<int> out;
    for (int y = 0; y <= 349; ++y) {
        for (int x = 0; x <= 639; ++x) out.push_back(platform::display_pixel(n, x, y));
    }
    return out;
}

class Figure : public ::testing::Test {
protected:
    void SetUp() override {
        test_support::quiet_headless_speaker();
        test_env::start_toolkit();
        sound::sound_settings() = {};
        board_screen() = {};
        toolkit::paint_screen_background();
        board_screen().new_game_button = kestrin::screen::open_new_game_button(&toolkit::none_procedure);
    }
    void TearDown() override {
        board_screen() = {};
        sound::sound_settings() = {};
        test_env::stop_toolkit();
    }
};

TEST_F(Figure, EightStepsOnTheHiddenPageWithTheirTones) {
    struct Case {
        std::uint16_t divisor;
        std::vector<Sounded> tones;
    };
    const std::vector<Case> cases = {
        // Step 8's tone has no length: a click.  The ninth step is never
        // shown.
        {1,
         {{1200, 55000}, {1200, 56000}, {1100, 55000}, {1100, 56000}, {900, 55000}, {900, 56000}, {1100, 56000},
          {1100, 0}}},
        {2,
         {{1200, 27000}, {1200, 28000}, {1100, 27000}, {1100, 28000}, {900, 27000}, {900, 28000}, {1100, 28000},
          {1100, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.divisor);
        sound::sound_settings().tempo_divisor = c.divisor;
        const auto shown_before = page(0);
        platform::speaker_clear_log();
        const std::uint64_t start = platform::now_us();
        kestrin::screen::play_new_game_animation();
        const std::uint64_t end = platform::now_us();
        // The display times alone set the pace: 350 + 150 + 75 + 75 + 150 +
        // 150 + 600 + 150 ms.
        EXPECT_GE(end - start, 1700000u);
        EXPECT_LT(end - start, 1700000u + 20000u);
        EXPECT_EQ(sounded(end), c.tones);
        EXPECT_EQ(graphics::GetVisualPage(), 0);
        EXPECT_EQ(graphics::GetActivePage(), 0);
        EXPECT_EQ(page(0), shown_before);
        EXPECT_EQ(board_screen().new_game_button->visible, 1);
    }
}

TEST_F(Figure, TheShownPageShowsAThenBThenC) {
    // Snapshots of the shown page in the middle of steps 1 (A), 3 (B), 5 (C)
    // and 8 (B), and after the play.
    const std::uint64_t start = platform::now_us();
    const std::uint64_t at_ms[] = {100, 520, 700, 1600, 1800};
    std::vector<std::string> files;
    for (std::uint64_t ms : at_ms) {
        files.push_back(test_support::temp_path("_" + std::to_string(ms) + ".png"));
        platform::queue_scripted_snapshot(start + ms * 1000, files.back());
    }
    kestrin::screen::play_new_game_animation();
    platform::advance_virtual_us(300000);
    platform::deliver_scripted_events(platform::now_us());
    std::vector<std::vector<std::uint32_t>> button;
    for (const std::string& f : files) {
        platform::RgbImage img;
        ASSERT_TRUE(platform::read_png_rgb(f, img)) << f;
        std::vector<std::uint32_t> b;
        for (int y = 285; y <= 340; ++y) {
            for (int x = 15; x <= 52; ++x) b.push_back(img.pixels[static_cast<std::size_t>(y * img.width + x)]);
        }
        button.push_back(b);
        std::remove(f.c_str());
    }
    EXPECT_EQ(button[0], button[4]);  // A during step 1 and on the button afterwards
    EXPECT_NE(button[1], button[0]);  // B
    EXPECT_NE(button[2], button[0]);  // C
    EXPECT_NE(button[2], button[1]);
    EXPECT_EQ(button[3], button[1]);  // B again in step 8
}

}  // namespace
