// The three driver families over the platform's display pages.  The planar
// family holds four bit planes (bit k of a colour number in plane k); the
// Hercules and CGA families one plane of lit and unlit pixels, with colour
// numbers turned into eight-pixel bytes by the monochrome colour map.  The
// CGA screen has one page: its family ignores the active and shown pages.
#include <cassert>
#include <cstdlib>
#include <cstring>

#include "graphics/drawing_page.hpp"
#include "graphics/driver.hpp"
#include "graphics/font_record.hpp"
#include "graphics/screen_image.hpp"
#include "platform/display.hpp"

namespace graphics {
namespace {

// Selects the template instantiation: Planar reads and writes four planes per byte position, the
// other two kinds one.
enum class Kind { Planar, Hercules, Cga };

template <Kind K>
constexpr int kPlanes = K == Kind::Planar ? 4 : 1;

// An image whose header does not fit its buffer is a caller's fault: stop in
// debug builds, and in release builds leave everything untouched.
void refuse_image() { assert(!"screen image header does not match its buffer"); }

// Builds a view of one display page for family K; CGA always uses page 0. When the display is not
// in graphics mode or its plane count differs from the family's, the default view is returned and
// every write through it is dropped.
template <Kind K>
BitPlanes screen(int page) {
    BitPlanes s;
    const platform::DisplayGeometry& g = platform::display_geometry();
    if (K == Kind::Cga) {
        page = 0;
    }
    if (!platform::display_in_graphics() || g.planes != kPlanes<K>) {
        return s;  // no rows: everything is dropped
    }
    s.planes = kPlanes<K>;
    s.bytes_per_row = g.bytes_per_row;
    s.height = g.height;
    for (int k = 0; k < s.planes; ++k) {
        s.plane[static_cast<std::size_t>(k)] = platform::display_plane(page, k);
    }
    return s;
}

template <Kind K>
BitPlanes active_screen() {
    return screen<K>(drawing_page());
}

// Replace, and any value the switch does not list, yields the source byte unchanged.
inline std::uint8_t combine(std::uint8_t old, std::uint8_t src, Combine c) {
    switch (c) {
        case Combine::And: return static_cast<std::uint8_t>(old & src);
        case Combine::Or: return static_cast<std::uint8_t>(old | src);
        case Combine::Xor: return static_cast<std::uint8_t>(old ^ src);
        case Combine::Replace: break;
    }
    return src;
}

// Combines the bits `mask` of byte `column` of row y of every plane with the
// plane's source byte.  Off-screen bytes are dropped.
struct Source {
    std::array<std::uint8_t, 4> bytes{};  // per plane
    Combine combine = Combine::Replace;
};

// Masks of 0 and bytes outside the page are ignored; otherwise each plane keeps its bits outside
// mask and takes the combined value inside it. E.g. mask 20h under Or with source FFh sets only
// pixel 2 of that byte.
inline void write_byte(const BitPlanes& s, int column, int y, std::uint8_t mask, const Source& src) {
    if (mask == 0 || y < 0 || y >= s.height || column < 0 || column >= s.bytes_per_row) {
        return;
    }
    const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(s.bytes_per_row) +
                           static_cast<std::size_t>(column);
    for (int k = 0; k < s.planes; ++k) {
        std::uint8_t& b = s.plane[static_cast<std::size_t>(k)][at];
        b = static_cast<std::uint8_t>((b & ~mask) | (combine(b, src.bytes[static_cast<std::size_t>(k)], src.combine) & mask));
    }
}

// Eight pixels given by `bits` (bit 7 leftmost) with the leftmost at x.
inline void write_bits(const BitPlanes& s, int x, int y, std::uint8_t bits, const Source& src) {
    // E.g. x = 13, bits F0h: column 1 gets F0h >> 5 = 07h (pixels 13 to 15) and column 2 the low
    // byte of F0h << 3, 80h (pixel 16).
    const int column = x >> 3;
    const int shift = x & 7;
    write_byte(s, column, y, static_cast<std::uint8_t>(bits >> shift), src);
    if (shift != 0) {
        write_byte(s, column + 1, y, static_cast<std::uint8_t>(bits << (8 - shift)), src);
    }
}

// The source of pixels, lines and glyphs in colour c under the write mode.
// Planar: the colour's bit in each plane, NOT acting as replace.
// Monochrome: the mapped byte, inverted under NOT; `bit0_only` spreads its
// bit 0 over all columns (sloped and vertical lines).
template <Kind K>
Source colour_source(std::uint16_t colour, bool bit0_only = false) {
    const WriteOp op = decode_write_mode(GetWriteMode());
    Source src;
    src.combine = op.combine;
    if constexpr (K == Kind::Planar) {
        // Each plane's byte is FFh or 00h from that bit of the colour; colour 5 gives FFh in
        // planes 0 and 2, 00h in 1 and 3.
        for (int k = 0; k < 4; ++k) {
            src.bytes[static_cast<std::size_t>(k)] = ((colour >> k) & 1) != 0 ? 0xFF : 0x00;
        }
    } else {
        std::uint8_t b = mono_colour_map()[colour & 15];
        if (op.invert) {
            b = static_cast<std::uint8_t>(~b);
        }
        if (bit0_only) {
            b = (b & 1) != 0 ? 0xFF : 0x00;
        }
        src.bytes[0] = b;
    }
    return src;
}

// Bit of x within its byte, bit 7 leftmost: x = 10 gives 20h.
inline std::uint8_t pixel_bit(int x) { return static_cast<std::uint8_t>(0x80u >> (x & 7)); }

template <Kind K>
std::int16_t GetPixelT(std::int16_t x, std::int16_t y) {
    const BitPlanes s = active_screen<K>();
    // Pixels off the page read as colour 0; the right edge is tested by byte column.
    if (x < 0 || y < 0 || y >= s.height || (x >> 3) >= s.bytes_per_row) {
        return 0;
    }
    const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(s.bytes_per_row) +
                           static_cast<std::size_t>(x >> 3);
    int v = 0;
    for (int k = 0; k < s.planes; ++k) {
        // Plane k supplies bit k of the result: set bits in planes 0 and 2 give 5.
        v |= ((s.plane[static_cast<std::size_t>(k)][at] >> (7 - (x & 7))) & 1) << k;
    }
    return static_cast<std::int16_t>(v);
}

template <Kind K>
std::int16_t GetImagePixelT(std::int16_t x, std::int16_t y, ConstImageBytes image) {
    // The header is checked against the image's own buffer, and coordinates are relative to the
    // image; outside it the result is 0. This function only reads through the const_cast view.
    const auto h = read_image_header(image, kPlanes<K>);
    if (!h) {
        refuse_image();
        return 0;
    }
    if (x < 0 || y < 0 || x >= h->width() || y >= h->height) {
        return 0;
    }
    const BitPlanes p = image_planes(const_cast<std::uint8_t*>(image.data()), *h, kPlanes<K>);
    const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(h->bytes_per_row) +
                           static_cast<std::size_t>(x >> 3);
    int v = 0;
    for (int k = 0; k < p.planes; ++k) {
        v |= ((p.plane[static_cast<std::size_t>(k)][at] >> (7 - (x & 7))) & 1) << k;
    }
    return static_cast<std::int16_t>(v);
}

template <Kind K>
std::uint32_t ImageSizeT(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
    // Computed in 32 bits so that spans over the whole 16-bit range cannot overflow. E.g. 0,0 to
    // 639,349 on the planar family: 80 bytes times 350 rows times 4 planes plus 6 is 112006; an
    // empty or inverted rectangle gives 6.
    const std::int32_t w = std::int32_t{x2} - x1 + 1;
    const std::int32_t h = std::int32_t{y2} - y1 + 1;
    if (w < 1 || h < 1) {
        return 6;
    }
    return static_cast<std::uint32_t>((w + 7) / 8) * static_cast<std::uint32_t>(h) * kPlanes<K> + 6;
}

template <Kind K>
void PutPixelT(std::int16_t x, std::int16_t y, std::uint16_t colour) {
    const BitPlanes s = active_screen<K>();
    write_byte(s, x >> 3, y, pixel_bit(x), colour_source<K>(colour));
}

// A horizontal span x1..x2 (x1 <= x2) on row y through the line pattern.
template <Kind K>
void horizontal_span(const BitPlanes& s, int x1, int x2, int y, std::uint16_t colour) {
    if (y < 0 || y >= s.height) {
        return;
    }
    const int last_x = s.bytes_per_row * 8 - 1;
    // A span lying wholly left or right of the page ends up with x1 > x2 after clamping and draws
    // nothing.
    if (x1 < 0) x1 = 0;
    if (x2 > last_x) x2 = last_x;
    if (x1 > x2) {
        return;
    }
    const std::uint8_t pattern = GetLinePattern();
    Source src = colour_source<K>(colour);
    std::uint8_t pattern_mask = 0xFF;
    if constexpr (K == Kind::Planar) {
        pattern_mask = pattern;  // clear pattern bits leave the screen alone
    } else {
        // The whole span is written; clear pattern bits get the opposite bit.
        src.bytes[0] = static_cast<std::uint8_t>(src.bytes[0] ^ static_cast<std::uint8_t>(~pattern));
    }
    const int c1 = x1 >> 3;
    const int c2 = x2 >> 3;
    // E.g. x1 = 3, x2 = 10: column 0 takes 1Fh (pixels 3 to 7) and column 1 takes E0h (pixels 8 to
    // 10).
    const auto first_mask = static_cast<std::uint8_t>(0xFFu >> (x1 & 7));
    const auto last_mask = static_cast<std::uint8_t>(0xFFu << (7 - (x2 & 7)));
    const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(s.bytes_per_row);
    // The same pattern byte is applied to every column, so pattern bit 7 always falls on an x that
    // is a multiple of 8.
    for (int k = 0; k < s.planes; ++k) {
        std::uint8_t* b = s.plane[static_cast<std::size_t>(k)] + row;
        const std::uint8_t v = src.bytes[static_cast<std::size_t>(k)];
        auto put = [&](int c, std::uint8_t m) {
            b[c] = static_cast<std::uint8_t>((b[c] & ~m) | (combine(b[c], v, src.combine) & m));
        };
        if (c1 == c2) {
            put(c1, static_cast<std::uint8_t>(first_mask & last_mask & pattern_mask));
            continue;
        }
        put(c1, static_cast<std::uint8_t>(first_mask & pattern_mask));
        // Middle bytes are filled directly only when every bit is written and the old value plays
        // no part.
        if (pattern_mask == 0xFF && src.combine == Combine::Replace) {
            std::memset(b + c1 + 1, v, static_cast<std::size_t>(c2 - c1 - 1));
        } else {
            for (int c = c1 + 1; c < c2; ++c) {
                put(c, pattern_mask);
            }
        }
        put(c2, static_cast<std::uint8_t>(last_mask & pattern_mask));
    }
}

template <Kind K>
void DrawLineT(std::int16_t x1s, std::int16_t y1s, std::int16_t x2s, std::int16_t y2s, std::uint16_t colour) {
    const BitPlanes s = active_screen<K>();
    int x1 = x1s, y1 = y1s, x2 = x2s, y2 = y2s;
    // Vertical and sloped lines use the bit-0 source and never consult the line pattern; only
    // horizontal spans do.
    const Source dot = colour_source<K>(colour, true);
    auto plot = [&](int x, int y) { write_byte(s, x >> 3, y, pixel_bit(x), dot); };
    if (x1 == x2) {
        const int top = std::min(y1, y2);
        const int bottom = std::max(y1, y2);
        // The loop is bounded to rows -1 through height, so a long vertical line costs at most the
        // page height; those two rows are dropped by write_byte.
        for (int y = std::max(top, -1); y <= bottom && y <= s.height; ++y) {
            plot(x1, y);
        }
        return;
    }
    // Ordering the ends by x lets both slope loops step x forward, with step carrying the y
    // direction.
    if (x1 > x2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    if (y1 == y2) {
        horizontal_span<K>(s, x1, x2, y1, colour);
        return;
    }
    const int dx = x2 - x1;
    const int dy = std::abs(y2 - y1);
    const int step = y2 > y1 ? 1 : -1;
    int x = x1, y = y1;
    // Integer midpoint stepping, dx + 1 plots. E.g. 0,0 to 4,2: err starts at 0 and the plots are
    // 0,0 1,1 2,1 3,2 4,2.
    if (dx >= dy) {
        int err = 2 * dy - dx;
        for (int i = 0; i <= dx; ++i) {
            plot(x, y);
            ++x;
            if (err >= 0) {
                y += step;
                err += 2 * dy - 2 * dx;
            } else {
                err += 2 * dy;
            }
        }
    } else {
        // The same with the roles swapped: one plot per row, x advancing while err is not
        // negative.
        int err = 2 * dx - dy;
        for (int i = 0; i <= dy; ++i) {
            plot(x, y);
            y += step;
            if (err >= 0) {
                ++x;
                err += 2 * dx - 2 * dy;
            } else {
                err += 2 * dx;
            }
        }
    }
}

template <Kind K>
void PutImageT(std::int16_t x, std::int16_t y, ConstImageBytes image, std::uint16_t mode) {
    // The mode argument is decoded here rather than the global write mode, so images can combine
    // differently from pixels and lines.
    const auto h = read_image_header(image, kPlanes<K>);
    if (!h) {
        refuse_image();
        return;
    }
    const BitPlanes src = image_planes(const_cast<std::uint8_t*>(image.data()), *h, kPlanes<K>);
    insert_rect(src, active_screen<K>(), x, y, decode_write_mode(mode));
}

template <Kind K>
void GetImageT(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, ImageBytes image) {
    const int w = x2 - x1 + 1;
    const int hgt = y2 - y1 + 1;
    // An empty rectangle writes nothing, not even a header.
    if (w < 1 || hgt < 1) {
        return;
    }
    const auto h = write_image_header(image, w, hgt, kPlanes<K>);
    if (!h) {
        refuse_image();
        return;
    }
    extract_rect(active_screen<K>(), x1, y1, image_planes(image.data(), *h, kPlanes<K>));
}

template <Kind K>
void CutImageT(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, ImageBytes destination,
               ConstImageBytes source) {
    const int w = x2 - x1 + 1;
    const int hgt = y2 - y1 + 1;
    if (w < 1 || hgt < 1) {
        return;
    }
    // The rectangle is cut from an image in memory, in that image's coordinates. The source header
    // and the overlap test come before the destination header is written, so a refused cut leaves
    // the destination untouched.
    const auto sh = read_image_header(source, kPlanes<K>);
    if (!sh) {
        refuse_image();
        return;
    }
    // Overlapping source and destination would read rows already written.
    const bool overlap = destination.data() < source.data() + source.size() &&
                         source.data() < destination.data() + destination.size();
    if (overlap) {
        refuse_image();
        return;
    }
    const auto dh = write_image_header(destination, w, hgt, kPlanes<K>);
    if (!dh) {
        refuse_image();
        return;
    }
    extract_rect(image_planes(const_cast<std::uint8_t*>(source.data()), *sh, kPlanes<K>), x1, y1,
                 image_planes(destination.data(), *dh, kPlanes<K>));
}

template <Kind K>
void PasteImageT(std::int16_t x, std::int16_t y, ConstImageBytes source, ImageBytes destination) {
    // Both images must already carry valid headers; the source goes in at x, y with a default
    // WriteOp, so SetWriteMode has no effect on pasting.
    const auto sh = read_image_header(source, kPlanes<K>);
    const auto dh = read_image_header(destination, kPlanes<K>);
    if (!sh || !dh) {
        refuse_image();
        return;
    }
    insert_rect(image_planes(const_cast<std::uint8_t*>(source.data()), *sh, kPlanes<K>),
                image_planes(destination.data(), *dh, kPlanes<K>), x, y, WriteOp{});
}

template <Kind K>
void DrawGlyphT(std::uint8_t character, std::int16_t x, std::int16_t y, std::uint16_t colour) {
    const FontRecord* font = current_bitmap_font();
    // Nothing is drawn with no font set or a character outside the font's range.
    if (font == nullptr || !FontRecord::has_char(character)) {
        return;
    }
    const BitPlanes s = active_screen<K>();
    const Source src = colour_source<K>(colour);
    // The seed is copied, so drawing never advances the shared value. While its low byte is
    // non-zero the copy counts up once per row and odd counts shift that row: seed 1 shifts rows
    // 1, 3, 5 and on, seed 0 never shifts, and seed FFh reaches low byte 0 after row 0 and stops.
    std::uint16_t counter = shifted_row_seed();
    const int rows = font->rows();
    for (int r = 0; r < rows; ++r) {
        std::uint8_t bits = font->row_bits(character, r);
        int at = x;
        if ((counter & 0xFF) != 0) {
            ++counter;
            if ((counter & 1) != 0) {
                // The row moves one pixel right; on a byte boundary its last
                // column falls out of the row byte.
                if ((x & 7) == 0) {
                    bits = static_cast<std::uint8_t>(bits >> 1);
                } else {
                    at = x + 1;
                }
            }
        }
        // A zero row would only give masks of 0 that write_byte ignores; clear glyph bits never
        // touch the screen, so text lies over the background.
        if (bits != 0) {
            write_bits(s, at, y + r, bits, src);
        }
    }
}

template <Kind K>
void ErasePointerT() {
    PointerState& p = pointer_state();
    // A hidden pointer is left alone, so a second erase restores nothing.
    if (!p.shown) {
        return;
    }
    p.shown = false;
    // Restores to the page recorded at draw time, not the current shown page, skipping bytes off
    // that page.
    const BitPlanes s = screen<K>(p.saved_page);
    for (int k = 0; k < s.planes; ++k) {
        for (int r = 0; r < 16; ++r) {
            const int y = p.saved_row + r;
            if (y < 0 || y >= s.height) {
                continue;
            }
            for (int j = 0; j < 3; ++j) {
                const int c = p.saved_column + j;
                if (c < 0 || c >= s.bytes_per_row) {
                    continue;
                }
                s.plane[static_cast<std::size_t>(k)][static_cast<std::size_t>(y) * static_cast<std::size_t>(s.bytes_per_row) +
                                                     static_cast<std::size_t>(c)] =
                    p.save_under[static_cast<std::size_t>((k * 16 + r) * 3 + j)];
            }
        }
    }
}

template <Kind K>
void DrawPointerT(std::int16_t x, std::int16_t y) {
    PointerState& p = pointer_state();
    p.shown = true;
    // The hot spot is subtracted only when x is at least hot_x: with hot_x 5, x = 9 puts the
    // corner at 4 but x = 3 keeps it at 3.
    const int cx = x < p.hot_x ? x : x - p.hot_x;
    const int cy = y < p.hot_y ? y : y - p.hot_y;
    // The pointer goes on the shown page, not the drawing page.
    const int page = K == Kind::Cga ? 0 : platform::display_shown_page();
    const BitPlanes s = screen<K>(page);
    p.saved_page = static_cast<std::int16_t>(page);
    p.saved_column = static_cast<std::int16_t>(cx >> 3);
    p.saved_row = static_cast<std::int16_t>(cy);
    // Slots for bytes off the page keep the zero; ErasePointer skips them.
    p.save_under.fill(0);
    const int shift = cx & 7;
    for (int r = 0; r < 16; ++r) {
        const int row = cy + r;
        if (row < 0 || row >= s.height) {
            continue;
        }
        // Each 16-bit mask row sits in a 24-bit window whose top byte is the saved column, and
        // byte j takes bits 23-16, 15-8 or 7-0. E.g. cx = 10: shift 2 puts mask bit 15 on bit 21,
        // so byte 0 gets 20h, pixel 10. The screen mask is inverted so its 0 bits become the bits
        // cleared.
        const std::uint32_t clear = (~std::uint32_t{p.shape[static_cast<std::size_t>(r)]} & 0xFFFFu) << (8 - shift);
        const std::uint32_t paint = std::uint32_t{p.shape[static_cast<std::size_t>(16 + r)]} << (8 - shift);
        for (int j = 0; j < 3; ++j) {
            const int c = p.saved_column + j;
            if (c < 0 || c >= s.bytes_per_row) {
                continue;
            }
            const std::size_t at = static_cast<std::size_t>(row) * static_cast<std::size_t>(s.bytes_per_row) +
                                   static_cast<std::size_t>(c);
            const std::uint8_t clear_bits = static_cast<std::uint8_t>(clear >> (16 - 8 * j));
            const std::uint8_t paint_bits = static_cast<std::uint8_t>(paint >> (16 - 8 * j));
            for (int k = 0; k < s.planes; ++k) {
                std::uint8_t& b = s.plane[static_cast<std::size_t>(k)][at];
                // Each plane's byte is saved before it changes, in the layout ErasePointer reads
                // back.
                p.save_under[static_cast<std::size_t>((k * 16 + r) * 3 + j)] = b;
                bool lit;
                // Planar lights each plane from the pointer colour's bit; monochrome lights all
                // paint bits for any non-zero colour.
                if constexpr (K == Kind::Planar) {
                    lit = ((p.colour >> k) & 1) != 0;
                } else {
                    lit = p.colour != 0;
                }
                // Clearing comes first, so a pixel in both masks ends with the pointer colour.
                b = static_cast<std::uint8_t>(b & ~clear_bits);
                b = static_cast<std::uint8_t>((b & ~paint_bits) | (lit ? paint_bits : 0));
            }
        }
    }
}

template <Kind K>
void MovePointerT(std::int16_t x, std::int16_t y) {
    // A hidden pointer stays hidden on a move. Erasing first puts the old save-under back, so the
    // new one holds screen pixels rather than pointer pixels.
    if (!pointer_state().shown) {
        return;
    }
    ErasePointerT<K>();
    DrawPointerT<K>(x, y);
}

template <Kind K>
constexpr DriverFamily make_family() {
    // Aggregate initialisation is positional, so this order must follow DriverFamily's fields.
    return DriverFamily{&GetPixelT<K>,   &GetImagePixelT<K>, &ImageSizeT<K>,  &DrawLineT<K>,    &PutPixelT<K>,
                        &PutImageT<K>,   &GetImageT<K>,      &CutImageT<K>,   &PasteImageT<K>,  &DrawGlyphT<K>,
                        &ErasePointerT<K>, &DrawPointerT<K>, &MovePointerT<K>};
}

// Built at compile time; the accessors below return references to these tables.
constexpr DriverFamily kPlanarFamily = make_family<Kind::Planar>();
constexpr DriverFamily kHerculesFamily = make_family<Kind::Hercules>();
constexpr DriverFamily kCgaFamily = make_family<Kind::Cga>();

}  // namespace

const DriverFamily& planar_family() { return kPlanarFamily; }
const DriverFamily& hercules_family() { return kHerculesFamily; }
const DriverFamily& cga_family() { return kCgaFamily; }

}  // namespace graphics
