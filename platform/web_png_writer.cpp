// PNG files in a browser build, which has no libpng: the page saves its
// screenshots from the canvas itself (F12 in web_host.js), and the switches
// that write PNG files (--snapshot, input scripts) are not offered on the
// page, so here both directions answer that they cannot.
#include "platform/png_writer.hpp"

namespace platform {

bool write_indexed_png(const std::string&, int, int, std::span<const std::uint8_t>, std::span<const std::uint32_t>) {
    return false;
}

bool read_png_rgb(const std::string&, RgbImage&) { return false; }

}  // namespace platform
