/*
 * Draws the new-game button and plays its figure animation by page flipping. Both display pages
 * are first made alike; then each step draws its picture on the page that is not shown, shows that
 * page, sounds its tone and waits, and puts back what lay under the picture, so the pages swap on
 * every step. The button frame is hidden during the play and shown again at its place afterwards,
 * with the active and visual pages both set back to the one shown before.
 */
#include "kestrin/screen/new_game_figure.hpp"

#include "graphics/modes.hpp"
#include "graphics/packed_image.hpp"
#include "kestrin/screen/board_screen.hpp"
#include "kestrin/screen/buttons_data.hpp"
#include "platform/delay.hpp"
#include "platform/int16.hpp"
#include "platform/speaker.hpp"
#include "sound/sound_settings.hpp"
#include "toolkit/click_areas.hpp"
#include "toolkit/input.hpp"

namespace kestrin::screen {

namespace {

using platform::s16;

void wait_ms(std::uint32_t ms) {
    // Milliseconds are widened to 64 bits before the multiplication to microseconds; zero waits
    // not at all.
    if (ms > 0) platform::delay_us(std::uint64_t{ms} * 1000u);
}

// Both display pages show the same picture afterwards: each half of the
// shown page is saved in a frame and put back on the other page.
void copy_shown_page_to_other() {
    const int max_x = graphics::GetMaxX();
    const int max_y = graphics::GetMaxY();
    const int halves[2][2] = {{0, 175}, {176, max_y}};
    for (const auto& half : halves) {
        // Opening the frame saves the shown pixels of this half; popping it on the other page
        // draws them there, and the second toggle makes the shown page active again.
        toolkit::frame_open(0, static_cast<std::uint16_t>(half[0]), static_cast<std::uint16_t>(max_x),
                            static_cast<std::uint16_t>(half[1]));
        graphics::ToggleActivePage();
        toolkit::frame_pop();
        graphics::ToggleActivePage();
    }
}

void play_step(const FigureStep& step, const ScreenRect& place) {
    // The frame keeps what lay under the picture on this page; frame_pop at the end puts it back.
    toolkit::frame_open(static_cast<std::uint16_t>(place.x1), static_cast<std::uint16_t>(place.y1),
                        static_cast<std::uint16_t>(place.x2), static_cast<std::uint16_t>(place.y2));
    graphics::DrawPackedImage(place.x1, place.y1, figure_picture(step.picture), 0);
    graphics::SetVisualPage(graphics::GetActivePage());
    const sound::SoundSettings& sound = sound::sound_settings();
    const bool tone = sound.sound_on && step.tone_hz != 0;
    if (tone) {
        platform::speaker_set_divisor(platform::speaker_divisor_for(step.tone_hz));
        platform::speaker_on();
    }
    // The tone lasts tone_ms divided by the tempo divisor, while the step always lasts display_ms:
    // with a divisor of 1 the first step sounds for 55 ms and is silent for 295 more, and a tone
    // as long as the step or longer is cut at display_ms.
    const std::uint32_t a = step.tone_ms / sound::effective_divisor(sound.tempo_divisor);
    if (a == 0) {
        if (tone) platform::speaker_off();
        wait_ms(step.display_ms);
    } else if (a < step.display_ms) {
        wait_ms(a);
        if (tone) platform::speaker_off();
        wait_ms(step.display_ms - a);
    } else {
        wait_ms(step.display_ms);
        if (tone) platform::speaker_off();
    }
    toolkit::frame_pop();
}

}  // namespace

std::span<const std::uint8_t> figure_picture(FigurePicture p) {
    switch (p) {
    case FigurePicture::A:
        return pictures::figure_a;
    case FigurePicture::B:
        return pictures::figure_b;
    case FigurePicture::C:
        return pictures::figure_c;
    }
    // A value outside the three pictures gives picture A.
    return pictures::figure_a;
}

toolkit::Frame* open_new_game_button(toolkit::AreaProcedure on_click) {
    const ScreenRect& r = kNewGameRect;
    toolkit::Frame* f = toolkit::frame_open(static_cast<std::uint16_t>(r.x1), static_cast<std::uint16_t>(r.y1),
                                            static_cast<std::uint16_t>(r.x2), static_cast<std::uint16_t>(r.y2));
    graphics::DrawPackedImage(r.x1, r.y1, pictures::figure_a, 0);
    toolkit::define_click_area(f, 0, 0, static_cast<std::uint16_t>(r.x2 - r.x1),
                               static_cast<std::uint16_t>(r.y2 - r.y1), true, on_click, false);
    toolkit::frame_set_movable(f, false);
    return f;
}

void play_new_game_animation() {
    toolkit::Frame* button = board_screen().new_game_button;
    if (button == nullptr) return;
    const bool pointer_was_shown = toolkit::pointer_state().pointer_shown != 0;
    toolkit::hide_pointer();
    toolkit::frame_hide(button);
    copy_shown_page_to_other();
    const std::int16_t shown_before = graphics::GetVisualPage();
    const ScreenRect place{s16(button->x1), s16(button->y1), s16(button->x2), s16(button->y2)};
    for (int i = 0; i < kFigureStepsPlayed; ++i) {
        // The page not shown becomes the drawing page, so each step is built out of sight and
        // shown whole.
        graphics::SetActivePage(s16(1 - graphics::GetVisualPage()));
        play_step(kFigureSteps[static_cast<std::size_t>(i)], place);
    }
    graphics::SetActivePage(shown_before);
    graphics::SetVisualPage(shown_before);
    toolkit::frame_show_at(button, button->x1, button->y1);
    if (pointer_was_shown) toolkit::show_pointer();
}

}  // namespace kestrin::screen
