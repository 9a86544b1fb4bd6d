/*
 * Encodes packed rows of 8-bit RGB or RGBA samples into a PNG file through libpng. The two public
 * writers pick a colour type with its matching channel count, and the shared row writer opens the
 * file, sets up libpng and reports a file it cannot open or an encoding error as a
 * std::runtime_error.
 */
#include "tools/PngWriter.h"

#include <cstdio>
#include <memory>
#include <png.h>
#include <stdexcept>

void PngWriter::write(const Picture& picture, const std::string& path) {
    writeRows(picture.width, picture.height, PNG_COLOR_TYPE_RGB, 3, picture.rgb.data(), path);
}

void PngWriter::writeRgba(
    int width, int height, const std::vector<std::uint8_t>& rgba, const std::string& path) {
    writeRows(width, height, PNG_COLOR_TYPE_RGB_ALPHA, 4, rgba.data(), path);
}

void PngWriter::writeRows(
    int width, int height, int colourType, int channels, const std::uint8_t* rows, const std::string& path) {
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file)
        throw std::runtime_error("cannot write " + path);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back here, so this point is set before the first output
    // call. The file handle already exists by then and is closed when the throw unwinds.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("PNG encoding failed for " + path);
    }
    png_init_io(png, file.get());
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, colourType,
        PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, rows + static_cast<size_t>(y) * static_cast<size_t>(width) * channels);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
}
