// The window's size when no --scale is given: the picture enlarged by the
// largest whole factor whose window, with the frame the desktop puts around
// it (title bar and borders), fits the usable part of the desktop (without
// its panels and task bars).
#pragma once

namespace platform {

// The frame around a window, in pixels on each side.
struct WindowFrame {
    int left = 0, top = 0, right = 0, bottom = 0;
};
// Allowed for while the desktop has not told the frame: a title bar.
inline constexpr WindowFrame kTitleBarAllowance{0, 40, 0, 0};
// The largest factor --scale takes.
inline constexpr int kMaxWindowScale = 8;

// The factor for a picture of picture_w x picture_h pixels: 1 at least,
// however small the desktop, and kMaxWindowScale at most.
int fitting_scale(int picture_w, int picture_h, int usable_w, int usable_h, const WindowFrame& frame);

}  // namespace platform
