#pragma once

#include "tools/Picture.h"

#include <string>

// Writes pictures as JPEG files.
class JpegWriter {
public:
    // A background: high quality, no chroma subsampling.
    static void writePlain(const Picture& picture, const std::string& path);

    // A keyed picture whose key (pure white or pure black) must decode exactly. The file keeps RGB
    // without colour transform and with unit quantisation, and its coefficients come from a target in
    // which key pixels lie beyond the sample range, so the decoder's clamping restores the key exactly
    // whatever its rounding. Decodes the file again and throws if any key pixel is off or any figure
    // pixel took the key colour.
    static void writeKeyed(const Picture& picture, const std::string& path);

private:
    static void verifyKeyed(const Picture& picture, const std::string& path);
};
