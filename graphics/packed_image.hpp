// Packed images: the compact format of every fixed picture (card faces, tile
// faces, buttons, arrows).  A block is a 16-bit record count L (low byte
// first) followed by L bytes of pixel and horizontal-run records, each with
// an optional colour byte; positions are 1-based offsets from the origin.
#pragma once

#include <cstdint>
#include <span>

namespace graphics {

// One decoded record, in 1-based picture coordinates.  For a single pixel
// end_column == column.  end_column may be left of column (a reversed run).
struct PackedRecord {
    int column = 0;
    int row = 0;
    int end_column = 0;
    bool run = false;
    std::uint16_t colour = 0;  // the colour in force for this record
};

// Walks the records of a block, tracking the colour (a colour byte of 0 goes
// back to `default_colour`).  The walk never reads outside `block` nor past
// the L bytes the length field announces; a record cut short by either end
// is not visited.  Returns the number of records visited.
template <class Visit>
int for_each_packed_record(std::span<const std::uint8_t> block, std::uint16_t default_colour, Visit&& visit) {
    if (block.size() < 2) return 0;
    std::size_t length = static_cast<std::size_t>(block[0]) | (static_cast<std::size_t>(block[1]) << 8);
    std::size_t end = 2 + length;
    if (end > block.size()) end = block.size();
    std::size_t pos = 2;
    std::uint16_t colour = default_colour;
    int count = 0;
    while (pos + 2 <= end) {
        std::uint8_t a = block[pos], b = block[pos + 1];
        std::size_t need = 2 + ((b & 0x80) ? 1 : 0) + ((a & 0x80) ? 1 : 0);
        if (pos + need > end) break;
        pos += 2;
        if (b & 0x80) {
            std::uint8_t c = block[pos++];
            colour = c == 0 ? default_colour : c;
        }
        PackedRecord r;
        r.column = a & 0x7F;
        r.row = b & 0x7F;
        r.end_column = r.column;
        if (a & 0x80) {
            r.run = true;
            r.end_column = block[pos++];
        }
        r.colour = colour;
        visit(r);
        ++count;
    }
    return count;
}

struct PackedExtent {
    std::uint16_t width = 0;
    std::uint16_t height = 0;
};

// Draws the block with its origin at (x, y) through the active driver
// family: pixels with PutPixel, runs with DrawLine (so the write mode and,
// for runs, the line pattern apply).
void DrawPackedImage(std::int16_t x, std::int16_t y, std::span<const std::uint8_t> image,
                     std::uint16_t default_colour);

// Width: the largest column or end column; height: the largest row.
PackedExtent PackedImageExtent(std::span<const std::uint8_t> image);

}  // namespace graphics
