/*
 * Writes 8-bit indexed PNGs and reads PNGs back as packed RGB. Writing checks the arguments, turns
 * the palette into libpng colours, points row pointers at the caller's pixels, encodes into memory
 * through a write callback, and only then replaces the file in one step. Reading uses libpng's
 * simplified API to convert any PNG to 3 bytes per pixel, then packs those bytes into 0xRRGGBB.
 */
#include "platform/png_writer.hpp"

#include <png.h>

#include <csetjmp>
#include <vector>

#include "platform/whole_files.hpp"

namespace platform {
namespace {

// This write callback gets, as its I/O pointer, the vector given to png_set_write_fn and appends
// each block libpng emits.
void append_bytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// The bytes go to memory, so there is nothing to flush.
void no_flush(png_structp) {}

// libpng's part, apart from anything with a destructor: its errors come
// back by longjmp.
bool write_png_rows(std::vector<std::uint8_t>* out, int width, int height, png_bytep* rows, png_color* colours,
                    int colour_count) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) {
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Any libpng error longjmps back here with a nonzero value; both structs are freed and false
    // is returned, and the caller then discards the partial bytes.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, &append_bytes, &no_flush);
    // A bit depth of 8 with a palette makes each pixel byte an index into the palette, whose size
    // the caller holds to 1..256.
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, colours, colour_count);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// The PNG file's bytes, made in memory so that the file is written whole.
bool encode_indexed_png(std::vector<std::uint8_t>& out, int width, int height, std::span<const std::uint8_t> pixels,
                        std::span<const std::uint32_t> palette) {
    // Entries are 0xRRGGBB, and the casts keep the low byte of each shift, so 0x00FF8000 gives red
    // 255, green 128, blue 0 and the top byte is ignored.
    std::vector<png_color> colours(palette.size());
    for (std::size_t i = 0; i < palette.size(); ++i) {
        colours[i].red = static_cast<png_byte>(palette[i] >> 16);
        colours[i].green = static_cast<png_byte>(palette[i] >> 8);
        colours[i].blue = static_cast<png_byte>(palette[i]);
    }
    // Row y starts at y*width in the caller's pixels, which are not copied; the const_cast only
    // matches libpng's non-const row pointer type.
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        rows[static_cast<std::size_t>(y)] =
            const_cast<png_bytep>(pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width));
    }
    return write_png_rows(&out, width, height, rows.data(), colours.data(), static_cast<int>(colours.size()));
}

}  // namespace

// Pixels beyond width*height are ignored, and pixel values are not checked against the palette
// size.
bool write_indexed_png(const std::string& path, int width, int height, std::span<const std::uint8_t> pixels,
                       std::span<const std::uint32_t> palette) {
    if (width <= 0 || height <= 0 || palette.empty() || palette.size() > 256 ||
        pixels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        return false;
    }
    std::vector<std::uint8_t> bytes;
    // A picture can be taken again: it is not flushed to the disk.
    return encode_indexed_png(bytes, width, height, pixels, palette) &&
           replace_file(path, bytes, Flush::Plain) == 0;
}

bool read_png_rgb(const std::string& path, RgbImage& out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        return false;
    }
    // The format is set before PNG_IMAGE_SIZE so the buffer fits 3 bytes per pixel; a stride of 0
    // asks for packed rows.
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> buffer(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, buffer.data(), 0, nullptr) == 0) {
        png_image_free(&image);
        return false;
    }
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.pixels.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    for (std::size_t i = 0; i < out.pixels.size(); ++i) {
        // Three bytes per pixel are packed high to low as red, green, blue, leaving the top byte
        // 0.
        out.pixels[i] = (std::uint32_t{buffer[3 * i]} << 16) | (std::uint32_t{buffer[3 * i + 1]} << 8) | buffer[3 * i + 2];
    }
    return true;
}

}  // namespace platform
