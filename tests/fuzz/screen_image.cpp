// Screen images from arbitrary bytes: whatever their headers claim, the
// image operations must stay inside the image buffers and the screen.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "graphics/driver.hpp"
#include "graphics/modes.hpp"
#include "platform/clock.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool ready = [] {
        platform::set_backend(platform::Backend::Headless);
        graphics::SelectEgaMode();
        return true;
    }();
    (void)ready;
    if (size < 8) {
        return 0;
    }
    const auto x = static_cast<std::int16_t>(data[0] | (data[1] << 8));
    const auto y = static_cast<std::int16_t>(data[2] | (data[3] << 8));
    const std::uint16_t mode = data[4];
    const auto family = data[5] % 3;
    graphics::install_driver(family == 0 ? graphics::planar_family()
                                         : family == 1 ? graphics::hercules_family() : graphics::cga_family());
    // An exact-size copy so that the sanitizer sees every read past the end.
    const std::vector<std::uint8_t> image(data + 6, data + size);
    std::vector<std::uint8_t> dest(image);
    graphics::PutImage(x, y, image, mode);
    (void)graphics::GetImagePixel(static_cast<std::int16_t>(x & 0xFF), static_cast<std::int16_t>(y & 0xFF), image);
    graphics::PasteImage(static_cast<std::int16_t>(x % 64), static_cast<std::int16_t>(y % 64), image, dest);
    std::vector<std::uint8_t> cut(200);
    graphics::CutImage(static_cast<std::int16_t>(x % 32), static_cast<std::int16_t>(y % 32),
                       static_cast<std::int16_t>(x % 32 + 20), static_cast<std::int16_t>(y % 32 + 5), cut, image);
    graphics::GetImage(x, y, static_cast<std::int16_t>(x + (mode & 63)), static_cast<std::int16_t>(y + 3), dest);
    graphics::install_driver(graphics::planar_family());
    return 0;
}
