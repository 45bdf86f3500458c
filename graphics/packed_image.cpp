/*
 * Draws a packed image block through the active driver family and measures its extent. Both walk
 * the block's records with for_each_packed_record. Record positions are 1-based, so drawing shifts
 * each one back by one onto the origin.
 */
#include "graphics/packed_image.hpp"

#include <algorithm>

#include "graphics/driver.hpp"

namespace graphics {

void DrawPackedImage(std::int16_t x, std::int16_t y, std::span<const std::uint8_t> image,
                     std::uint16_t default_colour) {
    const DriverFamily& family = driver();
    for_each_packed_record(image, default_colour, [&](const PackedRecord& r) {
        // A record at column 1, row 1 lands on (x, y) itself.
        auto px = static_cast<std::int16_t>(x + r.column - 1);
        auto py = static_cast<std::int16_t>(y + r.row - 1);
        if (r.run)
            family.DrawLine(px, py, static_cast<std::int16_t>(x + r.end_column - 1), py, r.colour);
        else
            family.PutPixel(px, py, r.colour);
    });
}

PackedExtent PackedImageExtent(std::span<const std::uint8_t> image) {
    PackedExtent extent;
    // The colour passed here is never used, since only positions count for the extent.
    for_each_packed_record(image, 0, [&](const PackedRecord& r) {
        extent.width = static_cast<std::uint16_t>(std::max<int>({extent.width, r.column, r.end_column}));
        extent.height = static_cast<std::uint16_t>(std::max<int>(extent.height, r.row));
    });
    return extent;
}

}  // namespace graphics
