/*
 * Shares one font record among all callers asking for the same file and size. Records requested
 * before openAll() wait for it to open them; later ones are opened at once.
 */
#include "engine/FontManager.h"

#include <cstdio>

FontManager::FontManager() {
    items.reserve(static_cast<size_t>(capacity));
}

FontManager::~FontManager() {
    for (auto& font : items) {
        if (font->handle() != nullptr) {
            std::printf("Free font: %d point %s\n", font->pointSize, font->fileName.c_str());
            std::fflush(stdout);
            font->close();
        }
    }
}

Font* FontManager::getFont(const char* fileName, int pointSize) {
    for (auto& font : items)
        if (font->pointSize == pointSize && font->fileName == fileName)
            return font.get();

    // The 21st font raises the capacity from 20 to 30; only the owning pointers move, so fonts
    // already handed out stay valid.
    if (count + 1 > capacity) {
        capacity += 10;
        items.reserve(static_cast<size_t>(capacity));
    }
    std::printf("Loading font: %d point %s\n", pointSize, fileName);
    items.push_back(std::make_unique<Font>(fileName, pointSize));
    ++count;
    Font* font = items.back().get();
    if (opened)
        font->open();
    if (font->handle() == nullptr)
        std::printf("Font loading failed.\n");
    std::fflush(stdout);
    return font;
}

void FontManager::openAll() {
    opened = true;
    // Fonts that are already open are left alone, so a repeated call retries just the failed ones.
    for (auto& font : items)
        font->open();
}
