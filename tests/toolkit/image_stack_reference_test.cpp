// Random sequences of frame operations, checked after every step against a
// plain model: each frame keeps its own pixels, and the screen must equal the
// background with the visible frames painted over it bottom to top.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "graphics/driver.hpp"
#include "toolkit/frames.hpp"
#include "toolkit_env.hpp"

namespace {

using toolkit::Frame;

// Size of the test area; every frame position is picked as pick(0, kW - w) and pick(0, kH - h), so
// each frame lies wholly inside it and render never indexes outside the buffer.
constexpr int kW = 96, kH = 64;

// A frame as the model sees it: its toolkit handle, position and size in screen pixels, whether it
// is shown, and its own w * h pixels, which are seeded from the screen under it at open and then
// changed only by scribble.
struct ModelFrame {
    Frame* f = nullptr;
    int x = 0, y = 0, w = 0, h = 0;
    bool visible = true;
    std::vector<std::uint8_t> px;  // own pixels, w * h
};

// The reference screen: render copies the background and paints each visible frame in stack order,
// so a later (higher) frame overwrites an earlier one where they overlap.
class Model {
public:
    std::vector<std::uint8_t> background;
    std::vector<ModelFrame> stack;  // bottom first

    std::vector<std::uint8_t> render() const {
        std::vector<std::uint8_t> out = background;
        for (const ModelFrame& m : stack) {
            if (!m.visible) continue;
            for (int y = 0; y < m.h; ++y)
                for (int x = 0; x < m.w; ++x) out[(m.y + y) * kW + m.x + x] = m.px[y * m.w + x];
        }
        return out;
    }
    // Linear search by handle; answers -1 when the frame is not in the stack.
    int index_of(const Frame* f) const {
        for (std::size_t i = 0; i < stack.size(); ++i)
            if (stack[i].f == f) return static_cast<int>(i);
        return -1;
    }
};

// The test area as a screen image (header, then planes 3, 2, 1, 0).
constexpr int kRowBytes = (kW + 7) / 8;
// Five header bytes plus four planes of kRowBytes * kH bytes; with kW = 96 that is 12 bytes per
// row, 768 per plane and 3077 in all.
constexpr std::size_t kImageBytes = 5 + 4 * kRowBytes * kH;

// The buffer is sized by ImageSize, then resized to kImageBytes so it has exactly the length of
// as_image's output and the two can be compared with ==.
std::vector<std::uint8_t> grab() {
    std::vector<std::uint8_t> img(graphics::ImageSize(0, 0, kW - 1, kH - 1));
    graphics::GetImage(0, 0, kW - 1, kH - 1, img);
    img.resize(kImageBytes);
    return img;
}

// Builds the expected image from one byte per pixel: plane index 0 takes bit 3 of each pixel, down
// to plane 3 taking bit 0, and pixel x sets mask 0x80 >> (x % 8) in byte x / 8 of its row, so x =
// 10 sets 0x20 in byte 1.
std::vector<std::uint8_t> as_image(const std::vector<std::uint8_t>& px) {
    std::vector<std::uint8_t> img(kImageBytes, 0);
    img[0] = kH & 0xFF;
    img[1] = kH >> 8;
    img[2] = kRowBytes;
    img[3] = 0;
    // Mask of the bits used in each row's last byte; with kW = 96, (kW - 1) % 8 is 7 and the mask
    // is 0xFF.
    img[4] = static_cast<std::uint8_t>(0xFF << (7 - (kW - 1) % 8));
    for (int plane = 0; plane < 4; ++plane) {
        const int bit = 3 - plane;
        std::uint8_t* block = img.data() + 5 + plane * kRowBytes * kH;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if ((px[y * kW + x] >> bit) & 1) block[y * kRowBytes + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    }
    return img;
}

std::int16_t s(int v) { return static_cast<std::int16_t>(v); }
std::uint16_t u(int v) { return static_cast<std::uint16_t>(v); }

class Runner {
public:
    // The seed fixes the whole operation sequence, so a failing seed reported by run_sequences
    // replays the same steps.
    Runner(unsigned seed, int min_frames, int max_frames)
        : rng_(seed), min_frames_(min_frames), max_frames_(max_frames) {}

    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

    // Fills the area with the pattern (x*3 + y*5 + k) % 16 both on screen and in the model; with k
    // = 0 the pixel at (1, 2) gets 13.
    void start() {
        model_.background.resize(kW * kH);
        const int k = pick(0, 15);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const auto c = static_cast<std::uint8_t>((x * 3 + y * 5 + k) % 16);
                graphics::PutPixel(s(x), s(y), c);
                model_.background[y * kW + x] = c;
            }
    }

    // One random operation; answers a short name for failure messages.
    const char* step() {
        const int n = static_cast<int>(model_.stack.size());
        // An empty stack, or one below min_frames_, always opens a frame; otherwise ops 0 to 7
        // each have a one-in-ten chance and 8 and 9 both fall to draw.
        const int op = n == 0 || n < min_frames_ ? 0 : pick(0, 9);
        switch (op) {
            case 0: {
                // At the frame limit an open becomes a step that changes nothing.
                if (n >= max_frames_) return "skip";
                const int w = pick(3, 40), h = pick(3, 30);
                const int x = pick(0, kW - w), y = pick(0, kH - h);
                ModelFrame m;
                m.x = x;
                m.y = y;
                m.w = w;
                m.h = h;
                // The new frame's own pixels are what is on screen under it now, so opening it
                // leaves the screen unchanged.
                const auto screen = model_.render();
                m.px.resize(w * h);
                for (int yy = 0; yy < h; ++yy)
                    for (int xx = 0; xx < w; ++xx) m.px[yy * w + xx] = screen[(y + yy) * kW + x + xx];
                // frame_open takes inclusive corners, hence the - 1 on the far edge.
                m.f = toolkit::frame_open(u(x), u(y), u(x + w - 1), u(y + h - 1));
                model_.stack.push_back(std::move(m));
                return "open";
            }
            // The top of the stack is the last element, so pop_back mirrors frame_pop.
            case 1:
                toolkit::frame_pop();
                model_.stack.pop_back();
                return "pop";
            case 2: {
                const int i = pick(0, n - 1);
                toolkit::frame_close(model_.stack[i].f);
                model_.stack.erase(model_.stack.begin() + i);
                return "close";
            }
            case 3: {
                ModelFrame& m = model_.stack[pick(0, n - 1)];
                toolkit::frame_hide(m.f);
                m.visible = false;
                return "hide";
            }
            case 4: {
                ModelFrame& m = model_.stack[pick(0, n - 1)];
                // A shown frame is hidden before frame_show_at, so show_at is only ever called on
                // a hidden frame.
                if (m.visible) toolkit::frame_hide(m.f);
                m.x = pick(0, kW - m.w);
                m.y = pick(0, kH - m.h);
                toolkit::frame_show_at(m.f, u(m.x), u(m.y));
                m.visible = true;
                return "show_at";
            }
            case 5: {
                ModelFrame& m = model_.stack[pick(0, n - 1)];
                m.x = pick(0, kW - m.w);
                m.y = pick(0, kH - m.h);
                toolkit::frame_move(m.f, u(m.x), u(m.y));
                return "move";
            }
            case 6:
            case 7: {
                const int i = pick(0, n - 1), j = pick(0, n - 1);
                Frame* f = model_.stack[i].f;
                Frame* other = model_.stack[j].f;
                if (op == 6) {
                    toolkit::frame_raise_above(f, other);
                } else {
                    toolkit::frame_lower_below(f, other);
                }
                // When i == j the toolkit is still called but the model is left as it is.
                // Otherwise the frame is taken out, other's index is looked up again because the
                // erase may have shifted it, and the frame goes in just above other for a raise or
                // just below it for a lower: raising A above C in A, B, C gives B, C, A.
                if (i != j) {
                    ModelFrame m = std::move(model_.stack[i]);
                    model_.stack.erase(model_.stack.begin() + i);
                    const int k = model_.index_of(other);
                    model_.stack.insert(model_.stack.begin() + (op == 6 ? k + 1 : k), std::move(m));
                }
                return op == 6 ? "raise" : "lower";
            }
            default:
                draw(pick(0, n - 1), pick(0, 2) == 0);
                return "draw";
        }
    }

    // Hidden frames are not drawn into. The outer rectangle lies inside the frame in screen
    // coordinates and the inner one inside the outer; the scribble after the inner
    // end_frame_drawing checks drawing against the outer rectangle once more.
    void draw(int i, bool nested) {
        ModelFrame& m = model_.stack[i];
        if (!m.visible) return;
        const int x1 = m.x + pick(0, m.w - 1), y1 = m.y + pick(0, m.h - 1);
        const int x2 = pick(x1, m.x + m.w - 1), y2 = pick(y1, m.y + m.h - 1);
        toolkit::begin_frame_drawing(m.f, u(x1), u(y1), u(x2), u(y2));
        scribble(m, x1, y1, x2, y2);
        if (nested) {
            const int ix1 = pick(x1, x2), iy1 = pick(y1, y2);
            const int ix2 = pick(ix1, x2), iy2 = pick(iy1, y2);
            toolkit::begin_frame_drawing(m.f, u(ix1), u(iy1), u(ix2), u(iy2));
            scribble(m, ix1, iy1, ix2, iy2);
            toolkit::end_frame_drawing();
            scribble(m, x1, y1, x2, y2);
        }
        toolkit::end_frame_drawing();
    }

    // Draws one to four horizontal lines of a random colour inside the rectangle and writes the
    // same pixels into the frame's own buffer, converted to frame-relative coordinates.
    void scribble(ModelFrame& m, int x1, int y1, int x2, int y2) {
        for (int k = pick(1, 4); k > 0; --k) {
            const int c = pick(0, 15);
            const int y = pick(y1, y2), a = pick(x1, x2), b = pick(a, x2);
            graphics::DrawLine(s(a), s(y), s(b), s(y), u(c));
            for (int x = a; x <= b; ++x) m.px[(y - m.y) * m.w + (x - m.x)] = static_cast<std::uint8_t>(c);
        }
    }

    Model& model() { return model_; }

private:
    std::mt19937 rng_;
    int min_frames_;
    int max_frames_;
    Model model_;
};

// Totals over all sequences; swapped_seen adds each live frame's swapped value after every step.
struct Outcome {
    int steps = 0;
    int swapped_seen = 0;
};

// Each sequence starts a fresh toolkit with the given arena size and uses seed first_seed + sq. A
// failed ASSERT returns from this function, so the first mismatch ends every remaining sequence.
void run_sequences(unsigned first_seed, int sequences, int steps, int min_frames, int max_frames, std::uint32_t arena,
                   Outcome& out) {
    for (int sq = 0; sq < sequences; ++sq) {
        test_env::start_toolkit(arena);
        Runner r(first_seed + static_cast<unsigned>(sq), min_frames, max_frames);
        r.start();
        for (int st = 0; st < steps; ++st) {
            const char* what = r.step();
            ++out.steps;
            // Walks the toolkit's stack from the top down through the down links.
            for (Frame* f = toolkit::stack_top(); f != nullptr; f = f->down) out.swapped_seen += f->swapped;
            ASSERT_EQ(toolkit::stack_depth(), static_cast<int>(r.model().stack.size()))
                << "seed " << first_seed + sq << " step " << st << " " << what;
            ASSERT_TRUE(grab() == as_image(r.model().render())) << "seed " << first_seed + sq << " step " << st << " " << what;
        }
        test_env::stop_toolkit();
    }
}

#if defined(__SANITIZE_ADDRESS__)
// Under AddressSanitizer the number of sequences is divided by this factor.
constexpr int kScale = 4;
#else
constexpr int kScale = 1;
#endif

TEST(ImageStackReference, RandomSequencesMatchTheModel) {
    Outcome out;
    // A 2 MiB arena with at most 12 frames, where no frame image is expected to be swapped out.
    run_sequences(1000, 2000 / kScale, 30, 0, 12, 1u << 21, out);
    EXPECT_EQ(out.swapped_seen, 0);
}

TEST(ImageStackReference, RandomSequencesWithImagesSwappingOut) {
    Outcome out;
    // Room for a few frame images only: older images go to the backing store
    // and come back in the middle of the operations.
    run_sequences(50000, 1000 / kScale, 30, 8, 16, 20480 + 4000 + 4096, out);
    // With the small arena and 8 to 16 frames, swapping has to be seen often for this run to test
    // it at all.
    EXPECT_GT(out.swapped_seen, 100);
}

}  // namespace
