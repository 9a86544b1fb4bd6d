#pragma once

#include "tools/Picture.h"

#include <cstdint>
#include <string>
#include <vector>

// Writes a picture as an 8-bit PNG without time stamps, so every build gives the same bytes.
class PngWriter {
public:
    static void write(const Picture& picture, const std::string& path);
    // Red, green, blue and alpha bytes for each pixel, row by row.
    static void writeRgba(
        int width, int height, const std::vector<std::uint8_t>& rgba, const std::string& path);

private:
    static void writeRows(int width, int height, int colourType, int channels, const std::uint8_t* rows,
        const std::string& path);
};
