/*
 * Holds an SDL_ttf font that is opened on request, so TTF_Init must come before open() and
 * TTF_Quit after close().
 */
#include "engine/Font.h"

Font::Font(const char* name, int size)
    : fileName(name)
    , pointSize(size) {
}

void Font::open() {
    if (!ttfFont)
        ttfFont.reset(TTF_OpenFont(fileName.c_str(), pointSize));
}

void Font::close() {
    ttfFont.reset();
}

int Font::textWidth(const char* text) const {
    int width = 0;
    int height = 0;
    if (!ttfFont || text == nullptr || TTF_SizeText(ttfFont.get(), text, &width, &height) != 0)
        return 0;
    return width;
}
