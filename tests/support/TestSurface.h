#pragma once

#include "engine/SdlDeleter.h"
#include "graphics/DrawingSurface.h"

#include <SDL.h>

#include <cstdint>
#include <vector>

// A DrawingSurface of its own size on a pixel surface it owns, with no engine and no filter.
struct TestSurface {
    explicit TestSurface(int width, int height, unsigned fill = 0)
        : pixels(SDL_CreateRGBSurface(0, width, height, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000))
        , surface(nullptr) {
        surface.pixelSurface = pixels.get();
        SDL_FillRect(pixels.get(), nullptr, fill);
    }

    Uint32 at(int x, int y) const { return surface.rawGetPixel(x, y); }

    int count(unsigned colour) const {
        int n = 0;
        for (int y = 0; y < surface.getHeight(); ++y)
            for (int x = 0; x < surface.getWidth(); ++x)
                if (at(x, y) == colour)
                    ++n;
        return n;
    }

    SdlPtr<SDL_Surface> pixels;
    DrawingSurface surface;
};
