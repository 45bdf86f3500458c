/*
 * Finds the window's scale by trying ever larger whole factors against the desktop's room.
 */
#include "platform/window_scale.hpp"

namespace platform {

int fitting_scale(int picture_w, int picture_h, int usable_w, int usable_h, const WindowFrame& frame) {
    const int room_w = usable_w - frame.left - frame.right;
    const int room_h = usable_h - frame.top - frame.bottom;
    int s = 1;
    // A 320x200 picture in 1000x760 room stops at 3.
    while (s < kMaxWindowScale && picture_w * (s + 1) <= room_w && picture_h * (s + 1) <= room_h) {
        ++s;
    }
    return s;
}

}  // namespace platform
