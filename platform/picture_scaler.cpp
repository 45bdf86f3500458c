/*
 * Resamples a frame to the output size through two tap tables, one for columns and one for rows,
 * which make_taps builds and configure stores. affected uses the fact that taps never decrease to
 * map a changed frame rectangle onto output rows and columns. scale writes output rows: it
 * resamples each needed frame row along the row once into one of two buffers, then blends two such
 * rows vertically. configure must come before affected and scale.
 */
#include "platform/picture_scaler.hpp"

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

// One 8-bit channel moved from a towards b by w / 256 (0..255), rounded to
// nearest, as the texture units of the common GL rasterizer do.
inline std::uint32_t channel(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
    // The arithmetic is signed because b - a may be negative, and the +128 before >> 8 rounds. For
    // a=0, b=255, w=128: (32640+128)>>8 = 128, and for a=255, b=0, w=128: 255 + (-32512>>8) = 255
    // - 127 = 128.
    const int from = static_cast<int>(a);
    return static_cast<std::uint32_t>(from + (((static_cast<int>(b) - from) * static_cast<int>(w) + 128) >> 8));
}

// Alpha is always written as 0xFF, and each of R, G and B is mixed on its own.
inline std::uint32_t mix(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
    return 0xFF000000u | (channel((a >> 16) & 0xFFu, (b >> 16) & 0xFFu, w) << 16) |
           (channel((a >> 8) & 0xFFu, (b >> 8) & 0xFFu, w) << 8) | channel(a & 0xFFu, b & 0xFFu, w);
}

}  // namespace

// factor is ceil(out/size), at least 1. For size 320 and out 500: factor 2, enlarged 640; for i=1,
// num = 3*640-500 = 1420, u = (363520+500)/1000 = 364, so first=1 and second=2, near=0, far=1,
// weight=364&255=108. For an exact 2x (out 640), every u is a multiple of 256, giving weight 0 and
// no blending.
std::vector<PictureScaler::Tap> PictureScaler::make_taps(int size, int out_size) {
    std::vector<Tap> taps(static_cast<std::size_t>(std::max(out_size, 0)));
    if (size <= 0 || out_size <= 0) {
        return taps;
    }
    const std::int64_t factor = std::max<std::int64_t>(1, (out_size + size - 1) / size);
    const std::int64_t enlarged = size * factor;
    for (std::int64_t i = 0; i < out_size; ++i) {
        // The centre of output pixel i in enlarged pixels, less half a pixel
        // (where the filter puts its two taps), rounded to 1/256: u =
        // ((2i + 1) * enlarged - out_size) / (2 * out_size).
        const std::int64_t num = (2 * i + 1) * enlarged - out_size;
        // A centre before the first pixel clamps to 0. Adding out_size before dividing by
        // 2*out_size rounds u to the nearest 1/256.
        const std::int64_t u = num > 0 ? (num * 256 + out_size) / (2 * std::int64_t{out_size}) : 0;
        // At the right edge both taps clamp to the last enlarged pixel.
        const std::int64_t first = std::min(u >> 8, enlarged - 1);
        const std::int64_t second = std::min(first + 1, enlarged - 1);
        Tap& t = taps[static_cast<std::size_t>(i)];
        t.near = static_cast<std::int32_t>(first / factor);
        t.far = static_cast<std::int32_t>(second / factor);
        // When both enlarged pixels come from one frame pixel, far is set to near, so the tap
        // reads one pixel and affected sees a narrower run.
        t.weight = t.near == t.far ? 0 : static_cast<std::uint32_t>(u & 255);
        if (t.weight == 0) {
            t.far = t.near;
        }
    }
    return taps;
}

// Negative sizes become 0 and give empty tables. The two row buffers are sized to the full output
// width, which bounds any out.w.
void PictureScaler::configure(int width, int height, int to_width, int to_height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    cols_ = make_taps(width_, to_width);
    rows_ = make_taps(height_, to_height);
    cols_blend_ = std::any_of(cols_.begin(), cols_.end(), [](const Tap& t) { return t.weight != 0; });
    near_row_.assign(cols_.size(), 0);
    far_row_.assign(cols_.size(), 0);
}

bool PictureScaler::configured_for(int width, int height, int to_width, int to_height) const {
    return width == width_ && height == height_ && to_width == out_width() && to_height == out_height();
}

// An empty table or a rectangle wholly outside the frame gives an empty result.
FrameRect PictureScaler::affected(const FrameRect& changed) const {
    const int x0 = std::max(changed.x, 0);
    const int y0 = std::max(changed.y, 0);
    const int x1 = std::min(changed.x + changed.w, width_);
    const int y1 = std::min(changed.y + changed.h, height_);
    if (x0 >= x1 || y0 >= y1 || cols_.empty() || rows_.empty()) {
        return {};
    }
    // Taps grow with the output position, so the outputs that read a frame
    // pixel in [lo, hi) form one run.
    auto run = [](const std::vector<Tap>& taps, int lo, int hi, int& from, int& to) {
        // first is the first output whose far tap reaches lo; last is the first whose near tap
        // reaches hi. This is valid only because near and far never decrease along the table.
        const auto first = std::partition_point(taps.begin(), taps.end(), [&](const Tap& t) { return t.far < lo; });
        const auto last = std::partition_point(first, taps.end(), [&](const Tap& t) { return t.near < hi; });
        from = static_cast<int>(first - taps.begin());
        to = static_cast<int>(last - taps.begin());
    };
    FrameRect out;
    int ox1 = 0, oy1 = 0;
    run(cols_, x0, x1, out.x, ox1);
    run(rows_, y0, y1, out.y, oy1);
    if (ox1 <= out.x || oy1 <= out.y) {
        return {};
    }
    out.w = ox1 - out.x;
    out.h = oy1 - out.y;
    return out;
}

// Nothing is written for an empty rectangle or a frame shorter than width x height; out itself is
// not checked against the output size.
void PictureScaler::scale(std::span<const std::uint32_t> frame, const FrameRect& out, std::uint32_t* to,
                          std::size_t pitch) const {
    if (out.w <= 0 || out.h <= 0 || frame.size() < static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {
        return;
    }
    const auto x0 = static_cast<std::size_t>(out.x);
    const auto n = static_cast<std::size_t>(out.w);
    // An equal width with no blending makes column i read frame pixel i, so frame rows are used in
    // place without copying.
    const bool straight = !cols_blend_ && static_cast<int>(cols_.size()) == width_;
    // Frame row r resampled along the row for the output columns wanted
    // (rows in `buffer`, tagged with the frame row they hold).
    int held[2] = {-1, -1};
    std::vector<std::uint32_t>* buffers[2] = {&near_row_, &far_row_};
    // held records which frame row each buffer holds; keep is the row the caller still needs, so
    // the other buffer is overwritten. For rows 3,4 then 4,5: 3 goes to buffer 0 and 4 to buffer
    // 1, 4 is then found, and 5 replaces 3 in buffer 0.
    auto row = [&](int r, int keep) -> const std::uint32_t* {
        const std::uint32_t* src = frame.data() + static_cast<std::size_t>(r) * static_cast<std::size_t>(width_);
        if (straight) {
            return src + x0;
        }
        for (int k = 0; k < 2; ++k) {
            if (held[k] == r) {
                return buffers[k]->data();
            }
        }
        const int k = held[0] == keep ? 1 : 0;
        std::uint32_t* dst = buffers[k]->data();
        const Tap* cols = cols_.data() + x0;
        if (cols_blend_) {
            for (std::size_t i = 0; i < n; ++i) {
                dst[i] = mix(src[cols[i].near], src[cols[i].far], cols[i].weight);
            }
        } else {
            for (std::size_t i = 0; i < n; ++i) {
                dst[i] = src[cols[i].near];
            }
        }
        held[k] = r;
        return dst;
    };
    for (int j = 0; j < out.h; ++j) {
        const Tap& t = rows_[static_cast<std::size_t>(out.y + j)];
        std::uint32_t* line = to + static_cast<std::size_t>(j) * pitch;
        const std::uint32_t* a = row(t.near, t.far);
        // Weight 0 needs only the nearer row, copied as it is.
        if (t.weight == 0) {
            std::memcpy(line, a, n * sizeof(std::uint32_t));
            continue;
        }
        const std::uint32_t* b = row(t.far, t.near);
        const std::uint32_t w = t.weight;
        for (std::size_t i = 0; i < n; ++i) {
            line[i] = mix(a[i], b[i], w);
        }
    }
}

}  // namespace platform
