#include "graphics/packed_image.hpp"

#include <algorithm>

namespace graphics {

PackedExtent PackedImageExtent(std::span<const std::uint8_t> image) {
    PackedExtent extent;
    for_each_packed_record(image, 0, [&](const PackedRecord& r) {
        extent.width = static_cast<std::uint16_t>(std::max<int>({extent.width, r.column, r.end_column}));
        extent.height = static_cast<std::uint16_t>(std::max<int>(extent.height, r.row));
    });
    return extent;
}

}  // namespace graphics
