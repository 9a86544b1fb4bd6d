#pragma once

#include <SDL_ttf.h>

#include <memory>
#include <string>

// One font file opened at one point size. The handle is null while the font is not open or
// when opening failed; text drawn with such a font draws nothing.
class Font final {
public:
    Font(const char* name, int size);

    TTF_Font* handle() const { return ttfFont.get(); }
    void open();
    void close();
    // The width in pixels that the text takes in this font; 0 while the font is not open.
    int textWidth(const char* text) const;

    const std::string fileName;
    const int pointSize;

private:
    struct Closer {
        void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
    };
    std::unique_ptr<TTF_Font, Closer> ttfFont;
};
