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
