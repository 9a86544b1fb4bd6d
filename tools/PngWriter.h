#pragma once

#include "tools/Picture.h"

#include <string>

// Writes a picture as an 8-bit RGB PNG without time stamps, so every build gives the same bytes.
class PngWriter {
public:
    static void write(const Picture& picture, const std::string& path);
};
