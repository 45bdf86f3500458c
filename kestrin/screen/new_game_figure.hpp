// The new-game button: a little figure that lifts its hat and bows when a
// game starts or a board is cleared.  A ring of nine steps, of which a play
// shows the first eight, each drawn on the display page that is not shown
// and then shown, with a short tone.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "toolkit/frames.hpp"

namespace kestrin::screen {

enum class FigurePicture : std::uint8_t { A, B, C };

struct FigureStep {
    FigurePicture picture;
    std::uint16_t display_ms;
    std::uint16_t tone_hz;
    std::uint16_t tone_ms;
};

inline constexpr std::array<FigureStep, 9> kFigureSteps = {{
    {FigurePicture::A, 350, 1200, 55},
    {FigurePicture::A, 150, 1200, 56},
    {FigurePicture::B, 75, 1100, 55},
    {FigurePicture::B, 75, 1100, 56},
    {FigurePicture::C, 150, 900, 55},
    {FigurePicture::C, 150, 900, 56},
    {FigurePicture::C, 600, 1100, 56},
    {FigurePicture::B, 150, 1100, 0},
    {FigurePicture::A, 500, 1100, 55},
}};
inline constexpr int kFigureStepsPlayed = 8;

std::span<const std::uint8_t> figure_picture(FigurePicture p);

// Opens the new-game button at its place with picture A and a click area
// over the whole of it; fixed in place.
toolkit::Frame* open_new_game_button(toolkit::AreaProcedure on_click);

// The eight steps, the button hidden meanwhile.  The pointer is hidden for
// the time of the play and shown again if it was shown.
void play_new_game_animation();

}  // namespace kestrin::screen
