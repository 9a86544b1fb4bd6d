#pragma once

#include "tools/Picture.h"

#include <functional>
#include <string>
#include <vector>

// Every picture the game reads, with the file it goes to and how that file is encoded.
class Catalogue {
public:
    enum class Format { Png, Jpeg, KeyedJpeg };

    struct Entry {
        std::string file;
        Format format;
        std::function<Picture()> paint;
    };

    static std::vector<Entry> entries();
    // Paints every picture and writes it into imageDir.
    static void writeAll(const std::string& imageDir);
};
