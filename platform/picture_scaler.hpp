// The window's picture on the processor: a frame of 0xAARRGGBB pixels
// enlarged to an output rectangle as the window shows it.  The frame is first
// enlarged by whole factors with nearest-pixel sampling to at least the
// output size, then smoothly reduced to it (each output pixel the bilinear
// mix of the two nearest enlarged pixels in each direction, clamped at the
// edges, with weights in 1/256, as a graphics card's texture filter does).
// Both steps are folded into one table per direction, so an output pixel
// reads at most four frame pixels and a change to a few frame rows redraws
// only the output rows that show them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/host.hpp"

namespace platform {

class PictureScaler {
public:
    // A frame of width x height pixels shown as to_width x to_height.
    void configure(int width, int height, int to_width, int to_height);
    bool configured_for(int width, int height, int to_width, int to_height) const;
    int out_width() const { return static_cast<int>(cols_.size()); }
    int out_height() const { return static_cast<int>(rows_.size()); }

    // The output rectangle whose pixels depend on the frame rectangle
    // (clipped to the frame); empty (w == 0) for an empty one.
    FrameRect affected(const FrameRect& changed) const;

    // Writes the output rectangle `out` (inside 0..out_width x 0..out_height)
    // from the frame (width x height pixels) to `to`, whose first pixel is
    // output pixel (out.x, out.y) and whose rows are `pitch` pixels apart.
    void scale(std::span<const std::uint32_t> frame, const FrameRect& out, std::uint32_t* to,
               std::size_t pitch) const;

private:
    // For one output column or row: the nearer frame pixel, the farther one
    // and the farther one's weight in 1/256, 0..255 (0: the nearer one alone).
    struct Tap {
        std::int32_t near = 0;
        std::int32_t far = 0;
        std::uint32_t weight = 0;
    };
    static std::vector<Tap> make_taps(int size, int out_size);

    int width_ = 0;
    int height_ = 0;
    std::vector<Tap> cols_;
    std::vector<Tap> rows_;
    bool cols_blend_ = false;  // some column mixes two frame pixels
    mutable std::vector<std::uint32_t> near_row_, far_row_;
};

}  // namespace platform
