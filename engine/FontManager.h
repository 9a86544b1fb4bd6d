#pragma once

#include "engine/Font.h"

#include <memory>
#include <vector>

// The engine's fonts: one record per file name and size, opened once and kept for the whole run.
// Records never move, so callers may keep pointers to them.
class FontManager final {
public:
    FontManager();
    ~FontManager();

    FontManager(const FontManager&) = delete;
    FontManager& operator=(const FontManager&) = delete;

    // Never null; a file that failed to open gives a record without a handle.
    Font* getFont(const char* fileName, int pointSize);
    void openAll();

    int count = 0;
    int capacity = 20;
    bool opened = false;

private:
    std::vector<std::unique_ptr<Font>> items;
};
